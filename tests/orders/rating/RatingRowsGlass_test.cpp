// The rating rows at the glass: a passenger taps the numbers of one row after another where the
// rows were seen when the screen opened, and every tap counts, on a 375 x 667 and on a
// 320 x 480 phone.
#include "RatingFixture.h"

#include "support/Glass.h"

using namespace ratingtest;

namespace {

class RatingRowsGlass : public RatingTest, public testing::WithParamInterface<const char*> {};

TEST_P(RatingRowsGlass, RowsStayWhereTheyAreSoEveryTapOnTheNumbersCounts) {
    openRating(GetParam());
    ASSERT_EQ(rows().size(), 3u);
    const struct { int row, number; } taps[] = {{0, 5}, {1, 3}, {2, 4}, {0, 2}, {1, 1}};

    // Where each tap's circle is seen before the first tap.
    std::vector<QPoint> seen;
    for (const auto& tap : taps) {
        ORVRatingNumberView* numbers = rows().at(static_cast<std::size_t>(tap.row))->numberViews();
        const QPoint point =
            glass::whereDrawn(*numbers->ratingViewObjectArray().at(static_cast<std::size_t>(tap.number - 1)));
        ASSERT_EQ(glass::widgetAt(*window, point), numbers) << "row " << tap.row << " number " << tap.number;
        seen.push_back(point);
    }

    std::vector<float> expected(3, 0);
    for (std::size_t index = 0; index < std::size(taps); ++index) {
        SCOPED_TRACE(testing::Message() << "tap " << index);
        glass::clickAt(*window, seen[index]);
        testsupport::advance(0.5);
        expected[static_cast<std::size_t>(taps[index].row)] = static_cast<float>(taps[index].number);
        for (std::size_t row = 0; row < 3; ++row) {
            EXPECT_EQ(rows().at(row)->rating(), expected[row]) << "row " << row;
        }
    }
    EXPECT_TRUE(rating->submitButton()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Phones, RatingRowsGlass, testing::Values("375x667", "320x480"),
                         [](const auto& info) { return std::string(info.param).replace(3, 1, "_"); });

} // namespace
