/*
 * Tests ORVSuccessView's overlay size, title font, success icon and the slide-in of its box. The
 * fixture shows a 375x667 screen widget. showSuccessView builds a view, passes its ownership to
 * the screen through release and setParent, shows it and processes events so the layout settles
 * before the checks run.
 */
#include "StyledControlsTest.h"

#include "artwork/icons/ORVCircleCheckmarkImage.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/Font.h"
#include "support/TestSupport.h"
#include "ui/views/ORVSuccessView.h"

#include <QFontInfo>

using styledtest::StyledControlsTest;

namespace {

class SuccessViewTest : public StyledControlsTest {
protected:
    QWidget screen;

    void SetUp() override {
        StyledControlsTest::SetUp();
        screen.resize(375, 667);
        screen.show();
    }

    ORVSuccessView* showSuccessView(const QString& title) {
        std::unique_ptr<ORVSuccessView> made = ORVSuccessView::newSuccessViewWithTitle(title);
        // EXPECT rather than ASSERT, because gtest ASSERT macros only compile in functions
        // returning void. The null return lets the caller's ASSERT_NE stop the test.
        EXPECT_NE(made, nullptr);
        if (!made) {
            return nullptr;
        }
        // From here the screen, as the Qt parent, deletes the view.
        ORVSuccessView* view = made.release();
        view->setParent(&screen);
        view->show();
        testsupport::processEvents();
        return view;
    }
};

} // namespace

TEST_F(SuccessViewTest, TheOverlayCoversTheScreenWhateverItIsAddedTo) {
    // The 414x736 profile differs from both the screen and the 100x100 parent, so the expected
    // geometry can only come from the profile.
    kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(QStringLiteral("414x736")));
    QWidget small(&screen);
    small.setGeometry(20, 20, 100, 100);
    std::unique_ptr<ORVSuccessView> view =
        ORVSuccessView::newSuccessViewWithTitle(QStringLiteral("Password sent"));
    ASSERT_NE(view, nullptr);
    view->setParent(&small);
    EXPECT_EQ(view->geometry(), QRect(0, 0, 414, 736));
}

TEST_F(SuccessViewTest, ATitleSizeOtherThanSeventeenFromTheLayoutIsKept) {
    ORVSuccessView* view = showSuccessView(QStringLiteral("Sent"));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->titleLabel(), nullptr);
    // What a layout giving the label 22 points leaves on it.
    view->titleLabel()->setFont(kit::Font::withSize(QStringLiteral("Lato"), 22));
    view->setupWithTitle(QStringLiteral("A new password is on its way"));
    const QFontInfo font(view->titleLabel()->font());
    EXPECT_EQ(font.pixelSize(), 22);
    // The setup keeps the 22-pixel size and sets only the regular face.
    EXPECT_EQ(font.styleName(), QStringLiteral("Regular"));
}

TEST_F(SuccessViewTest, TheTitleKeepsTheLayoutsSizeInTheRegularFontBesideTheSuccessIcon) {
    ORVSuccessView* view = showSuccessView(QStringLiteral("A new password is on its way"));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->titleLabel(), nullptr);
    EXPECT_EQ(view->titleLabel()->text(), QStringLiteral("A new password is on its way"));
    const QFontInfo font(view->titleLabel()->font());
    EXPECT_EQ(font.family(), QStringLiteral("Lato"));
    EXPECT_EQ(font.styleName(), QStringLiteral("Regular"));
    // 17 pixels, from the layout.
    EXPECT_EQ(font.pixelSize(), 17);
    ASSERT_NE(view->successImage(), nullptr);
    EXPECT_EQ(view->successImage()->image().size(), ORVCircleCheckmarkImage::imageSize());
    // Center mode draws the checkmark at its own size.
    EXPECT_EQ(view->successImage()->contentMode(), kit::ImageView::ContentMode::Center) << "shown unscaled";
}

TEST_F(SuccessViewTest, TheBoxSpringsUpFromBelowTheOverlayToItsPlace) {
    ORVSuccessView* view = showSuccessView(QStringLiteral("Done"));
    ASSERT_NE(view, nullptr);
    kit::View* box = view->successModalView();
    ASSERT_NE(box, nullptr);
    const QRect place = box->geometry();
    // The box must start inside the overlay so that its starting place below the overlay can be
    // told apart from it.
    ASSERT_LT(place.bottom(), view->height());

    view->animateSuccessView();
    // animateSuccessView moves the box at once to y equal to the overlay's height and keeps its x.
    EXPECT_EQ(box->y(), view->height()) << "its top edge just below the overlay";
    EXPECT_EQ(box->x(), place.x());
    // advance moves the test clock forward so the animation can step, here by 0.1.
    testsupport::advance(0.1);
    EXPECT_LT(box->y(), view->height());

    // A second call starts over from below, even mid-animation.
    view->animateSuccessView();
    EXPECT_EQ(box->y(), view->height()) << "a second call slides in again from below";
    testsupport::advance(0.35);
    // After another 0.35 the box rests exactly where the layout placed it.
    EXPECT_EQ(box->geometry(), place);
}
