/*
 * Tests for kit::setCharacterSpacing, which adds room after chosen character indices of a text
 * field. cursorX measures where the cursor is drawn at a position before and after spacing is set.
 * The tests check that only positions after a spaced index shift, and that the text, the cursor
 * and textChanged are not touched.
 */
#include "support/TestSupport.h"

#include "kit/ui/text/CharacterSpacing.h"
#include "kit/ui/text/TextField.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

/// Where the cursor is drawn when it stands at `position`.
int cursorX(kit::TextField& field, int position) {
    // Saves and restores the real cursor, so measuring leaves the field as it was.
    const int kept = field.cursorPosition();
    field.setCursorPosition(position);
    const int x = field.inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    field.setCursorPosition(kept);
    return x;
}

class CharacterSpacingTest : public testing::Test {
protected:
    CharacterSpacingTest() {
        field.resize(320, 40);
        field.setText("4111111111111111");
        field.setCursorPosition(6);
    }

    kit::TextField field;
};

TEST_F(CharacterSpacingTest, RoomAfterACharacterMovesOnlyWhatFollowsIt) {
    const int before3 = cursorX(field, 3), before4 = cursorX(field, 4), beforeEnd = cursorX(field, 16);
    QSignalSpy changed(&field, &QLineEdit::textChanged);

    // 8 points after indices 3, 7 and 11: position 4 moves by 8 and the end by 3 × 8 = 24.
    kit::setCharacterSpacing(field, {{3, 8}, {7, 8}, {11, 8}});

    EXPECT_EQ(cursorX(field, 3), before3);
    EXPECT_NEAR(cursorX(field, 4), before4 + 8, 1);
    EXPECT_NEAR(cursorX(field, 16), beforeEnd + 24, 1);
    EXPECT_EQ(field.text(), "4111111111111111");
    EXPECT_EQ(field.cursorPosition(), 6);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(CharacterSpacingTest, NewSpacingReplacesTheOldAndIndicesOutsideTheTextAreSkipped) {
    const int beforeEnd = cursorX(field, 16);
    kit::setCharacterSpacing(field, {{3, 8}, {7, 8}});

    // Only index 0 applies, since 16 is past the last index of the 16-character text and -1 is
    // negative, so the end moves by 4 alone.
    kit::setCharacterSpacing(field, {{0, 4}, {16, 30}, {-1, 30}});

    EXPECT_NEAR(cursorX(field, 16), beforeEnd + 4, 1);
    // An empty list removes all spacing.
    kit::setCharacterSpacing(field, {});
    EXPECT_EQ(cursorX(field, 16), beforeEnd);
}

} // namespace
