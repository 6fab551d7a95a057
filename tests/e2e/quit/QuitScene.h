#pragma once

#include "VirtualDisplay.h"
#include "sim/BookingService.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <optional>

/// The application's own executable, beside the tests in the build tree.
QString applicationExecutable();

/// `brisvane` on the virtual display, against the stand-in, with a data folder of its own (or
/// the one given, which it then leaves in place); killed if a test leaves it running.
class RunningApplication {
public:
    RunningApplication(const VirtualDisplay& display, const sim::BookingService& service,
                       const QString& device, const QString& dataRoot = {});
    ~RunningApplication();
    RunningApplication(const RunningApplication&) = delete;
    RunningApplication& operator=(const RunningApplication&) = delete;

    QProcess& process() { return m_process; }
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    /// Everything the application wrote to its standard error so far.
    QByteArray said();
    QString dataRoot() const { return m_dataRoot; }
    QString inDataRoot(const QString& name) const;
    QString storePath() const;

private:
    std::optional<QTemporaryDir> m_ownDataRoot;
    QString m_dataRoot;
    QProcess m_process;
    QByteArray m_said;
};

/// Whether the application has come to the moment the test ends it.
using Reached = std::function<bool(const RunningApplication&, const sim::BookingService&)>;

/// The launch is over: the store is made and the trips of the current passenger were asked for.
bool launchIsOver(const RunningApplication& application, const sim::BookingService& service);

/// A virtual display, the stand-in (one of its own, or the test's) and the application shown on
/// that display against it.
class Scene {
public:
    explicit Scene(const QString& device, sim::BookingService* service = nullptr);

    /// Starts the display, the stand-in (unless it listens already) and the application, on the
    /// data folder given or one of its own; the test's expectations fail when one of them cannot
    /// start.
    void launch(const QString& dataRoot = {});
    /// Waits until the application shows its window and has `reached` its moment.
    void waitUntil(const Reached& reached);
    /// Waits until the application has ended and expects it to have exited with status 0.
    void expectCleanEnd();

    VirtualDisplay& display() { return m_display; }
    sim::BookingService& service() { return *m_service; }
    RunningApplication& application() { return *m_application; }
    quint32 window() const { return *m_window; }

private:
    QString m_device;
    VirtualDisplay m_display;
    std::optional<sim::BookingService> m_ownService;
    sim::BookingService* m_service;
    std::optional<RunningApplication> m_application;
    std::optional<quint32> m_window;
};
