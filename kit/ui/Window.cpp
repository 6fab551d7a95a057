/*
 * Hosts the screen hierarchy in a fixed-size black top-level widget. Each layer keeps guarded
 * widget pointers, and every addToLayer prunes stale ones and raises the widgets layer by layer,
 * so stacking follows layer order and then the order of adding. The window also sends the root
 * screen's appearance calls when the root changes or the window is shown.
 */
#include "kit/ui/Window.h"

#include "kit/ui/Application.h"
#include "kit/ui/ViewController.h"

#include <QPainter>
#include <QPalette>

namespace kit {

Window::Window(const DeviceProfile& profile) : m_profile(profile) {
    setObjectName(QStringLiteral("window"));
    setFixedSize(profile.size());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);

    // KeepGeometry stops addToLayer from stretching the bar over the window; the next line makes
    // it a strip at the top.
    m_statusBar = new StatusBar;
    addToLayer(m_statusBar, Layer::StatusBar, Placement::KeepGeometry);
    m_statusBar->setGeometry(0, 0, width(), StatusBar::kHeight);

    Application& application = Application::sharedApplication();
    application.addWindow(this);
    m_statusBar->setVisible(!application.isStatusBarHidden());
    m_statusBar->setStyle(application.statusBarStyle());
}

Window::~Window() = default;

void Window::setRootViewController(std::shared_ptr<ViewController> viewController) {
    // An equal pointer, null for null included, returns before any appearance call.
    if (viewController == m_rootViewController) {
        return;
    }
    const std::shared_ptr<ViewController> previous = std::move(m_rootViewController);
    m_rootViewController = std::move(viewController);
    if (previous) {
        if (previous->isAppearedOrAppearing()) {
            previous->beginAppearanceTransition(false, false);
            previous->endAppearanceTransition();
        }
        // isViewLoaded comes first so view() never loads a view only to detach it; a view already
        // moved elsewhere stays put.
        if (previous->isViewLoaded() && previous->view()->parentWidget() == this) {
            previous->view()->hide();
            previous->view()->setParent(nullptr);
        }
    }
    if (m_rootViewController) {
        addToLayer(m_rootViewController->view(), Layer::Root);
        if (isVisible()) {
            rootAppears();
        }
    }
}

void Window::rootAppears() {
    // The guard keeps setRootViewController and showEvent from sending the appear calls twice.
    if (m_rootViewController && !m_rootViewController->isAppearedOrAppearing()) {
        m_rootViewController->beginAppearanceTransition(true, false);
        m_rootViewController->endAppearanceTransition();
    }
}

void Window::makeKeyAndVisible() {
    // The key window is set before show(), whose show event makes the root appear, so those calls
    // already see this window as key.
    Application::sharedApplication().setKeyWindow(this);
    show();
}

bool Window::isKeyWindow() const {
    return Application::sharedApplication().keyWindow() == this;
}

void Window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    rootAppears();
}

void Window::addToLayer(QWidget* widget, Layer layer, Placement placement) {
    if (!widget) {
        return;
    }
    // A widget sits in at most one layer: adding it again moves it to the top of the new layer.
    for (auto& widgets : m_layers) {
        widgets.erase(std::remove(widgets.begin(), widgets.end(), widget), widgets.end());
    }
    widget->setParent(this);
    if (placement == Placement::FillWindow) {
        widget->setGeometry(rect());
    }
    m_layers[static_cast<std::size_t>(layer)].emplace_back(widget);
    widget->show();
    restack();
}

std::vector<QWidget*> Window::widgetsInLayer(Layer layer) const {
    std::vector<QWidget*> result;
    for (const QPointer<QWidget>& widget : m_layers[static_cast<std::size_t>(layer)]) {
        if (widget && widget->parentWidget() == this) {
            result.push_back(widget);
        }
    }
    return result;
}

void Window::restack() {
    for (auto& widgets : m_layers) {
        // Entries for destroyed or reparented widgets are dropped; raising from Root up to Alerts
        // leaves the last widget raised on top.
        widgets.erase(
            std::remove_if(widgets.begin(), widgets.end(),
                           [this](const QPointer<QWidget>& w) { return !w || w->parentWidget() != this; }),
            widgets.end());
        for (const QPointer<QWidget>& widget : widgets) {
            widget->raise();
        }
    }
}

bool Window::isStatusBarHidden() const {
    return m_statusBar->isHidden();
}

void Window::setStatusBarHidden(bool hidden) {
    m_statusBar->setVisible(!hidden);
}

QImage Window::grab() {
    // The device-pixel size with the scale as pixel ratio lets render draw in points; the black
    // fill shows where nothing paints.
    QImage image(m_profile.pixelSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(m_profile.scale);
    image.fill(Qt::black);
    QPainter painter(&image);
    render(&painter);
    painter.end();
    return image;
}

Window* Window::windowOf(const QWidget* widget) {
    return widget ? qobject_cast<Window*>(widget->window()) : nullptr;
}

} // namespace kit
