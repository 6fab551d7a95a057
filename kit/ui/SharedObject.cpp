#include "kit/ui/SharedObject.h"

namespace kit::detail {

namespace {

// Set only while a pending deletion lets go of its object, for that object's deleter alone.
bool releaseTurn = false;

/// Holds a let-go object until its own deferred deletion.
class PendingRelease : public QObject {
public:
    explicit PendingRelease(std::shared_ptr<QObject> kept) : m_kept(std::move(kept)) {}
    ~PendingRelease() override {
        releaseTurn = true;
        m_kept.reset();
        // Nobody took the turn when another reference still holds the object.
        releaseTurn = false;
    }

private:
    std::shared_ptr<QObject> m_kept;
};

} // namespace

bool takeDeferredReleaseTurn() {
    return std::exchange(releaseTurn, false);
}

void keepUntilDeferredDeletion(std::shared_ptr<QObject> kept) {
    (new PendingRelease(std::move(kept)))->deleteLater();
}

} // namespace kit::detail
