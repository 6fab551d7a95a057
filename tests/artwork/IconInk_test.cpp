// Where the navigation bar icons, the menu icons and the common glyphs put their ink, in canvas
// units, from the figures of their designs: the box of all ink and, along a few rows and columns
// through tips, notches and holes, the runs of ink. A moved arrow tip, chevron notch, bar or hole
// moves a bound or a run by more than half a unit.
#include "ArtworkTestSupport.h"

#include "support/ArtworkCatalogue.h"

#include <QRectF>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace artworktest;

namespace {

constexpr qreal kHalfUnit = 0.5;
// Below this coverage a pixel of a line holds no ink: runs are split there.
constexpr qreal kNoInk = 8.0 / 255;

struct InkRun {
    qreal from;
    qreal to;
};

/// Along the row (`Qt::Horizontal`) or column (`Qt::Vertical`) at `at`, the ink lies in `runs`.
struct InkLine {
    Qt::Orientation orientation;
    qreal at;
    QList<InkRun> runs;
};

struct InkRow {
    const char* entry; // its name in the artwork catalogue
    QRectF bounds;     // empty: no ink at all
    QList<InkLine> lines{};
};

std::ostream& operator<<(std::ostream& out, const InkRow& row) {
    return out << row.entry;
}

QRectF box(qreal left, qreal top, qreal right, qreal bottom) {
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

InkLine row(qreal y, QList<InkRun> runs) {
    return {Qt::Horizontal, y, runs};
}

InkLine column(qreal x, QList<InkRun> runs) {
    return {Qt::Vertical, x, runs};
}

const QList<InkRow> kInk{
    // Navigation bar icons.
    {"NavigationItemBack", box(2, 0, 38, 32), {row(16, {{2, 38}})}},
    {"NavigationItemBackWithInset", box(16, 0, 52, 32), {row(16, {{16, 52}})}},
    {"NavigationItemClose", box(0, 0, 32, 32), {row(16, {{13.03, 18.95}}), column(16, {{13.11, 18.96}})}},
    {"NavigationItemDownArrow", box(0, 0, 40, 22), {column(20, {{17.26, 22}})}},
    {"NavigationItemPlus",
     box(0, 0, 32, 32),
     {row(8, {{14, 18}}), column(8, {{14, 18}}), row(16, {{0, 32}})}},
    {"MenuBurger", box(0, 6, 40, 34), {column(20, {{6, 10}, {18, 22}, {30, 34}}), row(8, {{0, 40}})}},
    {"MenuBurgerWithBadge",
     box(0, 0, 46, 34),
     {column(20, {{6, 10}, {18, 22}, {30, 34}}), column(41, {{0, 10}}), row(8, {{0, 34.68}, {37, 45}})}},
    // Menu icons.
    {"MainMenuCarSelected", box(0, 5.5, 48, 41.5)},
    {"MainMenuCarNotSelected", box(0, 6, 48, 42)},
    {"MainMenuHistorySelected",
     box(7, 2, 41, 46),
     {column(16, {{2, 12}, {14, 18}, {20, 24}, {26, 30}, {32, 36}, {38, 46}})}},
    {"MainMenuHistoryNotSelected",
     box(7, 2, 41, 46),
     {column(16, {{2, 6}, {12, 14}, {18, 20}, {24, 26}, {30, 32}, {36, 38}, {44, 46}}),
      row(13, {{7, 9}, {13, 17}, {19, 35}, {39, 41}})}},
    {"MainMenuProfileSelected", box(2, 2, 46, 46), {column(24, {{2, 4}, {8, 46}})}},
    {"MainMenuProfileNotSelected", box(2, 2, 46, 46), {column(24, {{2, 4}, {8, 10}, {44, 46}})}},
    {"ProfileMenuPersonal", box(0, 0, 36, 36), {column(18, {{0, 2}, {7.1, 9.06}, {34, 36}})}},
    {"ProfileMenuFavorite", box(0, 1, 36, 35), {column(18, {{1, 4.24}, {27.5, 29.66}})}},
    {"ProfileMenuSettings", box(0, 0, 36, 36), {row(18, {{0, 2}, {10, 12}, {24, 26}, {34, 36}})}},
    {"ProfileMenuPayments",
     box(0, 2, 36, 34),
     {row(23, {{0, 2}, {34, 36}}),
      column(7, {{8.83, 11.99}, {19.99, 21.99}, {24.99, 26.99}, {27.99, 29.99}, {32, 34}})}},
    {"FavoriteMenuIcon", box(1, 2, 35, 34), {column(18, {{2, 6.48}, {26.28, 28.53}})}},
    // Common glyphs: the chevron points down, up, right and left.
    {"ArrowExpand", box(0, 0, 24, 14), {column(12, {{9.14, 14}})}},
    {"ArrowExpandColor", box(0, 0, 24, 14), {column(12, {{9.14, 14}})}},
    {"ArrowCollapse", box(0, 0, 24, 14), {column(12, {{0, 4.86}})}},
    {"ArrowThinRight", box(0, 0, 14, 24), {row(12, {{9.14, 14}})}},
    {"ArrowWithMaxSize", box(0, 0, 14, 24), {row(12, {{0, 4.86}})}},
    {"CheckmarkImage", box(0, 0, 22, 16), {column(8.91, {{10.96, 16}})}},
    {"CheckmarkWithMaxSize", box(0, 0, 22, 16), {column(8.91, {{10.96, 16}})}},
    {"CheckmarkEmpty", QRectF()},
    {"CircleCheckmark", box(0, 0, 96, 96), {row(48, {{0, 4}, {30.92, 36.57}, {53.59, 59.25}, {92, 96}})}},
    {"SwipeGuideArrowForward", box(0.59, 1.08, 17.56, 29.36), {row(15.22, {{11.9, 17.56}})}},
    {"SwipeGuideArrowBack", box(0.44, 1.08, 17.41, 29.36), {row(15.22, {{0.44, 6.1}})}},
    {"GoogleLogo", box(0, 0, 20, 32)},
    {"FacebookLogo", box(0, 0, 14, 32), {row(13, {{0, 13.72}}), row(25, {{3.03, 9.25}})}},
};

artworkcatalogue::Entry catalogueEntry(const QString& name) {
    for (const artworkcatalogue::Entry& entry : artworkcatalogue::catalogue()) {
        if (entry.name == name) {
            return entry;
        }
    }
    ADD_FAILURE() << "no catalogue entry " << name.toStdString();
    return {};
}

// Image pixels per canvas unit of `entry` at the device scale `scale`.
qreal pixelsPerUnit(const artworkcatalogue::Entry& entry, qreal scale) {
    const QSizeF nominal = entry.nominalSize.isEmpty() ? entry.size : entry.nominalSize;
    return scale * entry.size.width() / (2 * nominal.width());
}

// The coverage along the line at `at` (in pixels), interpolated between the two pixel lines whose
// centres lie either side of it, so that the line is sampled where it lies.
QList<qreal> coverageAlong(const QImage& image, Qt::Orientation orientation, qreal at) {
    const bool horizontal = orientation == Qt::Horizontal;
    const int length = horizontal ? image.width() : image.height();
    const int across = horizontal ? image.height() : image.width();
    const qreal centre = at - 0.5;
    const int before = std::clamp(static_cast<int>(std::floor(centre)), 0, across - 1);
    const int after = std::clamp(before + 1, 0, across - 1);
    const qreal weight = std::clamp(centre - std::floor(centre), 0.0, 1.0);
    QList<qreal> coverage;
    for (int along = 0; along < length; ++along) {
        const auto alpha = [&](int line) {
            return qAlpha(horizontal ? image.pixel(along, line) : image.pixel(line, along)) / 255.0;
        };
        coverage.append(alpha(before) * (1 - weight) + alpha(after) * weight);
    }
    return coverage;
}

// The runs of ink of `coverage`, in pixels: each run's length is its summed coverage and its
// middle the coverage's centre of mass, so partly covered pixels at its ends place its edges
// between pixel borders.
QList<InkRun> runsOf(const QList<qreal>& coverage) {
    QList<InkRun> runs;
    qreal mass = 0;
    qreal moment = 0;
    const auto close = [&] {
        if (mass > 0) {
            const qreal middle = moment / mass;
            runs.append({middle - mass / 2, middle + mass / 2});
        }
        mass = 0;
        moment = 0;
    };
    for (qsizetype index = 0; index < coverage.size(); ++index) {
        if (coverage.at(index) < kNoInk) {
            close();
            continue;
        }
        mass += coverage.at(index);
        moment += coverage.at(index) * (index + 0.5);
    }
    close();
    return runs;
}

} // namespace

class IconInk : public testing::TestWithParam<InkRow> {};

TEST_P(IconInk, HasItsBoundsWithinHalfAUnitAtScalesTwoAndFour) {
    const InkRow& expected = GetParam();
    const artworkcatalogue::Entry entry = catalogueEntry(QLatin1String(expected.entry));
    ASSERT_TRUE(entry.make);
    installBrand(1);
    for (const qreal scale : {2.0, 4.0}) {
        useDeviceScale(scale);
        const qreal perUnit = pixelsPerUnit(entry, scale);
        const QRectF ink = inkBoundsInCanvasUnits(entry.make(), perUnit);
        if (expected.bounds.isEmpty()) {
            EXPECT_TRUE(ink.isEmpty()) << "scale " << scale;
            continue;
        }
        // Half a unit, and the pixel a bound is counted to.
        const qreal tolerance = kHalfUnit + 0.5 / perUnit;
        EXPECT_NEAR(ink.left(), expected.bounds.left(), tolerance) << "scale " << scale;
        EXPECT_NEAR(ink.top(), expected.bounds.top(), tolerance) << "scale " << scale;
        EXPECT_NEAR(ink.right(), expected.bounds.right(), tolerance) << "scale " << scale;
        EXPECT_NEAR(ink.bottom(), expected.bounds.bottom(), tolerance) << "scale " << scale;
    }
}

// A line is sampled as a band one pixel wide, so across a sharp tip or notch the ink it shows
// lies up to half a pixel times the edges' slope from the tip itself: the lines are read at
// scale 8, where that is a small part of the half unit.
TEST_P(IconInk, HasItsRunsAlongItsLinesWithinHalfAUnit) {
    const InkRow& expected = GetParam();
    if (expected.lines.isEmpty()) {
        GTEST_SKIP() << "bounds only";
    }
    const artworkcatalogue::Entry entry = catalogueEntry(QLatin1String(expected.entry));
    ASSERT_TRUE(entry.make);
    installBrand(1);
    constexpr qreal kFineScale = 8;
    useDeviceScale(kFineScale);
    const qreal perUnit = pixelsPerUnit(entry, kFineScale);
    const QImage image = entry.make().convertToFormat(QImage::Format_ARGB32);
    for (const InkLine& line : expected.lines) {
        const QList<InkRun> runs = runsOf(coverageAlong(image, line.orientation, line.at * perUnit));
        const char* kind = line.orientation == Qt::Horizontal ? "row " : "column ";
        ASSERT_EQ(runs.size(), line.runs.size()) << kind << line.at;
        for (qsizetype index = 0; index < runs.size(); ++index) {
            EXPECT_NEAR(runs.at(index).from / perUnit, line.runs.at(index).from, kHalfUnit)
                << kind << line.at << ", run " << index;
            EXPECT_NEAR(runs.at(index).to / perUnit, line.runs.at(index).to, kHalfUnit)
                << kind << line.at << ", run " << index;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(NavigationMenuAndGlyphs, IconInk, testing::ValuesIn(kInk),
                         [](const testing::TestParamInfo<InkRow>& info) {
                             return std::string(info.param.entry);
                         });

TEST(IconInk, EveryNavigationMenuAndGlyphImageHasARow) {
    for (const QString& sheet :
         {QStringLiteral("navigation"), QStringLiteral("menu"), QStringLiteral("glyphs")}) {
        for (const artworkcatalogue::Entry& entry : artworkcatalogue::entriesOnSheet(sheet)) {
            const bool listed = std::any_of(kInk.begin(), kInk.end(), [&](const InkRow& row) {
                return entry.name == QLatin1String(row.entry);
            });
            EXPECT_TRUE(listed) << entry.name.toStdString();
        }
    }
}
