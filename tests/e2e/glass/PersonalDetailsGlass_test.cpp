// The personal details at the glass: a passenger signs in, opens the personal details from the
// menu, changes the mobile number and saves. The stand-in's request log tells which names went
// back: those the service gave, as it gave them, unless the passenger edited the name field. On
// every phone, SAVE is in sight above the keyboard while any of the fields is typed in.
#include "account/ORVCountryCodeParsingPhoneField.h"
#include "account/ORVEditUserViewController.h"
#include "account/ORVEmailTextField.h"
#include "account/ORVPasswordTextField.h"
#include "account/ORVSignInOrRegisterViewController.h"
#include "account/ORVSignInViewController.h"
#include "core/ORVLocationManager.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "shell/ORVAppDelegate.h"
#include "shell/ORVMenuViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/ORVRootViewController.h"
#include "shell/guide/ORVSwipeGuideViewController.h"
#include "support/FakePositionSource.h"
#include "support/Glass.h"
#include "support/GlassRoad.h"
#include "support/Shots.h"
#include "support/TestSupport.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/buttons/ORVBlackTransparentButton.h"
#include "ui/table/ORVTableView.h"
#include "ui/text/ORVTextField.h"

#include "kit/foundation/SharedRegistry.h"
#include "kit/services/location/LocationManager.h"
#include "kit/ui/BarButtonView.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/Window.h"
#include "kit/ui/text/Keyboard.h"

#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

using testsupport::advance;

const QString kEmail = QStringLiteral("eva@example.se");
const QString kPassword = QStringLiteral("resa1234");

/// The names the service holds, what the passenger types after the name (nothing: the field is
/// left alone) and the names the save sends.
struct NameCase {
    const char *first, *last, *typed, *sentFirst, *sentLast;
};

void PrintTo(const NameCase& c, std::ostream* out) {
    *out << '[' << c.first << "][" << c.last << "]+[" << c.typed << ']';
}

class PersonalDetailsRoad : public testsupport::GlassRoad {
protected:
    /// Launches the application for a passenger whose account holds `first` and `last`, and
    /// closes the first launch's guide.
    void start(const QString& first, const QString& last) {
        sim::UserAccount eva;
        eva.email = kEmail;
        eva.password = kPassword;
        eva.firstName = first;
        eva.lastName = last;
        eva.mobilePhoneNumber = QStringLiteral("+46701234567");
        service.users().addAccount(eva);
        kit::SharedRegistry::instance().replace<ORVLocationManager>(std::make_unique<ORVLocationManager>(
            std::make_unique<kit::LocationManager>(std::make_unique<testsupport::FakePositionSource>())));
        ASSERT_NO_FATAL_FAILURE(launch());
        window = ORVAppDelegate::sharedAppDelegate()->window();
        ASSERT_NE(window, nullptr);
        const auto guide =
            std::dynamic_pointer_cast<ORVSwipeGuideViewController>(root->presentedViewController());
        ASSERT_NE(guide, nullptr);
        ASSERT_TRUE(glass::click(*guide->closeGuide()));
        advance(1);
        ASSERT_EQ(root->presentedViewController(), nullptr);
    }

    /// The menu's sign-in, with the account's e-mail and password.
    void signIn() { ASSERT_NO_FATAL_FAILURE(signInFromTheMenu(kEmail, kPassword)); }

    /// A click on the details' SAVE, drawn where it is; the update of the account it sent, if any.
    std::optional<sim::Request> saveAndTakeTheUpdate(const ORVEditUserViewController& details) {
        service.clearRequests();
        EXPECT_TRUE(glass::click(*details.saveButton()));
        EXPECT_TRUE(testsupport::clientIdle());
        advance(1);
        const qint64 id = ORVUserManager::sharedManager().currentUser()->userId().value_or(0);
        return service.lastRequest("PUT", QStringLiteral("user/%1").arg(id));
    }
};

class PersonalDetailsGlass : public PersonalDetailsRoad, public testing::WithParamInterface<NameCase> {};

TEST_P(PersonalDetailsGlass, ASaveOfANewNumberSendsTheNamesAsTheServiceGaveThemUnlessEdited) {
    const NameCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(QString::fromUtf8(c.first), QString::fromUtf8(c.last)));
    ASSERT_NO_FATAL_FAILURE(signIn());
    const auto details = openPersonalDetails();
    ASSERT_NE(details, nullptr);

    if (*c.typed) {
        ASSERT_TRUE(glass::click(*details->nameTextField()));
        advance(1);
        glass::key(*window, Qt::Key_End);
        glass::type(*window, QString::fromUtf8(c.typed));
        advance(1);
    }
    // The number typed anew: the old one selected whole and typed over.
    ASSERT_TRUE(glass::click(*details->phoneNumberTextField()));
    advance(1);
    glass::key(*window, Qt::Key_A, Qt::ControlModifier);
    glass::type(*window, QStringLiteral("0701112233"));
    advance(1);
    ASSERT_TRUE(details->saveButton()->isEnabled());
    const auto update = saveAndTakeTheUpdate(*details);
    ASSERT_TRUE(update.has_value());
    const QJsonObject body = update->jsonObject();
    EXPECT_EQ(body.value("FirstName").toString(), QString::fromUtf8(c.sentFirst));
    EXPECT_EQ(body.value("LastName").toString(), QString::fromUtf8(c.sentLast));
    EXPECT_EQ(body.value("MobilePhoneNumber").toString(), "+46701112233");
}

INSTANTIATE_TEST_SUITE_P(Names, PersonalDetailsGlass,
                         testing::Values(NameCase{"Eva", "van Dijk", "", "Eva", "van Dijk"},
                                         NameCase{"Eva", "", "", "Eva", ""},
                                         NameCase{" Eva  Maria", "Lind ", "", " Eva  Maria", "Lind "},
                                         NameCase{"Eva", "van Dijk", " Berg", "Eva van Dijk", "Berg"}));

/// A field of the personal details, what the passenger types over its text, and the entry of
/// the update that carries it.
struct FieldCase {
    const char* name;
    kit::TextField* (*field)(const ORVEditUserViewController&);
    const char *typed, *entry, *sent;
};

void PrintTo(const FieldCase& c, std::ostream* out) {
    *out << c.name;
}

const FieldCase kFields[] = {
    {"name", [](const ORVEditUserViewController& s) -> kit::TextField* { return s.nameTextField(); },
     "Anna Berg", "FirstName", "Anna"},
    {"email", [](const ORVEditUserViewController& s) -> kit::TextField* { return s.emailTextField(); },
     "anna.berg@example.se", "Email", "anna.berg@example.se"},
    {"number", [](const ORVEditUserViewController& s) -> kit::TextField* { return s.phoneNumberTextField(); },
     "0701112233", "MobilePhoneNumber", "+46701112233"},
    {"password", [](const ORVEditUserViewController& s) -> kit::TextField* { return s.passwordTextField(); },
     "resa5678", "Password", "resa5678"},
};

/// The personal details on the phone and with the field the parameter names.
class PersonalDetailsOnPhones : public PersonalDetailsRoad,
                                public testing::WithParamInterface<std::tuple<const char*, FieldCase>> {
protected:
    testsupport::ProfileScope profile{std::get<0>(GetParam())};
};

TEST_P(PersonalDetailsOnPhones, SaveIsInSightAboveTheKeyboardWhileAFieldIsTypedInAndSavesTheChange) {
    const FieldCase& c = std::get<1>(GetParam());
    ASSERT_NO_FATAL_FAILURE(start(QStringLiteral("Eva"), QStringLiteral("Lind")));
    ASSERT_NO_FATAL_FAILURE(signIn());
    const auto details = openPersonalDetails();
    ASSERT_NE(details, nullptr);
    const kit::TextField& field = *c.field(*details);
    const kit::NavigationBar& bar = navigation->navigationBar();

    ASSERT_TRUE(glass::click(field));
    advance(1);
    glass::key(*window, Qt::Key_A, Qt::ControlModifier);
    glass::type(*window, QString::fromUtf8(c.typed));
    advance(1);
    ASSERT_EQ(field.text(), QString::fromUtf8(c.typed)) << "the keys land in the field clicked";
    ASSERT_TRUE(kit::Keyboard::sharedKeyboard().isVisible());
    EXPECT_TRUE(inSight(field, bar)) << "the field being typed in";
    ASSERT_TRUE(inSight(*details->saveButton(), bar)) << "SAVE, with the keyboard up";

    const auto update = saveAndTakeTheUpdate(*details);
    ASSERT_TRUE(update.has_value()) << "the change is sent";
    EXPECT_EQ(update->jsonObject().value(QLatin1String(c.entry)).toString(), QString::fromUtf8(c.sent));
    EXPECT_NE(navigation->topViewController(), details) << "the saved details close";
}

INSTANTIATE_TEST_SUITE_P(Phones, PersonalDetailsOnPhones,
                         testing::Combine(testing::Values("320x480", "320x568", "375x667", "414x736"),
                                          testing::ValuesIn(kFields)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

} // namespace
