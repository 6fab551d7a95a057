/*
 * Launches the sim executable on a free port and learns that port from the first line it prints on
 * standard output, which gives the base URL for clients. The destructor kills a process still
 * running, stop sends any signal and waits for the end, and console keeps adding standard error
 * across calls.
 */
#include "SimProcess.h"

#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <signal.h>

namespace simtest {

QString SimProcess::executable() {
    const QString path =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../sim/orvanta-sim"));
    return QFileInfo::exists(path) ? path : QString();
}

SimProcess::~SimProcess() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

bool SimProcess::start(const QStringList& arguments, const std::function<void()>& childSetup) {
    if (childSetup) {
        m_process.setChildProcessModifier(childSetup);
    }
    // --port 0 comes first, so the announced line is the only way to learn the port.
    m_process.start(executable(), QStringList{QStringLiteral("--port"), QStringLiteral("0")} + arguments);
    const QRegularExpression announcement(QStringLiteral("^orvanta-sim listening on port (\\d+)\\n"));
    QByteArray output;
    QRegularExpressionMatch match;
    testsupport::waitFor([&] {
        output += m_process.readAllStandardOutput();
        match = announcement.match(QString::fromLatin1(output));
        // Waiting ends once the line appears or the process has ended; a process that exits first
        // makes start return false and leaves baseUrl unset.
        return match.hasMatch() || m_process.state() == QProcess::NotRunning;
    });
    if (!match.hasMatch()) {
        return false;
    }
    m_baseUrl = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(match.captured(1)));
    return true;
}

bool SimProcess::stop(int signal) {
    ::kill(static_cast<pid_t>(m_process.processId()), signal);
    return testsupport::waitFor([&] { return m_process.state() == QProcess::NotRunning; });
}

QString SimProcess::console() {
    m_console += QString::fromUtf8(m_process.readAllStandardError());
    return m_console;
}

} // namespace simtest
