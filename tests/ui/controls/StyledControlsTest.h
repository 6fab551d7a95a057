#pragma once

#include "kit/ui/layout/LoadedLayout.h"
#include "shell/ORVBaseLibraryImplementation.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <gtest/gtest.h>

namespace styledtest {

/// A brand object whose every brand colour role is its own colour, so a test can tell which
/// role a control took.
class TestBrand : public ORVBaseLibraryImplementation {
public:
    QColor readableAgainstBackgroundColor() const override { return QColor(0xF0, 0xF4, 0xE8); }
    QColor titleBarTextColor() const override { return QColor(0x10, 0x20, 0x30); }
    QColor titleBarActionColor() const override { return QColor(0x11, 0x21, 0x31); }
    QColor titleBarColor() const override { return QColor(0x12, 0x22, 0x32); }
    QColor primaryButtonColor() const override { return QColor(0x00, 0x9E, 0x8F); }
    QColor primaryButtonColorHighlighted() const override { return QColor(0x00, 0x7A, 0x6E); }
    QColor primaryButtonTextColor() const override { return QColor(0xFE, 0xFD, 0xFC); }
    QColor flapperColor() const override { return QColor(0x13, 0x23, 0x33); }
    QColor primaryIconColor() const override { return QColor(0x14, 0x24, 0x34); }
    QColor primaryIconColorDark() const override { return QColor(0x15, 0x25, 0x35); }
    QColor primaryIconColorDarkHighlighted() const override { return QColor(0x16, 0x26, 0x36); }
    QColor primaryButtonColorDark() const override { return QColor(0x17, 0x27, 0x37); }
    QColor menuLoginTextColor() const override { return QColor(0x18, 0x28, 0x38); }
    QColor menuLoginBorderColor() const override { return QColor(0x19, 0x29, 0x39); }
    QColor menuLoggedInTextColor() const override { return QColor(0x1A, 0x2A, 0x3A); }
    QColor menuLoggedInBackgroundColor() const override { return QColor(0x1B, 0x2B, 0x3B); }
    bool useProduction() const override { return false; }
    bool isLightApp() const override { return false; }
};

/// Every test of the styled controls: the test brand installed, the styled classes named for
/// layouts, and the default phone.
class StyledControlsTest : public testing::Test {
protected:
    void SetUp() override;

    /// Builds a layout resource given as text; `source` names it in errors.
    static kit::LoadedLayout loadLayout(const QByteArray& resource,
                                        const QString& source = QStringLiteral("Test"));

    /// A layout resource of one widget of `className` named "control" inside a 375x667 view,
    /// with the given properties (Designer XML) and the font size.
    static QByteArray oneWidgetLayout(const QString& className, int pointSize = 0,
                                      const QString& properties = QString());

    /// What `widget` paints, at scale 1.
    static QImage render(QWidget& widget);
    /// The colour (alpha included) at `point` of `image`.
    static QColor pixel(const QImage& image, QPoint point);
};

/// `actual` is `expected` but for rounding, alpha included.
testing::AssertionResult sameColour(const QColor& actual, const QColor& expected, int tolerance = 3);

QColor withAlpha(const QColor& color, qreal alpha);

} // namespace styledtest
