/*
 * Builds the top-level widget for a device profile and renders any widget into an image at that
 * profile's pixel scale; the two functions share only the profile.
 */
#include "AppRootWindow.h"

#include "kit/foundation/Bundle.h"

#include <QPainter>
#include <QPalette>

namespace {

// The brand's dark background until the brand object supplies its colours.
const QColor kBrandBackground(0x1d, 0x24, 0x2e);

} // namespace

std::unique_ptr<QWidget> makeAppRootWindow(const kit::DeviceProfile& profile) {
    auto window = std::make_unique<QWidget>();
    window->setObjectName(QStringLiteral("rootWindow"));
    window->setWindowTitle(kit::Bundle::mainBundle().displayName());
    // A fixed size keeps the window at the profile's point size, so it cannot be resized away from
    // it.
    window->setFixedSize(profile.size());
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, kBrandBackground);
    window->setPalette(palette);
    // Without auto-fill the palette's Window colour would not be painted behind the widget.
    window->setAutoFillBackground(true);
    return window;
}

QImage grabAtDeviceScale(QWidget& widget, const kit::DeviceProfile& profile) {
    // The buffer holds size × scale pixels, e.g. 375x667 at scale 3 gives 1125x2001. The device
    // pixel ratio lets the painter keep working in points.
    QImage image(widget.size() * profile.scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(profile.scale);
    // Newly created image memory is uninitialised, so this makes unpainted areas transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    widget.render(&painter);
    // Ending the painter before returning leaves no painter active on the image.
    painter.end();
    return image;
}
