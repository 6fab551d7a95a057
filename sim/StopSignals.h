#pragma once

#include <QObject>

class QSocketNotifier;

namespace sim {

/// Turns SIGTERM, SIGINT and SIGHUP (a run script's end, Ctrl-C, the terminal that ran it
/// closed) into `stopRequested` on the event loop, so the process ends through the code after
/// its event loop and can save first. After any first one of them, a SIGINT or SIGTERM (someone
/// who wants it to end now) ends the process at once. A hang-up is one event however often it
/// comes (a closed terminal sends SIGHUP twice: from the shell, then from the kernel): once a
/// stop has been asked, a SIGHUP never cuts the end short, also after this object has gone.
/// SIGHUP ignored when the process started (under nohup) stays ignored. One instance at a time.
class StopSignals : public QObject {
    Q_OBJECT
public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;

Q_SIGNALS:
    void stopRequested();

private:
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace sim
