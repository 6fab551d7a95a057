/*
 * Tests three drawn views. The triangle's points, colours and rendering are checked both when made
 * in code and when set from a loaded layout. The rounded transparent view and the thin-border view
 * are loaded from layouts and must apply their own border, corner and background settings. Each
 * check renders the view or reads its properties after setup.
 */
#include "StyledControlsTest.h"

#include "ui/views/ORVTransparentViewWithWhiteRoundCorners.h"
#include "ui/views/ORVTriangle.h"
#include "ui/views/ORVViewWithThinBorder.h"

using styledtest::sameColour;
using styledtest::StyledControlsTest;
using styledtest::TestBrand;
using styledtest::withAlpha;

TEST_F(StyledControlsTest, TheTrianglePointsUpFromTheBottomCorners) {
    // For a 20x10 rect, the triangle runs from the bottom-left corner up to the top centre and
    // down to the bottom-right corner.
    EXPECT_EQ(ORVTriangle::trianglePoints(QRectF(0, 0, 20, 10)),
              QPolygonF({QPointF(0, 10), QPointF(10, 0), QPointF(20, 10)}));

    ORVTriangle triangle;
    // The first colour fills the triangle and the second fills the area around it.
    triangle.initWithFrame(QRect(0, 0, 20, 10), Qt::white, Qt::darkBlue);
    const QImage drawn = render(triangle);
    // Near the top, only the centre column is inside the triangle, so x 1 and x 18 at row 1 show
    // the background.
    EXPECT_TRUE(sameColour(pixel(drawn, {10, 1}), Qt::white)) << "apex at the top centre";
    EXPECT_TRUE(sameColour(pixel(drawn, {1, 1}), Qt::darkBlue));
    EXPECT_TRUE(sameColour(pixel(drawn, {18, 1}), Qt::darkBlue));
    EXPECT_TRUE(sameColour(pixel(drawn, {2, 9}), Qt::white)) << "base along the bottom";

    // `setTriangleColor` takes the colours in the same order: triangle, then background.
    triangle.setTriangleColor(Qt::red, Qt::black);
    const QImage redrawn = render(triangle);
    EXPECT_TRUE(sameColour(pixel(redrawn, {10, 5}), Qt::red));
    EXPECT_TRUE(sameColour(pixel(redrawn, {1, 1}), Qt::black));
}

TEST_F(StyledControlsTest, ALayoutSetsTheTrianglesColours) {
    const QString properties = QStringLiteral(
        "<property "
        "name=\"geometry\"><rect><x>0</x><y>0</y><width>20</width><height>10</height></rect></property>"
        "<property name=\"backgroundColor\"><color "
        "alpha=\"255\"><red>0</red><green>0</green><blue>128</blue></color></property>"
        "<property name=\"triangleColor\" stdset=\"0\"><color "
        "alpha=\"255\"><red>255</red><green>255</green><blue>255</blue></color></property>");
    // The layout's `backgroundColor` (0, 0, 128) becomes the area around the triangle, and its
    // `triangleColor` fills the triangle.
    kit::LoadedLayout layout = loadLayout(oneWidgetLayout(QStringLiteral("ORVTriangle"), 0, properties));
    auto* triangle = layout.outlet<ORVTriangle>(QStringLiteral("control"));
    ASSERT_NE(triangle, nullptr);
    EXPECT_EQ(triangle->triangleColor(), QColor(Qt::white));
    const QImage drawn = render(*triangle);
    EXPECT_TRUE(sameColour(pixel(drawn, {10, 5}), Qt::white));
    EXPECT_TRUE(sameColour(pixel(drawn, {1, 1}), QColor(0, 0, 128)));
}

TEST_F(StyledControlsTest, BorderedViewsStyleThemselvesWhenLoaded) {
    const QString frame = QStringLiteral(
        "<property "
        "name=\"geometry\"><rect><x>0</x><y>0</y><width>200</width><height>36</height></rect></property>"
        "<property name=\"backgroundColor\"><color "
        "alpha=\"255\"><red>255</red><green>0</green><blue>0</blue></color></property>");
    kit::LoadedLayout pill =
        loadLayout(oneWidgetLayout(QStringLiteral("ORVTransparentViewWithWhiteRoundCorners"), 0, frame));
    auto* outlined = pill.outlet<kit::View>(QStringLiteral("control"));
    ASSERT_NE(outlined, nullptr);
    // The layout asks for a red background, but this view makes it fully transparent as it is set
    // up on load.
    EXPECT_EQ(outlined->backgroundColor().alpha(), 0);
    EXPECT_TRUE(outlined->clipsToBounds());
    EXPECT_EQ(outlined->borderWidth(), 2);
    EXPECT_EQ(outlined->borderColor(), withAlpha(Qt::white, 0.5));
    // The 18 radius is half of the 36-point height from the layout.
    EXPECT_EQ(outlined->cornerRadius(), 18);

    kit::LoadedLayout box = loadLayout(oneWidgetLayout(QStringLiteral("ORVViewWithThinBorder"), 0, frame));
    auto* bordered = box.outlet<kit::View>(QStringLiteral("control"));
    ASSERT_NE(bordered, nullptr);
    EXPECT_EQ(bordered->cornerRadius(), 3);
    EXPECT_EQ(bordered->borderWidth(), 1);
    EXPECT_EQ(bordered->borderColor(), TestBrand().borderColor());
    // Unlike the rounded view, the thin-border view keeps the red background set by the layout.
    EXPECT_EQ(bordered->backgroundColor(), QColor(Qt::red)) << "the layout's own colour stays";
}
