#pragma once

#include <QByteArray>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <optional>

struct xcb_connection_t;

/// A virtual X server of the test's own (Xvfb, on a display number it picks free itself) and a
/// connection to it, to find a program's top-level window, click in it as a person's mouse does,
/// look at what it shows and close it as a window manager's close button does.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// Whether Xvfb can be found on the path.
    static bool isAvailable();

    /// Starts the server and connects to it; false (with `error()`) when either fails.
    bool start();
    QString error() const { return m_error; }
    /// The DISPLAY of the server (":<number>").
    QString name() const { return m_name; }

    /// The mapped top-level window of the process `pid` that takes the window manager's close
    /// message; none while it has none.
    std::optional<quint32> closableWindowOf(qint64 pid);
    /// Sends `window` the window manager's close message (WM_DELETE_WINDOW) and waits until the
    /// server has taken it; false when the server refused it (the window is gone).
    bool close(quint32 window);
    /// Moves the pointer to `point` of `window` and clicks its first button there (through the
    /// server's test extension, as a mouse would), and waits until the server has taken it.
    bool clickAt(quint32 window, QPoint point);
    /// What `window` shows in `area` (its pixels as the server holds them); empty when the
    /// server cannot give them.
    QByteArray pixels(quint32 window, QRect area);

private:
    quint32 atom(const char* name);

    QProcess m_server;
    QString m_name;
    QString m_error;
    xcb_connection_t* m_connection = nullptr;
};
