#pragma once

#include <QList>
#include <QObject>

class QSocketNotifier;

namespace kit {

/// Turns the signals that ask a desktop program to end, SIGTERM (a logout, a service manager),
/// SIGINT (Ctrl-C at the terminal that started it) and SIGHUP (that terminal closed), into
/// `quitRequested` on the event loop, so the application can end through its own quit path, as
/// when its window is closed. The handler only writes the signal's number to a pipe that the
/// event loop reads.
///
/// A hang-up is one event however many times it arrives (a closed terminal sends SIGHUP twice, a
/// few milliseconds apart: the shell to its jobs, the kernel to the foreground group), so SIGHUP
/// never cuts the quit path short: those that arrive before the event loop read the first are
/// taken with it, and once one signal has been taken the later ones are ignored to the process's
/// end. SIGINT and SIGTERM are a person who wants it to end now: once one signal has been taken,
/// the next SIGINT or SIGTERM ends the process at once, as it would have without this; so does a
/// second one of the same kind that arrives before the event loop read the first (a loop that
/// hangs). A signal the process was started with ignored (`nohup`, a background command of a
/// script) stays ignored. One instance at a time; its destructor puts the previous handling back
/// unless a signal was taken (the process is ending then, and keeps the handling above).
class QuitSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

    /// The signals watched: SIGTERM, SIGINT and SIGHUP.
    static QList<int> signalsAsked();

    /// Whether one of the signals has been taken (on the event loop).
    bool isRequested() const { return m_requested; }

Q_SIGNALS:
    /// One of the signals arrived; `signal` is its number.
    void quitRequested(int signal);

private:
    void readRequests();

    QSocketNotifier* m_notifier = nullptr;
    /// The signals this instance handles (those not ignored when it was made).
    QList<int> m_handled;
    bool m_requested = false;
};

} // namespace kit
