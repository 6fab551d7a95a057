/*
 * Tests View's hit testing by alpha, its rounded and bordered background painting, its tiled
 * pattern at the image's point scale, and WidgetTranslation's offsets from a widget's resting
 * place.
 */
#include "TouchScreen.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/controls/WidgetTranslation.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(View, TouchesPassThroughAViewWhoseAlphaIsBelowOnePercent) {
    QWidget window;
    window.resize(200, 200);
    auto* button = new kit::Button(&window);
    button->setGeometry(20, 20, 100, 40);
    auto* cover = new kit::View(&window);
    cover->setGeometry(0, 0, 200, 200);
    window.show();
    QSignalSpy taps(button, &kit::Control::touchUpInside);

    struct Case {
        qreal alpha;
        int tapsReachingTheButton;
    };
    // The cutoff lies between 0.009 and 0.01: a cover at 0.01 or more takes the tap, while one
    // below lets it through to the button.
    for (const Case c : {Case{0.5, 0}, Case{0.01, 0}, Case{0.009, 1}, Case{0, 1}, Case{1, 0}}) {
        taps.clear();
        cover->setAlpha(c.alpha);
        touchscreen::tap(window, touchscreen::centreOf(*button));
        EXPECT_EQ(taps.size(), c.tapsReachingTheButton) << c.alpha;
    }
}

TEST(View, PaintsItsBackgroundInsideTheRoundedCornersAndTheBorderOnTop) {
    kit::View view;
    view.resize(40, 40);
    view.setBackgroundColor(Qt::red);
    view.setCornerRadius(12);
    view.setBorderColor(Qt::blue);
    view.setBorderWidth(2);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // A radius of 12 leaves the corner pixel unpainted; the 2-pixel border covers the top edge at
    // (20, 0), and the fill shows in the middle.
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "outside the corner";
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(20, 0), QColor(Qt::blue));
}

TEST(View, TranslationMovesAWidgetFromItsPlaceAndBack) {
    QWidget parent;
    auto* child = new QWidget(&parent);
    child->move(30, 40);
    // The offset is rounded into pos(), so 2.4 moves the child by 2 points.
    kit::WidgetTranslation::setTranslation(child, QPointF(2.4, -3));
    EXPECT_EQ(child->pos(), QPoint(32, 37));
    // Each offset applies to the untranslated place (30, 40), not to the last one, so -2 gives 28
    // and an empty offset restores it.
    kit::WidgetTranslation::setTranslation(child, QPointF(-2, 0));
    EXPECT_EQ(child->pos(), QPoint(28, 40));
    kit::WidgetTranslation::setTranslation(child, QPointF());
    EXPECT_EQ(child->pos(), QPoint(30, 40));
}

TEST(View, RepeatsItsPatternAtItsPointSizeFromTheTopLeftCorner) {
    // A palette picture of 4x4 pixels at two pixels a point (2x2 points), one colour a
    // quadrant, under a view of 5x3 points drawn at two pixels a point.
    const QList<QRgb> colours = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
    QImage tile(4, 4, QImage::Format_Indexed8);
    tile.setColorTable(colours);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // The index is (y/2)*2 + x/2, so the quadrants read red, green across the top and
            // blue, yellow across the bottom.
            tile.setPixel(x, y, static_cast<uint>((y / 2) * 2 + x / 2));
        }
    }
    kit::View view;
    view.resize(5, 3);
    // A scale of 2 makes the 4x4-pixel image a 2x2-point tile.
    view.setBackgroundPattern(kit::Image(tile, 2));
    QImage image(10, 6, QImage::Format_ARGB32_Premultiplied);
    // At two device pixels a point, each tile spans 4x4 image pixels and repeats from (0, 0); for
    // example (9, 5) falls at (1, 1) in a tile, which is red.
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);

    struct Case {
        int x, y;
        QRgb colour;
    };
    for (const Case c :
         {Case{0, 0, colours[0]}, Case{3, 0, colours[1]}, Case{1, 3, colours[2]}, Case{2, 2, colours[3]},
          Case{4, 0, colours[0]}, Case{7, 1, colours[1]}, Case{8, 0, colours[0]}, Case{9, 5, colours[0]},
          Case{6, 5, colours[1]}, Case{5, 2, colours[2]}}) {
        EXPECT_EQ(image.pixel(c.x, c.y), c.colour) << c.x << "," << c.y;
    }
}
