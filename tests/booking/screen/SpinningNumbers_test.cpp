/*
 * Tests for ORVSpinningNumbersView: how many digit boxes a width gives and where they sit, which
 * digits a number settles to, when each digit starts and stops, and that a new spin or a reset
 * leaves no old digit behind. The helpers read the view only through numberSpinners(), where each
 * entry is a clip view whose direct kit::Label children hold the digits. The fake clock moves only
 * through testsupport::advance, so each check sees a fixed moment of the animation.
 */
#include "../../ui/base/BaseScreenTesting.h"
#include "support/TestSupport.h"

#include "booking/screen/ORVSpinningNumbersView.h"

#include "kit/ui/controls/Label.h"

#include <gtest/gtest.h>

namespace {

/// What each box shows at rest, left to right: its digit, or "_" for an empty box.
QString shown(const ORVSpinningNumbersView& view) {
    // numberSpinners() lists the units box first, which sits rightmost (x 69 of 3, 36, 69 at width
    // 99), so each digit is prepended to read the boxes left to right.
    QString digits;
    for (const QPointer<kit::View>& clip : view.numberSpinners()) {
        QString digit = QStringLiteral("_");
        for (auto* label : clip->findChildren<kit::Label*>(QString(), Qt::FindDirectChildrenOnly)) {
            // Only a visible label at the clip's origin counts as the digit at rest; if several
            // qualify, the last one found wins.
            if (label->isVisible() && label->geometry().topLeft() == QPoint(0, 0)) {
                digit = label->text();
            }
        }
        digits.prepend(digit);
    }
    return digits;
}

// Counts every visible label in every box, whether at rest or not, so labels left over from an
// earlier spin show up as extra.
int labelCount(const ORVSpinningNumbersView& view) {
    int count = 0;
    for (const QPointer<kit::View>& clip : view.numberSpinners()) {
        for (auto* label : clip->findChildren<kit::Label*>(QString(), Qt::FindDirectChildrenOnly)) {
            count += label->isVisible() ? 1 : 0;
        }
    }
    return count;
}

class SpinningNumbersTest : public testing::Test {
protected:
    // Qt reports a child as visible only when its ancestors are shown, so the host is shown before
    // any view is made.
    SpinningNumbersTest() {
        basescreentest::installBrand();
        host.resize(375, 100);
        host.show();
    }
    // The host owns each view as its Qt parent; tests that make several views delete each one
    // before making the next.
    ORVSpinningNumbersView* make(int width) {
        auto* view = new ORVSpinningNumbersView(&host);
        view->setGeometry(0, 0, width, 45);
        view->show();
        return view;
    }

    QWidget host;
};

} // namespace

TEST_F(SpinningNumbersTest, BoxesSitFromTheRightThreePointsApart) {
    auto* view = make(99);
    // Each box takes 33 points: a 30-point box and a 3-point gap, so 99 / 33 gives 3 boxes and 132
    // / 33 gives 4.
    ASSERT_EQ(view->numberSpinners().size(), 3);
    QList<int> xs;
    for (const QPointer<kit::View>& clip : view->numberSpinners()) {
        xs << clip->parentWidget()->x();
        EXPECT_EQ(clip->parentWidget()->size(), QSize(30, 45));
        EXPECT_EQ(clip->geometry(), QRect(0, 0, 30, 44));
    }
    EXPECT_EQ(xs, (QList<int>{69, 36, 3}));
    view->resize(132, 45);
    EXPECT_EQ(view->numberSpinners().size(), 4) << "a new width builds the boxes again";
}

TEST_F(SpinningNumbersTest, NumbersSettleWithTheUnitsAtTheRight) {
    struct Case {
        int width;
        int number;
        const char* settled;
    };
    // Three boxes keep the low three digits of 12345 as "345". Zero and negative numbers leave
    // every box empty, while the zeros inside 100 are shown.
    const Case cases[] = {
        {99, 7, "__7"}, {132, 1234, "1234"}, {99, 12345, "345"},
        {99, 0, "___"}, {99, -5, "___"},     {99, 100, "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        auto* view = make(c.width);
        view->spinToNumber(c.number);
        // value() returns the number asked for, even one that does not fit or shows nothing.
        EXPECT_EQ(view->value(), c.number);
        testsupport::advance(2);
        EXPECT_EQ(shown(*view), QString::fromLatin1(c.settled));
        const QString settled = QString::fromLatin1(c.settled);
        EXPECT_EQ(labelCount(*view), settled.size() - settled.count(QLatin1Char('_')))
            << "only the settled digits stay";
        delete view;
    }
}

TEST_F(SpinningNumbersTest, EachDigitStartsLaterAndAFourDigitSpinEndsAt163Seconds) {
    auto* view = make(132);
    view->spinToNumber(1234);
    testsupport::advance(0.35);
    // Box 3 is the leftmost, the thousands.
    EXPECT_EQ(view->numberSpinners().at(3)->children().size(), 0)
        << "the thousands start 0.36 s after the units";
    testsupport::advance(0.02);
    EXPECT_GT(view->numberSpinners().at(3)->children().size(), 0);
    // After this step the clock stands at 1.61 s, just before the end at 1.63 s. The next 0.04 s
    // brings it to 1.65 s.
    testsupport::advance(1.63 - 0.37 - 0.02);
    EXPECT_NE(shown(*view), QStringLiteral("1234")) << "still running just before 1.63 s";
    testsupport::advance(0.04);
    EXPECT_EQ(shown(*view), QStringLiteral("1234"));
}

TEST_F(SpinningNumbersTest, ANewSpinOrAResetMidWayLeavesNoOldDigit) {
    auto* view = make(132);
    view->spinToNumber(1234);
    testsupport::advance(0.15);
    // Started 0.15 s into the first spin; the boxes that 56 does not use must end up empty, not
    // holding 1 or 2.
    view->spinToNumber(56);
    testsupport::advance(3);
    EXPECT_EQ(shown(*view), QStringLiteral("__56"));
    EXPECT_EQ(labelCount(*view), 2);

    view->spinToNumber(9876);
    testsupport::advance(0.1);
    // Reset comes 0.1 s into the spin, so every digit is still moving when it is called.
    view->resetToZero();
    EXPECT_EQ(view->value(), 0);
    testsupport::advance(3);
    EXPECT_EQ(shown(*view), QStringLiteral("____"));
    EXPECT_EQ(labelCount(*view), 0);
    EXPECT_EQ(view->numberSpinners().size(), 4) << "the boxes stay";
}
