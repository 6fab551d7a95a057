#pragma once

#include <QObject>

class QSocketNotifier;

namespace sim {

/// Watches the reading end of a pipe whose writing end only the run that started the stand-in
/// holds (the run command's launcher, and a keeper of its own that lasts as long as the
/// application; tools/run/Lifeline.h): when the last of them is gone, however it ended (SIGKILL
/// too), the pipe reaches its end and `ended` follows, once. Anything written into the pipe is
/// read and dropped. The watcher owns the descriptor and closes it.
class Lifeline : public QObject {
    Q_OBJECT
public:
    /// Whether `descriptor` is open for reading only: one also open for writing would hold the
    /// pipe open itself, and its end would never come.
    static bool canWatch(int descriptor);

    /// Watches `descriptor`, which `canWatch`.
    explicit Lifeline(int descriptor, QObject* parent = nullptr);
    ~Lifeline() override;

Q_SIGNALS:
    void ended();

private:
    void readAvailable();

    int m_descriptor;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace sim
