#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace simtest {

/// One orvanta-sim process, as scripts/run starts it: on a free loopback port.
class SimProcess {
public:
    /// Where the tests find the executable; empty when it is not built next to them.
    static QString executable();

    ~SimProcess();
    /// Starts it with `arguments` after "--port 0" (`childSetup` runs in the child before it
    /// becomes orvanta-sim) and waits until it says its port; false when it ended before.
    bool start(const QStringList& arguments, const std::function<void()>& childSetup = {});
    QUrl baseUrl() const { return m_baseUrl; }
    /// Sends `signal` and waits until the process has ended; false when it did not end.
    bool stop(int signal);
    /// Everything it wrote to its console (standard error) so far.
    QString console();
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
    QUrl m_baseUrl;
    QString m_console;
};

} // namespace simtest
