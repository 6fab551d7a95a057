// The social buttons' cell by screen height and configuration, and the agreement link's title.
#include "account/signin/SignInTesting.h"

#include "account/ORVAlreadyHaveAnAccountButton.h"
#include "account/ORVFaceBookAndGoogleButtonCell.h"
#include "account/ORVUserAgreementButton.h"
#include "account/ORVUserAgreementButtonOnWhiteBackground.h"
#include "core/ORVClientConfigManager.h"

#include "kit/foundation/Bundle.h"

namespace {

// Writes both provider flags into the shared client config. A cell built afterwards shows or hides
// its buttons by these flags.
class SocialButtonsTest : public SignInTest {
protected:
    static void setSocial(bool facebook, bool google) {
        ORVClientConfigManager::sharedManager().updateClientConfigManagerWithJsonDictionary(
            {{"FacebookSignInEnabled", facebook}, {"GoogleSignInEnabled", google}});
    }
};

// Each case builds one cell, on one phone profile and in one style, and checks it against the
// layout's base height: 200 for register style and 160 for sign-in style.
TEST_F(SocialButtonsTest, TheCellFollowsTheScreenHeight) {
    struct Case {
        const char* profile;
        bool registerStyle;
        int heightChange; // against the layout's height
        int topSpace;     // -1: the layout's own
        int buttonHeight;
    } cases[] = {
        {"320x480", true, -12, -1, 50}, {"320x568", true, 0, -1, 44},  {"375x667", true, 8, 24, 44},
        {"414x736", true, 8, 24, 44},   {"320x480", false, 0, -1, 50}, {"320x568", false, 0, -1, 44},
        {"375x667", false, 0, 16, 44},  {"414x736", false, 0, 16, 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + (c.registerStyle ? " register" : " sign-in"));
        // The profile is set before the cell is made, so each case sees the metrics of its own
        // profile. SignInTest's destructor resets the profile to 375x667 afterwards.
        kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(QString::fromLatin1(c.profile)));
        std::unique_ptr<ORVFaceBookAndGoogleButtonCell> cell(
            c.registerStyle ? ORVFaceBookAndGoogleButtonCell::faceBookAndGoogleButtonCellWithRegisterStyle()
                            : ORVFaceBookAndGoogleButtonCell::faceBookAndGoogleButtonCellWithSignInStyle());
        ASSERT_NE(cell, nullptr);
        // Worked example: "320x480" in register style expects 200 − 12 = 188, and "375x667" in
        // sign-in style expects 160 + 0 = 160.
        const int layoutHeight = c.registerStyle ? 200 : 160;
        EXPECT_EQ(cell->cellHeight(), layoutHeight + c.heightChange);
        ORVFacebookAndGoogleButtonView* block = cell->facebookAndGoogleButtonView();
        EXPECT_EQ(block->width(), kit::DeviceProfile::current().width);
        // A topSpace of -1 expects the default constant 8. So "320x568" expects 8, and "375x667"
        // in register style expects 24.
        EXPECT_EQ(block->spaceBetweenTopAndTitleLabelConstraint()->constant(),
                  c.topSpace < 0 ? 8 : c.topSpace);
        EXPECT_EQ(block->facebookButtonHeightConstraint()->constant(), c.buttonHeight);
        // Both buttons are pills as high as the Facebook button's height.
        EXPECT_EQ(block->facebookButton()->cornerRadius(), c.buttonHeight / 2.0);
        EXPECT_EQ(block->googleButton()->cornerRadius(), c.buttonHeight / 2.0);
        // The label above the buttons reads the "register_with" text in register style and the
        // "or_with" text in sign-in style.
        EXPECT_EQ(block->aboveButtonsLabel()->text(),
                  ORVAccountTexts::text(c.registerStyle ? "register_with" : "or_with"));
    }
}

// For each flag pair, a fresh register-style cell hides exactly the buttons whose sign-in is off.
TEST_F(SocialButtonsTest, EachButtonShowsOnlyWhenItsSignInIsOn) {
    struct Case {
        bool facebook;
        bool google;
    } cases[] = {{true, true}, {true, false}, {false, true}};
    for (const Case& c : cases) {
        setSocial(c.facebook, c.google);
        std::unique_ptr<ORVFaceBookAndGoogleButtonCell> cell(
            ORVFaceBookAndGoogleButtonCell::faceBookAndGoogleButtonCellWithRegisterStyle());
        EXPECT_EQ(cell->facebookAndGoogleButtonView()->facebookButton()->isHidden(), !c.facebook);
        EXPECT_EQ(cell->facebookAndGoogleButtonView()->googleButton()->isHidden(), !c.google);
    }
}

// Each target is bound with a QObject context that lives for the whole test. Google is emitted
// first and Facebook second. Getting the list in that order shows that each touch ran only its own
// target, and only once.
TEST_F(SocialButtonsTest, TouchesReachTheTargets) {
    std::unique_ptr<ORVFaceBookAndGoogleButtonCell> cell(
        ORVFaceBookAndGoogleButtonCell::faceBookAndGoogleButtonCellWithSignInStyle());
    QObject context;
    QStringList touched;
    cell->setFacebookButtonTarget(&context, [&](QObject*) { touched << "facebook"; });
    cell->setGoogleButtonTarget(&context, [&](QObject*) { touched << "google"; });
    Q_EMIT cell->facebookAndGoogleButtonView()->googleButton()->touchUpInside({});
    Q_EMIT cell->facebookAndGoogleButtonView()->facebookButton()->touchUpInside({});
    EXPECT_EQ(touched, (QStringList{"google", "facebook"}));
}

// The expected title is the "legal_read" text filled with the bundle's "CompanyName" string, or
// with the key itself when the bundle gives an empty string. A space and the "user_agreement" text
// follow. Both button kinds must show this same title.
TEST_F(SocialButtonsTest, TheAgreementTitleNamesTheCompanyAndTheTerms) {
    ORVUserAgreementButton button;
    button.setup();
    ORVUserAgreementButtonOnWhiteBackground onWhite;
    onWhite.setup();
    const QString company = kit::Bundle::mainBundle().localizedString("CompanyName");
    const QString expected =
        ORVAccountTexts::filled(ORVAccountTexts::text("legal_read"),
                                {company.isEmpty() ? QStringLiteral("CompanyName") : company}) +
        " " + ORVAccountTexts::text("user_agreement");
    EXPECT_EQ(button.attributedTitle(kit::Control::Normal).string(), expected);
    EXPECT_EQ(onWhite.attributedTitle(kit::Control::Normal).string(), expected);
    // Because the agreement text is not empty, the comparison above cannot pass with only the
    // filled sentence and a trailing space.
    EXPECT_FALSE(ORVAccountTexts::text("user_agreement").isEmpty());
}

// An unknown application-text key comes back as the key itself.
TEST_F(SocialButtonsTest, AMissingApplicationTextShowsItsKey) {
    EXPECT_EQ(ORVAccountTexts::applicationText("NoSuchApplicationText"), "NoSuchApplicationText");
}

TEST_F(SocialButtonsTest, TheAlreadyHaveAnAccountButtonInvitesToSignIn) {
    ORVAlreadyHaveAnAccountButton button;
    // awakeFromNib sets the button up before its texts are read. The coloured part is the
    // "sign_in" text, and it also ends the title.
    button.awakeFromNib();
    EXPECT_EQ(button.coloredText(), ORVAccountTexts::text("sign_in"));
    EXPECT_TRUE(
        button.attributedTitle(kit::Control::Normal).string().endsWith(ORVAccountTexts::text("sign_in")));
}

} // namespace
