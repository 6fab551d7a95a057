/*
 * Watches a read-only pipe descriptor through a QSocketNotifier, draining whatever arrives and
 * emitting ended once the pipe reaches its end or can no longer be read. The constructor makes the
 * descriptor close-on-exec and non-blocking, so readAvailable can drain until EAGAIN without
 * stalling the event loop.
 */
#include "sim/Lifeline.h"

#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace sim {

bool Lifeline::canWatch(int descriptor) {
    const int flags = descriptor >= 0 ? ::fcntl(descriptor, F_GETFL) : -1;
    return flags != -1 && (flags & O_ACCMODE) == O_RDONLY;
}

Lifeline::Lifeline(int descriptor, QObject* parent) : QObject(parent), m_descriptor(descriptor) {
    ::fcntl(m_descriptor, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_descriptor, F_SETFL, ::fcntl(m_descriptor, F_GETFL) | O_NONBLOCK);
    m_notifier = new QSocketNotifier(m_descriptor, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &Lifeline::readAvailable);
}

Lifeline::~Lifeline() {
    // The notifier goes before the descriptor is closed, so it never watches a closed number.
    delete m_notifier;
    ::close(m_descriptor);
}

void Lifeline::readAvailable() {
    char buffer[256];
    for (;;) {
        const ssize_t count = ::read(m_descriptor, buffer, sizeof buffer);
        if (count > 0 || (count < 0 && errno == EINTR)) {
            continue;
        }
        // Drained for now; the notifier fires again on more data or at the end.
        if (count < 0 && errno == EAGAIN) {
            return;
        }
        // The end of the pipe (or a descriptor that can no longer be read): the run is gone.
        m_notifier->setEnabled(false);
        Q_EMIT ended();
        return;
    }
}

} // namespace sim
