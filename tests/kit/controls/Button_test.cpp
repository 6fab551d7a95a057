/*
 * Exercises Button's per-state appearance, its touch signals and its content layout. The fixture
 * shows a 200x200 window with the button at (50,50), sized 100x40. The touchscreen helpers take
 * positions in window coordinates, while the signals report positions local to the button.
 */
#include "TouchScreen.h"
#include "kit/ui/controls/Button.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using kit::Button;
using kit::Control;

namespace {

class ButtonTest : public testing::Test {
protected:
    QWidget window;
    // The window is its parent and deletes it; members initialise in declaration order, so the
    // window already exists here.
    Button* button = new Button(&window);

    void SetUp() override {
        window.resize(200, 200);
        button->setGeometry(50, 50, 100, 40);
        window.show();
    }
};

} // namespace

TEST_F(ButtonTest, EachStateShowsItsOwnValuesOrFallsBack) {
    button->setTitle(QStringLiteral("Book"));
    button->setTitleColor(Qt::black, Control::Normal);
    button->setTitleColor(Qt::gray, Control::Highlighted);
    button->setTitle(QStringLiteral("Booked"), Control::Selected);
    button->setTitleColor(Qt::red, Control::Disabled);
    button->setImage(kit::Image::filled(Qt::blue, {10, 10}), Control::Selected);

    struct Case {
        bool highlighted;
        bool selected;
        bool enabled;
        const char* title;
        QColor color;
        bool hasImage;
    };
    // A state without its own value falls back. Selected sets only a title and an image, so
    // Selected plus Highlighted shows the Selected title with Normal's black rather than the
    // Highlighted grey. Highlighted alone uses Normal's title with its own grey, and Disabled uses
    // Normal's title in red.
    const Case cases[] = {
        {false, false, true, "Book", Qt::black, false}, {true, false, true, "Book", Qt::gray, false},
        {false, true, true, "Booked", Qt::black, true}, {true, true, true, "Booked", Qt::black, true},
        {false, false, false, "Book", Qt::red, false},
    };
    for (const Case& c : cases) {
        button->setHighlighted(c.highlighted);
        button->setSelected(c.selected);
        button->setEnabled(c.enabled);
        EXPECT_EQ(button->currentTitle(), QString::fromLatin1(c.title)) << int(button->state());
        EXPECT_EQ(button->currentTitleColor(), c.color) << int(button->state());
        EXPECT_EQ(!button->currentImage().isNull(), c.hasImage) << int(button->state());
    }
}

TEST_F(ButtonTest, TouchDownAndUpInsideCarryTheTouchPosition) {
    QSignalSpy down(button, &Control::touchDown);
    QSignalSpy upInside(button, &Control::touchUpInside);

    touchscreen::press(window, QPoint(60, 55));
    EXPECT_TRUE(button->isHighlighted());
    ASSERT_EQ(down.size(), 1);
    // Pressing at (60,55) in the window is (10,5) inside the button, whose origin is at (50,50).
    EXPECT_EQ(down[0][0].toPointF(), QPointF(10, 5));

    touchscreen::release(window, QPoint(70, 60));
    EXPECT_FALSE(button->isHighlighted());
    ASSERT_EQ(upInside.size(), 1);
    // The release at (70,60) likewise becomes (20,10) in button coordinates.
    EXPECT_EQ(upInside[0][0].toPointF(), QPointF(20, 10));
}

TEST_F(ButtonTest, ATouchThatLeavesTheButtonEndsWithoutUpInside) {
    QSignalSpy upInside(button, &Control::touchUpInside);
    touchscreen::press(window, touchscreen::centreOf(*button));
    // Dragging outside clears the highlight and dragging back restores it; a release outside the
    // button emits no touchUpInside.
    touchscreen::move(window, QPoint(5, 5));
    EXPECT_FALSE(button->isHighlighted());
    touchscreen::move(window, touchscreen::centreOf(*button));
    EXPECT_TRUE(button->isHighlighted());
    touchscreen::move(window, QPoint(5, 5));
    touchscreen::release(window, QPoint(5, 5));
    EXPECT_EQ(upInside.size(), 0);
}

TEST_F(ButtonTest, ADisabledButtonSendsNothing) {
    QSignalSpy down(button, &Control::touchDown);
    QSignalSpy upInside(button, &Control::touchUpInside);
    button->setEnabled(false);
    // A disabled button emits neither signal, and its state carries the Disabled flag.
    touchscreen::tap(window, touchscreen::centreOf(*button));
    EXPECT_EQ(down.size(), 0);
    EXPECT_EQ(upInside.size(), 0);
    EXPECT_TRUE(button->state().testFlag(Control::Disabled));
}

TEST_F(ButtonTest, InsetsPlaceImageAndTitle) {
    QFont font = button->font();
    font.setPixelSize(15);
    button->setFont(font);
    button->setTitle(QStringLiteral("Card"));
    button->setImage(kit::Image::filled(Qt::black, {20, 12}), Control::Normal);
    const Button::ContentLayout plain = button->contentLayout(QRectF(0, 0, 100, 40));
    // Without insets the image and title touch, the image is centred in the 40-high rect, and the
    // pair is centred horizontally, so its left and right edges add up to 100.
    EXPECT_DOUBLE_EQ(plain.imageRect.right(), plain.titleRect.left());
    EXPECT_DOUBLE_EQ(plain.imageRect.center().y(), 20);
    EXPECT_NEAR(plain.imageRect.left() + plain.titleRect.right(), 100, 0.01) << "the group is centred";

    // Although the image's right inset and the title's left inset are both 8, the gap that results
    // is 8, not 16.
    button->setImageEdgeInsets(QMarginsF(0, 0, 8, 0));
    button->setTitleEdgeInsets(QMarginsF(8, 0, 0, 0));
    const Button::ContentLayout spaced = button->contentLayout(QRectF(0, 0, 100, 40));
    EXPECT_DOUBLE_EQ(spaced.titleRect.left() - spaced.imageRect.right(), 8);

    button->setContentEdgeInsets(QMarginsF(10, 4, 10, 4));
    // The height is the taller of the 12-pixel image and the font's line spacing rounded up, plus
    // the 4-pixel top and bottom content insets.
    EXPECT_EQ(button->sizeHint().height(),
              std::max(12, int(std::ceil(QFontMetricsF(font).lineSpacing()))) + 8);
}
