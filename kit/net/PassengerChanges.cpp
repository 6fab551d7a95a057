#include "kit/net/PassengerChanges.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace kit {

namespace {

int s_inFlight = 0;
int s_scopes = 0;
int s_endings = 0;
/// The loop of the end that waits for the changes under way.
QPointer<QEventLoop> s_waiting;

} // namespace

PassengerChanges::Scope::Scope() {
    ++s_scopes;
}

PassengerChanges::Scope::~Scope() {
    --s_scopes;
}

PassengerChanges::Ending::Ending() {
    ++s_endings;
}

PassengerChanges::Ending::~Ending() {
    --s_endings;
}

bool PassengerChanges::Ending::finish(std::chrono::milliseconds limit) {
    if (s_inFlight == 0) {
        return true;
    }
    QEventLoop loop;
    const QPointer<QEventLoop> waitingBefore = s_waiting;
    s_waiting = &loop;
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec();
    s_waiting = waitingBefore;
    return s_inFlight == 0;
}

bool PassengerChanges::isInScope() {
    return s_scopes > 0;
}

bool PassengerChanges::isEnding() {
    return s_endings > 0;
}

int PassengerChanges::inFlight() {
    return s_inFlight;
}

void PassengerChanges::count(bool started) {
    s_inFlight += started ? 1 : -1;
    if (s_inFlight == 0 && s_waiting) {
        // Once the callbacks of the last one have run: what they send is part of the change.
        QMetaObject::invokeMethod(
            s_waiting,
            [] {
                if (s_inFlight == 0 && s_waiting) {
                    s_waiting->quit();
                }
            },
            Qt::QueuedConnection);
    }
}

} // namespace kit
