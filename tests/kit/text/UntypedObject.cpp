/*
 * Makes and deletes the bare QObject subclass here, so the wrapper owns it and callers never name
 * its type.
 */
#include "kit/text/UntypedObject.h"

#include <QObject>

namespace texttest {

namespace {

class Untyped : public QObject {
public:
    Untyped() = default;
    ~Untyped() override;
};

Untyped::~Untyped() = default;

} // namespace

UntypedObject::UntypedObject() : m_object(new Untyped) {}

UntypedObject::~UntypedObject() {
    delete m_object;
}

} // namespace texttest
