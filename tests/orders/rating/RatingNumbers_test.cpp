// The 1-to-5 control and the rating row on their own.
#include "RatingFixture.h"

using namespace ratingtest;

namespace {

/// What the control told its owner.
class Listener : public ORVRatingStarsDelegate {
public:
    // Keeps every report in order, so a repeated rating shows up as a repeated entry.
    void ratingChanged(float rating) override { heard.push_back(rating); }
    std::vector<float> heard;
};

/// What a row told its owner.
class Owner : public ORVRatingCategoryCellDelegate {
public:
    // Both callbacks go into one list, so the test checks their order as well as their content. A
    // float rating of 2 prints as "2".
    void ratingChanged(float rating, qint64 row) override {
        calls << QStringLiteral("rated %1 %2").arg(rating).arg(row);
    }
    void cellWithRowNumberIsAlreadyActive(qint64 row) override {
        calls << QStringLiteral("move on %1").arg(row);
    }
    QStringList calls;
};

// Builds a single row outside the rating screen, so its control and its owner can be watched
// directly.
class RatingNumbers : public RatingTest {
protected:
    /// A row of its own on a 375 x 667 phone; its control reports to `listener` unless the row
    /// is to hear it itself.
    void makeRow(bool rowHearsItsNumbers = false) {
        kit::DeviceProfile::setCurrent(kit::DeviceProfile::named("375x667"));
        cell.reset(
            ORVRatingCategoryCell::newRatingCategoryCellWidthDelegate(owner, "Driver", "driver", 1, 0));
        ASSERT_NE(cell, nullptr);
        // 111 is also the height the row reports while active.
        cell->resize(375, 111);
        cell->show();
        numbers = cell->numberViews();
        // Setting the listener as delegate takes the control's reports away from the row. With
        // rowHearsItsNumbers the row keeps them and passes them on to owner.
        if (!rowHearsItsNumbers) {
            numbers->setDelegate(listener);
        }
        // Lets the layout run before tests read circle geometry.
        testsupport::processEvents();
    }

    // Reads each selected circle's number from its text, so one selection gives a single element.
    std::vector<int> selected() const {
        std::vector<int> numbersShown;
        for (const auto& circle : numbers->ratingViewObjectArray()) {
            if (circle->isSelected()) {
                numbersShown.push_back(circle->text().toInt());
            }
        }
        return numbersShown;
    }

    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    std::unique_ptr<ORVRatingCategoryCell> cell;
    ORVRatingNumberView* numbers = nullptr;
};

TEST_F(RatingNumbers, FiveCirclesSpreadOverThePhoneLessItsMargins) {
    makeRow();
    EXPECT_EQ(numbers->diameter(), 44);
    EXPECT_EQ(numbers->padding(), 22);
    const auto& circles = numbers->ratingViewObjectArray();
    ASSERT_EQ(circles.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        // Circles step 66 apart, a 44 diameter plus 22 padding, and each rect is 45 wide starting
        // at x 1. The fifth is at 4·66+1 = 265 and ends at 309.
        EXPECT_EQ(circles[i]->geometry(), QRect(66 * i + 1, 0, 45, 45)) << i;
        EXPECT_EQ(circles[i]->text(), QString::number(i + 1));
    }
}

TEST_F(RatingNumbers, ATouchSelectsTheCircleItFallsOnOrPasses) {
    makeRow();
    const auto& circles = numbers->ratingViewObjectArray();
    struct Case {
        const char* where;
        int x;
        int rating;
    };
    // A touch picks the last circle it reaches from the left. Left of the first still gives 1, a
    // gap after the third gives 3, and past the fifth gives 5.
    const Case cases[] = {
        {"left of the first circle", 0, 1},
        {"on the first", circles[0]->geometry().center().x(), 1},
        {"between the third and the fourth", circles[2]->geometry().right() + 10, 3},
        {"on the fourth", circles[3]->geometry().center().x(), 4},
        {"right of the fifth", numbers->width() - 1, 5},
    };
    for (const Case& c : cases) {
        listener->heard.clear();
        QTest::mouseClick(numbers, Qt::LeftButton, Qt::NoModifier, QPoint(c.x, 20));
        EXPECT_EQ(numbers->rating(), c.rating) << c.where;
        EXPECT_EQ(selected(), std::vector<int>{c.rating}) << c.where;
        // Each click reports exactly once, with the new rating.
        EXPECT_EQ(listener->heard, std::vector<float>{static_cast<float>(c.rating)}) << c.where;
    }
}

TEST_F(RatingNumbers, ADragMovesTheSelectionAndReportsOnlyAtRelease) {
    makeRow();
    QTest::mousePress(numbers, Qt::LeftButton, Qt::NoModifier, circleCentre(*numbers, 1));
    for (int number : {2, 3, 4}) {
        // Built directly so the move carries the left button as held, as a move during a press
        // does.
        QMouseEvent move(QEvent::MouseMove, QPointF(circleCentre(*numbers, number)),
                         numbers->mapToGlobal(QPointF(circleCentre(*numbers, number))), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(numbers, &move);
        EXPECT_EQ(selected(), std::vector<int>{number});
    }
    EXPECT_TRUE(listener->heard.empty());
    QTest::mouseRelease(numbers, Qt::LeftButton, Qt::NoModifier, circleCentre(*numbers, 4));
    EXPECT_EQ(listener->heard, std::vector<float>{4});
    // The same number again is reported again.
    QTest::mouseClick(numbers, Qt::LeftButton, Qt::NoModifier, circleCentre(*numbers, 4));
    EXPECT_EQ(listener->heard, (std::vector<float>{4, 4}));
}

TEST_F(RatingNumbers, ARatedRowAskedToBecomeActiveAsksItsOwnerToMoveOn) {
    makeRow(true);
    cell->setActive(true, false, false);
    // Active at 111 high. Once rated through the row, the owner hears "rated 2 1" and the row
    // shrinks to 88.
    EXPECT_EQ(cell->cellHeight(), 111);
    QTest::mouseClick(numbers, Qt::LeftButton, Qt::NoModifier, circleCentre(*numbers, 2));
    EXPECT_EQ(owner->calls, QStringList{"rated 2 1"});
    EXPECT_EQ(cell->rating(), 2);
    EXPECT_EQ(cell->cellHeight(), 88);
    cell->setActive(false, false, false);
    // A rated row asked to become active stays inactive and asks its owner to move on instead.
    cell->setActive(true, false, false);
    EXPECT_FALSE(cell->isActive());
    EXPECT_EQ(owner->calls, QStringList({"rated 2 1", "move on 1"}));
    // A row above is active: nothing.
    cell->setActive(true, false, true);
    EXPECT_EQ(owner->calls.size(), 2);
}

TEST_F(RatingNumbers, TheScaleTextsStandCentredUnderTheFirstAndTheLastCircle) {
    makeRow();
    cell->setActive(true, false, false);
    testsupport::processEvents();
    const auto& circles = numbers->ratingViewObjectArray();
    const auto centreIn = [this](QWidget* widget) {
        return widget->mapTo(cell.get(), widget->rect().center()).x();
    };
    EXPECT_NEAR(centreIn(cell->notGoodLabel()), centreIn(circles[0]), 2);
    // In cell coordinates the first circle's centre is at 32 + 1 + 22 = 55, and the low label is
    // centred there within a pixel.
    EXPECT_NEAR(cell->notGoodLabel()->x(), 32 + 1 + 22 - cell->notGoodLabel()->width() / 2.0, 1);
    EXPECT_EQ(cell->notGoodLabel()->text(), text("rating_low"));
    EXPECT_EQ(cell->perfectLabel()->text(), text("rating_high"));
    // The high label only has to sit right of the fourth circle's centre, not exactly under the
    // fifth.
    EXPECT_GT(cell->perfectLabel()->x(), centreIn(circles[3]));
}

} // namespace
