// The sign-in and registration screen's own layout: the two pages side by side, the toggle
// over them, the information text, and the success card over whatever the flow shows.
#include "account/FormBoxTesting.h"
#include "account/signin/SignInTesting.h"
#include "support/Glass.h"

#include "account/ORVCompleteSocialNetworkFormViewController.h"
#include "account/ORVCreateUserViewController.h"
#include "account/ORVEmailTextField.h"
#include "account/ORVPasswordTextField.h"
#include "account/ORVSignInOrRegisterViewController.h"
#include "account/ORVSignInViewController.h"
#include "core/ORVAppUtil.h"
#include "core/ORVLocalization.h"
#include "ui/buttons/ORVButtonWithUnderline.h"
#include "ui/styling/ORVBrandFont.h"

#include "kit/services/social/FacebookLogin.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/controls/WidgetAlpha.h"
#include "kit/ui/layout/LayoutConstraint.h"
#include "kit/ui/scroll/ScrollView.h"

namespace {

// Looks up a localized string by key, so that titles and texts follow the translations.
QString text(const char* key) {
    return ORVLocalization::sharedLocalization().getStringForKey(QString::fromLatin1(key));
}

class ContainerLayoutTest : public SignInTest {
protected:
    // With a token kind, opens the flow that saves a prepared payment method, with no delegate and
    // no added page. Otherwise opens the plain flow. One second of virtual time lets the
    // presentation finish.
    std::shared_ptr<ORVSignInOrRegisterViewController> open(bool startAtRegister,
                                                            std::optional<unsigned> tokenKind = {}) {
        if (tokenKind) {
            ORVPaymentToken token;
            token.setTokenId("tok-1");
            token.setType(*tokenKind);
            navigation = ORVSignInOrRegisterViewController::
                signInOrRegisterViewControllerWrappedInNavigationControllerWithPaymentToken(
                    token, true, {}, "broadcast", startAtRegister, false);
        } else {
            navigation =
                ORVSignInOrRegisterViewController::viewControllerWrappedInNavigationControllerStartAtRegister(
                    startAtRegister);
        }
        root->presentViewController(navigation, false);
        testsupport::advance(1);
        return std::dynamic_pointer_cast<ORVSignInOrRegisterViewController>(
            navigation->viewControllers().front());
    }

    // Dismisses without animation, so each case of a loop starts again from root.
    void close() {
        root->dismissViewController(false);
        testsupport::advance(1);
    }

    // The top offset of the sign-in page's table. The tests expect the toggle's height plus 16, or
    // the card padding while the toggle is hidden.
    static qreal tableTop(const ORVSignInOrRegisterViewController& container) {
        return container.signInViewController()->tableViewTopConstraint()->constant();
    }

    // Polls in steps of 0.05 s of virtual time until the condition holds.
    static bool advanceUntil(const std::function<bool()>& condition) {
        return testsupport::waitFor([&] {
            testsupport::advance(0.05);
            return condition();
        });
    }

    /// The container at sign-in, its Facebook button touched by a new passenger, and the form that
    /// asks for the rest once it is on top (none when it never comes).
    std::shared_ptr<ORVCompleteSocialNetworkFormViewController>
    openSocialForm(std::shared_ptr<ORVSignInOrRegisterViewController>& container) {
        // The Facebook login is scripted to answer as a new passenger before the button is
        // touched, so the flow asks for the remaining details.
        kit::FacebookLogin::sharedInstance().scriptLogin(kit::SocialSignInChoice::NewPassenger);
        container = open(false);
        container->facebookButtonTouched();
        std::shared_ptr<ORVCompleteSocialNetworkFormViewController> form;
        // form is assigned on every poll, so it stays null if the form never reaches the top. The
        // wait's result is ignored, and callers assert on the returned form.
        advanceUntil([&] {
            form = std::dynamic_pointer_cast<ORVCompleteSocialNetworkFormViewController>(
                navigation->topViewController());
            return form != nullptr;
        });
        testsupport::advance(1);
        return form;
    }

    // Set by open().
    std::shared_ptr<ORVNavigationViewController> navigation;
};

} // namespace

TEST_F(ContainerLayoutTest, StartingAtRegistrationPutsThatPageAndItsTitleFirst) {
    struct Case {
        bool startAtRegister;
        const char* firstTitle;
        const char* secondTitle;
    };
    // The starting page sits in the first container and its title on the first button, which
    // starts selected.
    const Case cases[] = {{false, "sign_in", "sign_up"}, {true, "sign_up", "sign_in"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startAtRegister);
        const auto container = open(c.startAtRegister);
        QWidget* signInPage = container->signInViewController()->view();
        QWidget* registerPage = container->registerViewController()->view();
        QWidget* first = container->firstContainerView();
        QWidget* second = container->secondContainerView();
        EXPECT_TRUE(first->isAncestorOf(c.startAtRegister ? registerPage : signInPage));
        EXPECT_TRUE(second->isAncestorOf(c.startAtRegister ? signInPage : registerPage));
        EXPECT_EQ(container->switchToFirstViewButton()->title(), text(c.firstTitle).toUpper());
        EXPECT_EQ(container->switchToSecondViewButton()->title(), text(c.secondTitle).toUpper());
        EXPECT_TRUE(container->switchToFirstViewButton()->isSelected());
        EXPECT_FALSE(container->switchToSecondViewButton()->isSelected());
        kit::ScrollView* pages = container->scrollView();
        // Offset 0 shows the first page. The second page's frame starts one width to the right,
        // for example at x 375 in a 375-wide scroll view.
        EXPECT_EQ(pages->contentOffset().x(), 0);
        EXPECT_EQ(container->scrollView()->subviewFrame(second).x(), pages->width()) << "side by side";

        // The second button shows the right-hand page; the first brings the left one back.
        container->switchToSecondLayoutTouched(nullptr);
        testsupport::advance(1);
        EXPECT_EQ(pages->contentOffset().x(), pages->width());
        EXPECT_TRUE(container->switchToSecondViewButton()->isSelected());
        // Scrolls to whichever side holds registration: back to 0 when registration was first, or
        // staying at one width when it is second.
        container->changeToRegisterLayout();
        testsupport::advance(1);
        EXPECT_EQ(pages->contentOffset().x(), c.startAtRegister ? 0 : pages->width());
        close();
    }
}

TEST_F(ContainerLayoutTest, TheInformationTextNamesWhatWillBeSavedAndThePagesStartBelowTheToggle) {
    struct Case {
        std::optional<unsigned> tokenKind;
        const char* key;
    };
    // Without a token no information text shows. Kind 0 names a card and kind 1 PayPal.
    const Case cases[] = {{std::nullopt, nullptr},
                          {0u, "create_account_description_card"},
                          {1u, "create_account_description_paypal"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key ? c.key : "no token");
        const auto container = open(true, c.tokenKind);
        kit::Label* label = container->signInOrRegisterInformationLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->isVisibleTo(container->view()), c.key != nullptr);
        if (c.key) {
            EXPECT_EQ(label->text(), text(c.key));
            const QRect labelFrame(label->mapTo(container->view(), QPoint()), label->size());
            const QPoint buttonTop = container->switchToFirstViewButton()->mapTo(container->view(), QPoint());
            EXPECT_GT(buttonTop.y(), labelFrame.bottom()) << "the toggle stands below the text";
        }
        // The toggle bar is taller than 44, and both pages' tables start 16 below it; a 60-high
        // bar, for example, gives 76.
        const int bar = container->segmentedControlView()->height();
        EXPECT_GT(bar, 44);
        EXPECT_EQ(tableTop(*container), bar + 16);
        EXPECT_EQ(container->registerViewController()->tableViewTopConstraint()->constant(), bar + 16);
        close();
    }
}

TEST_F(ContainerLayoutTest, AFocusedFieldHidesTheToggleAndTheCloseItemCollapsesBeforeItCloses) {
    const auto container = open(false);
    const int bar = container->segmentedControlView()->height();
    // Focusing a field hides the toggle. Both buttons fade to 0, the table moves up to the card
    // padding, and swiping between pages stops.
    container->signInViewController()->emailTextField()->becomeFirstResponder();
    testsupport::advance(1);
    ASSERT_TRUE(container->isHidingToggleView());
    EXPECT_EQ(kit::WidgetAlpha::alpha(container->switchToFirstViewButton()), 0);
    EXPECT_EQ(kit::WidgetAlpha::alpha(container->switchToSecondViewButton()), 0);
    EXPECT_EQ(tableTop(*container), ORVAppUtil::cardPaddingForDevice());
    EXPECT_FALSE(container->scrollView()->isScrollEnabled()) << "no swiping to the other page";

    // While the toggle is hidden, the first close touch only restores it.
    container->closeButtonTouched(nullptr);
    testsupport::advance(1);
    EXPECT_EQ(topMost(), navigation) << "the first touch only collapses";
    EXPECT_FALSE(container->isHidingToggleView());
    EXPECT_EQ(kit::WidgetAlpha::alpha(container->switchToFirstViewButton()), 1);
    EXPECT_EQ(tableTop(*container), bar + 16);
    EXPECT_TRUE(container->scrollView()->isScrollEnabled());

    container->closeButtonTouched(nullptr);
    // The second touch dismisses with an animation, so time advances in steps until root is on
    // top.
    ASSERT_TRUE(advanceUntil([&] { return topMost() == root; }));
}

TEST_F(ContainerLayoutTest, AClickOnARegistrationFieldFocusesThatField) {
    // From the menu, and for a card added before there is an account (the information text).
    for (const std::optional<unsigned> tokenKind : {std::optional<unsigned>(), std::optional<unsigned>(0u)}) {
        SCOPED_TRACE(tokenKind.has_value());
        const auto container = open(true, tokenKind);
        const auto page = container->registerViewController();
        QWidget& window = glass::windowOf(*page->emailTextField());
        // A real click at the field, rather than a direct focus call, so it checks what lies on
        // top at that point.
        ASSERT_TRUE(glass::click(*page->emailTextField()));
        testsupport::advance(1);
        glass::type(window, "karin.ek@example.se");
        // A focus gained by clicking hides the toggle just as becomeFirstResponder does.
        ASSERT_TRUE(container->isHidingToggleView());
        kit::TableView* table = page->tableView();
        EXPECT_TRUE(table->visibleContentRect().contains(table->contentRectOf(page->emailTextField())))
            << "the field typed into is in view";
        ASSERT_TRUE(glass::click(*page->passwordTextField())) << "not under the hidden toggle";
        testsupport::advance(1);
        glass::type(window, "karin123");
        // The backspace removes only the password's last character, so keys reach the focused
        // field and the e-mail keeps its text.
        glass::key(window, Qt::Key_Backspace);
        EXPECT_EQ(page->emailTextField()->text(), "karin.ek@example.se");
        EXPECT_EQ(page->passwordTextField()->text(), "karin12");
        close();
    }
}

TEST_F(ContainerLayoutTest, TheSuccessCardCoversAScreenPushedBySocialSignIn) {
    std::shared_ptr<ORVSignInOrRegisterViewController> container;
    const auto form = openSocialForm(container);
    ASSERT_NE(form, nullptr);
    // Saving the form completes the new account, which brings the success card up over the pushed
    // form.
    form->saveButtonTouched(nullptr);
    ASSERT_TRUE(advanceUntil([&] { return container->successContainerView()->isVisible(); }));
    testsupport::advance(1);
    QWidget* host = navigation->view();
    QWidget* card = container->successContainerView();
    // The card's frame equals the navigation view's whole rectangle.
    EXPECT_EQ(card->geometry(), host->rect());
    // Near the top and at the centre, the widget hit is the card or lies inside it.
    for (const QPoint point : {QPoint(host->width() / 2, 20), host->rect().center()}) {
        QWidget* hit = host->childAt(point);
        EXPECT_TRUE(hit == card || card->isAncestorOf(hit)) << "nothing of the form shows above the card";
    }
    ASSERT_TRUE(advanceUntil([&] { return topMost() == root; })) << "the card closes the whole flow";
}

TEST_F(ContainerLayoutTest, TheSocialFormsFieldsStandEdgeToEdgeInTheirBox) {
    std::shared_ptr<ORVSignInOrRegisterViewController> container;
    const auto form = openSocialForm(container);
    ASSERT_NE(form, nullptr);
    // The three fields share one parent box, which is checked for edge-to-edge fields with lines
    // between them.
    formboxtest::expectFieldsEdgeToEdgeWithLines(
        *form->nameTextField()->parentWidget(),
        {form->nameTextField(), form->emailTextField(), form->phoneNumberTextField()});
}

TEST_F(ContainerLayoutTest, TheSuccessCardComesFromTheLayoutAndRisesToItsPlaceInTheMiddle) {
    const auto container = open(false);
    // The dimming view, and the card it holds.
    kit::View* dimming = container->successContainerView();
    kit::View* card = container->successModalView();
    ASSERT_NE(dimming, nullptr);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(dimming->isVisible()) << "hidden until an account is reached";
    EXPECT_TRUE(dimming->isAncestorOf(card));
    // The dimming view is as large as the screen.
    EXPECT_EQ(dimming->size(), QSize(int(ORVAppUtil::screenWidth()), int(ORVAppUtil::screenHeight())));
    EXPECT_EQ(card->cornerRadius(), 5);
    EXPECT_TRUE(card->clipsToBounds());
    const auto* label = card->findChild<kit::Label*>("successLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), text("signed_in"));
    EXPECT_EQ(label->font(), ORVBrandFont::font(&OrvantaLibraryDelegate::standardSemiBoldFontWithSize, 17))
        << "the semibold font at the layout's size";
    EXPECT_NE(card->findChild<kit::ImageView*>("successImageView"), nullptr);

    // showSuccessView places the card below the screen and springs it up. After the spring time
    // plus 0.1 s the card is centred within one pixel.
    container->showSuccessView();
    EXPECT_GE(card->y(), dimming->height()) << "the card starts below the screen";
    testsupport::advance(ORVSignInOrRegisterViewController::SuccessSpringSeconds + 0.1);
    QWidget* host = navigation->view();
    // Once shown, the dimming view is a child of the navigation controller's view, so it covers
    // screens pushed onto it as well.
    EXPECT_EQ(dimming->parentWidget(), host);
    EXPECT_TRUE(dimming->rect().contains(card->geometry()));
    EXPECT_NEAR(card->geometry().center().x(), host->width() / 2, 1);
    EXPECT_NEAR(card->geometry().center().y(), host->height() / 2, 1);
}

TEST_F(ContainerLayoutTest, TheRegistrationsContinueButtonComesWithTheFullForm) {
    // Compact, the page offers the social buttons and the e-mail; the first focus brings the
    // other fields and the button, which stays in view once the keyboard is down.
    const auto container = open(true, 0u);
    const auto page = container->registerViewController();
    kit::TableView* table = page->tableView();
    // At first the continue button is not shown in the table.
    EXPECT_FALSE(page->btnAdd()->isVisibleTo(table));
    // One focus and release is enough to bring the full form, and the button stays once the
    // keyboard is down.
    page->emailTextField()->becomeFirstResponder();
    testsupport::advance(1);
    page->emailTextField()->resignFirstResponder();
    testsupport::advance(1);
    ASSERT_TRUE(page->btnAdd()->isVisibleTo(table));
    // The button's rectangle, in the table's coordinates, must lie wholly inside the table.
    const QRect button(page->btnAdd()->mapTo(table, QPoint(0, 0)), page->btnAdd()->size());
    EXPECT_TRUE(table->rect().contains(button)) << "the whole button in view";
    close();
}

TEST_F(ContainerLayoutTest, AFilledRegistrationShowsItsFirstFieldWholeOnceTheKeyboardIsDown) {
    // The passenger moves on to the number and then puts the keyboard down; or lets the e-mail
    // field go at once, while the form is still growing around it.
    for (const bool movesOn : {true, false}) {
        // Runs both the move-on path and the release-at-once path.
        SCOPED_TRACE(movesOn);
        const auto container = open(true);
        const auto page = container->registerViewController();
        page->emailTextField()->becomeFirstResponder();
        type(*page->emailTextField(), "karin.ek@example.se");
        if (movesOn) {
            testsupport::advance(1);
            page->phoneTextField()->becomeFirstResponder();
            testsupport::advance(1);
            page->phoneTextField()->resignFirstResponder();
        } else {
            page->emailTextField()->resignFirstResponder();
        }
        testsupport::advance(1);
        kit::TableView* table = page->tableView();
        QWidget* email = page->emailTextField();
        // A y of 0 or more in the table's coordinates means the field's top edge is not above the
        // card.
        EXPECT_GE(email->mapTo(table, QPoint(0, 0)).y(), 0)
            << "the first field is not cut by the top of the card";
        // An offset at or above minus the top inset means the form is scrolled back to its top; an
        // inset of 16, for example, needs an offset of -16 or less.
        EXPECT_LE(table->contentOffset().y(), -table->contentInset().top()) << "the form is back at its top";
        close();
    }
}
