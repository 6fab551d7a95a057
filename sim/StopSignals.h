#pragma once

#include <QObject>

class QSocketNotifier;

namespace sim {

/// Turns SIGTERM, SIGINT and SIGHUP (a run script's end, Ctrl-C, the terminal that ran it
/// closed) into `stopRequested` on the event loop, so the process ends through the code after
/// its event loop and can save first. A second such signal ends the process at once. SIGHUP
/// ignored when the process started (under nohup) stays ignored. One instance at a time.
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
