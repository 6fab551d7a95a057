#pragma once

#include "kit/ui/DeviceProfile.h"
#include "kit/ui/StatusBar.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

namespace kit {

class ViewController;

/// The application's one window: a fixed-size top-level widget the size of the device's screen
/// in points. Its content lies in layers, bottom to top: the root screen, presented screens
/// (full-screen ones and dialogs, in the order they were presented), overlays, the keyboard,
/// the status bar strip and alerts.
class Window : public QWidget {
    Q_OBJECT
public:
    enum class Layer { Root, Presentations, Overlays, Keyboard, StatusBar, Alerts };
    enum class Placement { FillWindow, KeepGeometry };

    explicit Window(const DeviceProfile& profile = DeviceProfile::current());
    ~Window() override;

    const DeviceProfile& profile() const { return m_profile; }

    std::shared_ptr<ViewController> rootViewController() const { return m_rootViewController; }
    /// Shows `viewController`'s view in the root layer; when the window is visible the old root
    /// disappears and the new one appears.
    void setRootViewController(std::shared_ptr<ViewController> viewController);

    /// Shows the window and makes it the application's key window.
    void makeKeyAndVisible();
    bool isKeyWindow() const;

    /// Puts `widget` into `layer`, above what the layer already holds; the window takes it.
    void addToLayer(QWidget* widget, Layer layer, Placement placement = Placement::FillWindow);
    /// The widgets of `layer`, bottom first.
    std::vector<QWidget*> widgetsInLayer(Layer layer) const;

    StatusBar& statusBar() { return *m_statusBar; }
    bool isStatusBarHidden() const;
    void setStatusBarHidden(bool hidden);

    /// A picture of the window at the device scale (device pixels), for screenshots.
    QImage grab();

    /// The kit window that shows `widget`, or null.
    static Window* windowOf(const QWidget* widget);

protected:
    void showEvent(QShowEvent* event) override;

private:
    static constexpr std::size_t kLayerCount = static_cast<std::size_t>(Layer::Alerts) + 1;

    void restack();
    void rootAppears();

    DeviceProfile m_profile;
    std::shared_ptr<ViewController> m_rootViewController;
    std::array<std::vector<QPointer<QWidget>>, kLayerCount> m_layers;
    QPointer<StatusBar> m_statusBar;
};

} // namespace kit
