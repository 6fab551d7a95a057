/*
 * Shared setup and helpers for the styled-control tests. SetUp installs TestBrand as the library
 * delegate, registers the styled classes for layout loading and selects the 375x667 device
 * profile, so every test starts from the same brand colours and screen. oneWidgetLayout writes
 * Designer XML with one child named "control", and loadLayout turns that text into a LoadedLayout.
 * render paints a widget into an image, pixel reads one colour back from it, and sameColour
 * compares that colour with a tolerance.
 */
#include "StyledControlsTest.h"

#include "core/OrvantaLibrary.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/layout/LayoutLoader.h"
#include "ui/ORVStyledControls.h"

#include <QPainter>
#include <QWidget>
#include <cmath>

namespace styledtest {

void StyledControlsTest::SetUp() {
    OrvantaLibrary::library().setLibraryDelegate(std::make_shared<TestBrand>());
    ORVStyledControls::registerLayoutClasses();
    kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(QStringLiteral("375x667")));
}

kit::LoadedLayout StyledControlsTest::loadLayout(const QByteArray& resource, const QString& source) {
    return kit::LayoutLoader::loadFromData(resource, source);
}

QByteArray StyledControlsTest::oneWidgetLayout(const QString& className, int pointSize,
                                               const QString& properties) {
    // A pointSize of 0 or less emits no font property, so the class keeps its own default size. A
    // size of 13 emits `<pointsize>13</pointsize>`.
    const QString font =
        pointSize > 0
            ? QStringLiteral("<property name=\"font\"><font><pointsize>%1</pointsize></font></property>")
                  .arg(pointSize)
            : QString();
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <widget class="kit::View" name="root">
  <property name="geometry"><rect><x>0</x><y>0</y><width>375</width><height>667</height></rect></property>
  <widget class="%1" name="control">%2%3</widget>
 </widget>
</ui>
)")
        .arg(className, font, properties)
        .toUtf8();
}

QImage StyledControlsTest::render(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    // The image starts fully transparent, so any pixel the widget does not paint reads with alpha
    // 0.
    image.fill(Qt::transparent);
    // Only DrawChildren is passed, without DrawWindowBackground, so the widget's palette
    // background is not painted. Only what the widget and its children draw themselves appears.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QColor StyledControlsTest::pixel(const QImage& image, QPoint point) {
    // The read is made from an unpremultiplied ARGB32 copy, and the whole image is converted again
    // on every call.
    return image.convertToFormat(QImage::Format_ARGB32).pixelColor(point);
}

testing::AssertionResult sameColour(const QColor& actual, const QColor& expected, int tolerance) {
    // Each channel, alpha included, may differ by up to `tolerance`. With the default of 3, 0x9E
    // against 0xA1 passes and 0x9E against 0xA2 fails.
    const bool same = std::abs(actual.red() - expected.red()) <= tolerance &&
                      std::abs(actual.green() - expected.green()) <= tolerance &&
                      std::abs(actual.blue() - expected.blue()) <= tolerance &&
                      std::abs(actual.alpha() - expected.alpha()) <= tolerance;
    if (same) {
        return testing::AssertionSuccess();
    }
    // The failure names both colours as #AARRGGBB.
    return testing::AssertionFailure() << actual.name(QColor::HexArgb).toStdString() << " is not "
                                       << expected.name(QColor::HexArgb).toStdString();
}

QColor withAlpha(const QColor& color, qreal alpha) {
    QColor result(color);
    // Only the alpha changes; red, green and blue stay as given.
    result.setAlphaF(static_cast<float>(alpha));
    return result;
}

} // namespace styledtest
