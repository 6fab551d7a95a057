// Every form whose button keeps the passenger company above the keyboard, at the glass on every
// phone: each field is clicked where it is drawn and typed into, one after the other, and the
// form's button is in sight with nothing over it while the keyboard is up; the field the
// passenger reaches next is never under it. The passenger then scrolls the form with the wheel
// and a finger while a field edits, and the button stays in sight; clicked where it is drawn, it
// sends the form. The card form's expiry, which a number shorter than its brand's longest leaves
// for the passenger to click, takes the click where it is drawn.
#include "account/ORVCompleteSocialNetworkEmailCollisionViewController.h"
#include "account/ORVCompleteSocialNetworkFormViewController.h"
#include "account/ORVCountryCodeParsingPhoneField.h"
#include "account/ORVCreateUserViewController.h"
#include "account/ORVEditUserViewController.h"
#include "account/ORVEmailTextField.h"
#include "account/ORVFacebookButton.h"
#include "account/ORVMyProfileDataSource.h"
#include "account/ORVMyProfileViewController.h"
#include "account/ORVPasswordTextField.h"
#include "account/ORVSignInOrRegisterViewController.h"
#include "account/ORVSignInViewController.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "orders/ORVFeedbackViewController.h"
#include "payments/ORVCVVTextField.h"
#include "payments/ORVCardNumberTextField.h"
#include "payments/ORVCrudCreditCardViewController.h"
#include "payments/ORVCrudPaymentMethodViewController.h"
#include "payments/ORVExpiryDateTextField.h"
#include "payments/ORVLoyaltyCardViewController.h"
#include "payments/ORVPaymentSettingsViewController.h"
#include "shell/ORVMenuViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/ORVRootViewController.h"
#include "sim/SocialLogin.h"
#include "support/Glass.h"
#include "support/GlassRoad.h"
#include "support/Shots.h"
#include "support/TestSupport.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/buttons/ORVButtonWithUnderline.h"
#include "ui/table/ORVTableView.h"
#include "ui/text/ORVTextViewBoxed.h"

#include "kit/services/social/FacebookLogin.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/scroll/KeyboardCompanionDock.h"
#include "kit/ui/scroll/ScrollView.h"
#include "kit/ui/table/IndexPath.h"
#include "kit/ui/table/TableViewCell.h"
#include "kit/ui/text/Keyboard.h"
#include "kit/ui/text/TextField.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::advance;
using testsupport::settle;

const QString kEmail = QStringLiteral("eva.lind@example.se");
const QString kPassword = QStringLiteral("resa1234");

/// The forms with a keyboard companion.
enum class Form {
    SignUp,
    SignIn,
    PersonalDetails,
    AddCard,
    DiscountCode,
    Rating,
    CompleteDetails,
    EmailCollision,
    EditCard
};

struct FormCase {
    const char* name;
    Form form;
};

void PrintTo(const FormCase& c, std::ostream* out) {
    *out << c.name;
}

/// A field of an open form and what the passenger types into it.
struct Field {
    QWidget* widget;
    QString text;
};

/// A form opened at the glass: its fields in the passenger's order, its button, the scroll view
/// that holds them, the navigation bar above it, and what tells that the button's click was
/// taken once the requests it made have come back.
struct OpenForm {
    std::vector<Field> fields;
    const QWidget* button = nullptr;
    const kit::ScrollView* form = nullptr;
    const QWidget* bar = nullptr;
    std::function<bool()> taken;
};

std::string nameOf(const QWidget& widget) {
    return widget.objectName().isEmpty() ? widget.metaObject()->className()
                                         : widget.objectName().toStdString();
}

/// The roads to the forms with a keyboard companion, on the phone the parameter names.
class KeyboardCompanionRoad : public testsupport::GlassRoad {
protected:
    explicit KeyboardCompanionRoad(const char* phone) : profile(phone) {}

    /// Eva's account, which the forms of a signed-in passenger are opened with.
    void addEva() {
        sim::UserAccount eva;
        eva.email = kEmail;
        eva.password = kPassword;
        eva.firstName = QStringLiteral("Eva");
        eva.lastName = QStringLiteral("Lind");
        eva.mobilePhoneNumber = QStringLiteral("+46701234567");
        service.users().addAccount(eva);
    }

    void startSignedIn() {
        addEva();
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(signInFromTheMenu(kEmail, kPassword));
    }

    static const QWidget* barOf(const kit::ViewController& screen) {
        const auto stack = screen.navigationController();
        return stack ? &stack->navigationBar() : nullptr;
    }

    /// Walks to `form` as a passenger does and tells what it holds.
    OpenForm open(Form form) {
        OpenForm opened;
        switch (form) {
        case Form::SignUp:
            EXPECT_NO_FATAL_FAILURE(openSignUp(opened));
            break;
        case Form::SignIn:
            EXPECT_NO_FATAL_FAILURE(openSignIn(opened));
            break;
        case Form::PersonalDetails:
            EXPECT_NO_FATAL_FAILURE(openDetails(opened));
            break;
        case Form::AddCard:
            EXPECT_NO_FATAL_FAILURE(openAddCard(opened, QStringLiteral("4222222222222")));
            break;
        case Form::DiscountCode:
            EXPECT_NO_FATAL_FAILURE(openDiscountCode(opened));
            break;
        case Form::Rating:
            EXPECT_NO_FATAL_FAILURE(openRating(opened));
            break;
        case Form::CompleteDetails:
            EXPECT_NO_FATAL_FAILURE(openCompleteDetails(opened));
            break;
        case Form::EmailCollision:
            EXPECT_NO_FATAL_FAILURE(openEmailCollision(opened));
            break;
        case Form::EditCard:
            EXPECT_NO_FATAL_FAILURE(openEditCard(opened));
            break;
        }
        return opened;
    }

    void openSignUp(OpenForm& opened) {
        ASSERT_NO_FATAL_FAILURE(start());
        const auto account = openSignInOrRegister();
        ASSERT_NE(account, nullptr);
        ASSERT_TRUE(glass::click(*account->switchToSecondViewButton()));
        advance(1);
        const auto page = account->registerViewController();
        ASSERT_NE(page, nullptr);
        opened = {{{page->emailTextField(), QStringLiteral("anna.svensson@example.se")},
                   {page->passwordTextField(), kPassword},
                   {page->nameTextField(), QStringLiteral("Anna Svensson")},
                   {page->phoneTextField(), QStringLiteral("0701112233")}},
                  page->btnAdd(),
                  page->tableView(),
                  barOf(*account),
                  [] { return !ORVUserManager::sharedManager().currentUser()->isAnonymous(); }};
    }

    void openSignIn(OpenForm& opened) {
        addEva();
        ASSERT_NO_FATAL_FAILURE(start());
        const auto account = openSignInOrRegister();
        ASSERT_NE(account, nullptr);
        const auto page = account->signInViewController();
        ASSERT_NE(page, nullptr);
        opened = {{{page->emailTextField(), kEmail}, {page->passwordTextField(), kPassword}},
                  page->signInButton(),
                  page->tableView(),
                  barOf(*account),
                  [] { return ORVUserManager::sharedManager().isLoggedIn(); }};
    }

    void openDetails(OpenForm& opened) {
        ASSERT_NO_FATAL_FAILURE(startSignedIn());
        const auto details = openPersonalDetails();
        ASSERT_NE(details, nullptr);
        service.clearRequests();
        const qint64 id = ORVUserManager::sharedManager().currentUser()->userId().value_or(0);
        opened = {
            {{details->nameTextField(), QStringLiteral("Anna Berg")},
             {details->emailTextField(), QStringLiteral("anna.berg@example.se")},
             {details->phoneNumberTextField(), QStringLiteral("0701112233")},
             {details->passwordTextField(), QStringLiteral("resa5678")}},
            details->saveButton(),
            details->tableView(),
            &navigation->navigationBar(),
            [this, id] { return service.lastRequest("PUT", QStringLiteral("user/%1").arg(id)).has_value(); }};
    }

    /// For a signed-in passenger: the profile's payment row and the settings it opens, or none.
    std::shared_ptr<ORVPaymentSettingsViewController> openPaymentSettings() {
        const auto profile = openProfile();
        if (!profile) {
            ADD_FAILURE() << "no profile";
            return nullptr;
        }
        kit::TableViewCell* payment =
            profile->tableView()->cellForRow(kit::IndexPath::forRow(ORVMyProfileDataSource::Payment, 0));
        if (!payment || !glass::click(*payment)) {
            ADD_FAILURE() << "no payment row";
            return nullptr;
        }
        settle();
        return top<ORVPaymentSettingsViewController>();
    }

    /// The add-card form from the payment settings, with `number` to type as the card's.
    void openAddCard(OpenForm& opened, const QString& number) {
        ASSERT_NO_FATAL_FAILURE(startSignedIn());
        const auto settings = openPaymentSettings();
        ASSERT_NE(settings, nullptr);
        ASSERT_TRUE(glass::click(*settings->addCardOrPayPalButton()));
        advance(2);
        const auto card = presentedInStackBy<ORVCrudCreditCardViewController>(*settings);
        ASSERT_NE(card, nullptr);
        service.clearRequests();
        opened = {{{card->cardNumberField(), number},
                   {card->cardExpiryField(), QStringLiteral("1230")},
                   {card->cardCvvField(), QStringLiteral("123")}},
                  card->btnAdd(),
                  card->tableView(),
                  barOf(*card),
                  [this] { return !service.requests("POST", "paymentmethod").isEmpty(); }};
    }

    void openDiscountCode(OpenForm& opened) {
        ASSERT_NO_FATAL_FAILURE(startSignedIn());
        ASSERT_NO_FATAL_FAILURE(openMenu());
        // The menu's small entries: the first is the discount card.
        kit::TableViewCell* entry =
            root->menuViewController()->tableView()->cellForRow(kit::IndexPath::forRow(0, 1));
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(glass::click(*entry));
        ASSERT_NO_FATAL_FAILURE(settle());
        const auto loyalty = presentedInStackBy<ORVLoyaltyCardViewController>(*root);
        ASSERT_NE(loyalty, nullptr);
        auto* code = loyalty->tableView()->findChild<kit::TextField*>();
        ASSERT_NE(code, nullptr);
        service.clearRequests();
        opened = {{{code, QStringLiteral("VALLBY10")}},
                  loyalty->enterCodeButton(),
                  loyalty->tableView(),
                  barOf(*loyalty),
                  [this] { return !service.requests("PUT", "discount").isEmpty(); }};
    }

    void openRating(OpenForm& opened) {
        ASSERT_NO_FATAL_FAILURE(bookACar());
        const auto rating = openTheRatingOfTheEndedTrip();
        ASSERT_NE(rating, nullptr);
        ASSERT_TRUE(giveTheFirstCategoryFive(*rating));
        service.clearRequests();
        opened = {{{rating->comment(), QStringLiteral("A calm and careful driver.")}},
                  rating->submitButton(),
                  rating->tableView(),
                  barOf(*rating),
                  [this] { return service.lastRequest("POST", "feedback").has_value(); }};
    }

    /// The sign-in page's Facebook button, and the identity `choice` picked on the provider's
    /// sheet: the screen the social sign-in pushes, or none.
    template <class Screen> std::shared_ptr<Screen> signInWithFacebook(kit::SocialSignInChoice choice) {
        const auto account = openSignInOrRegister();
        if (!account) {
            ADD_FAILURE() << "no sign-in";
            return nullptr;
        }
        const auto page = account->signInViewController();
        auto* facebook = page ? page->view()->findChild<ORVFacebookButton*>() : nullptr;
        if (!facebook || !glass::click(*facebook)) {
            ADD_FAILURE() << "no Facebook button";
            return nullptr;
        }
        advance(1);
        kit::SocialSignInSheet* sheet = kit::FacebookLogin::sharedInstance().openSheet();
        auto* pick = sheet ? sheet->view()->findChild<kit::Button*>(
                                 QStringLiteral("choice%1").arg(static_cast<int>(choice)))
                           : nullptr;
        if (!pick || !glass::click(*pick)) {
            ADD_FAILURE() << "no identity to pick";
            return nullptr;
        }
        std::shared_ptr<Screen> pushed;
        testsupport::waitFor([&] {
            advance(0.05);
            pushed = std::dynamic_pointer_cast<Screen>(account->navigationController()->topViewController());
            return pushed != nullptr;
        });
        advance(1);
        return pushed;
    }

    void openCompleteDetails(OpenForm& opened) {
        ASSERT_NO_FATAL_FAILURE(start());
        const auto form = signInWithFacebook<ORVCompleteSocialNetworkFormViewController>(
            kit::SocialSignInChoice::NewPassenger);
        ASSERT_NE(form, nullptr);
        opened = {{{form->nameTextField(), QStringLiteral("Nils Berg")},
                   {form->emailTextField(), QStringLiteral("nils.berg@example.se")},
                   {form->phoneNumberTextField(), QStringLiteral("0701112244")}},
                  form->saveButton(),
                  form->tableView(),
                  barOf(*form),
                  [this] { return service.lastRequest("POST", "socialconnect").has_value(); }};
    }

    void openEmailCollision(OpenForm& opened) {
        ASSERT_NO_FATAL_FAILURE(start());
        const auto collision = signInWithFacebook<ORVCompleteSocialNetworkEmailCollisionViewController>(
            kit::SocialSignInChoice::TakenEmail);
        ASSERT_NE(collision, nullptr);
        opened = {{{collision->passwordTextField(), sim::SocialLogin::DemoPassword}},
                  collision->signInButton(),
                  collision->tableView(),
                  barOf(*collision),
                  [this] { return service.lastRequest("POST", "socialconnect").has_value(); }};
    }

    /// The editor of Eva's stored card, from the payment settings.
    void openEditCard(OpenForm& opened) {
        sim::UserAccount eva;
        eva.email = kEmail;
        eva.password = kPassword;
        eva.firstName = QStringLiteral("Eva");
        eva.lastName = QStringLiteral("Lind");
        eva.mobilePhoneNumber = QStringLiteral("+46701234567");
        eva.paymentList = QJsonArray{QJsonObject{{"Id", 7301},
                                                 {"Type", "external"},
                                                 {"Brand", "Visa"},
                                                 {"LastFour", "4242"},
                                                 {"Label", "Travel card"}}};
        service.users().addAccount(eva);
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(signInFromTheMenu(kEmail, kPassword));
        const auto settings = openPaymentSettings();
        ASSERT_NE(settings, nullptr);
        kit::TableViewCell* card =
            testsupport::rowReading(*settings->tableView(), QStringLiteral("Travel card"));
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(glass::click(*card));
        advance(2);
        const auto editor = presentedInStackBy<ORVCrudPaymentMethodViewController>(*settings);
        ASSERT_NE(editor, nullptr);
        service.clearRequests();
        opened = {{{editor->cardNameTextField(), QStringLiteral("Weekend card")}},
                  editor->btnUpdate(),
                  editor->tableView(),
                  barOf(*editor),
                  [this] { return service.lastRequest("PUT", "paymentmethod").has_value(); }};
    }

    static bool keyboardUp() { return kit::Keyboard::sharedKeyboard().isVisible(); }

    /// Where `widget` is drawn in the window.
    QRect drawnAt(const QWidget& widget) const { return {widget.mapTo(window, QPoint(0, 0)), widget.size()}; }

    /// Where the passenger puts the wheel or a finger to scroll the form: just below the top of
    /// the part of it seen below the bar.
    QPoint overTheForm(const OpenForm& opened) const {
        const QRect seen = glass::visiblePart(*opened.form);
        const int barBottom = opened.bar->mapTo(window, QPoint(0, opened.bar->height())).y();
        return {seen.center().x(), std::max(seen.top(), barBottom) + 24};
    }

    /// Turns the wheel over the form towards `widget` until it is in sight.
    bool wheelIntoSight(const OpenForm& opened, const QWidget& widget) {
        for (int turn = 0; turn < 12 && !inSight(widget, *opened.bar); ++turn) {
            const int middle = glass::whereDrawn(widget).y();
            const int barBottom = opened.bar->mapTo(window, QPoint(0, opened.bar->height())).y();
            glass::wheel(*window, overTheForm(opened), middle < barBottom + 40 ? 1 : -1);
            advance(1);
        }
        return inSight(widget, *opened.bar);
    }

    /// Lets the form glide on after a drag until it rests (a click on a gliding form only stops it).
    static void comeToRest(const OpenForm& opened) {
        for (int step = 0; step < 40 && (step < 4 || opened.form->isDecelerating()); ++step) {
            advance(0.25);
        }
    }

    /// Every field of the form clicked where it is drawn and typed into, in the passenger's
    /// order: the last one edits.
    void fillIn(const OpenForm& opened) {
        for (const auto& [field, text] : opened.fields) {
            SCOPED_TRACE(nameOf(*field));
            if (!field->hasFocus()) {
                ASSERT_TRUE(wheelIntoSight(opened, *field));
                ASSERT_TRUE(glass::click(*field));
                advance(1);
            }
            glass::key(*window, Qt::Key_A, Qt::ControlModifier);
            glass::type(*window, text);
            advance(1);
        }
    }

    /// The button stands on the keyboard: it has left its place in the form for the form's
    /// scroll view itself, over the content.
    static bool standsOnTheKeyboard(const OpenForm& opened) {
        return opened.button->parentWidget() == opened.form;
    }

    /// Nothing of the form's content is seen below the top of the button standing on the keyboard
    /// (beside it, or between it and the keyboard), nor over the keyboard's top edge: a press
    /// anywhere there lands on the button, the keyboard or the screen behind the form.
    testing::AssertionResult nothingOfTheFormOverTheKeyboard(const OpenForm& opened) const {
        if (!keyboardUp()) {
            return testing::AssertionSuccess();
        }
        const int keyboardTop = kit::Keyboard::sharedKeyboard().frame().top();
        const int from = standsOnTheKeyboard(opened) ? drawnAt(*opened.button).top() : keyboardTop;
        // Down to the keyboard's top edge: below it, the keyboard is all a press finds.
        for (int y = from; y < keyboardTop + 4; y += 2) {
            for (int x = 0; x < window->width(); x += 4) {
                const QWidget* there = glass::widgetAt(*window, QPoint(x, y));
                if (there && opened.form->isAncestorOf(there) && there != opened.button &&
                    !opened.button->isAncestorOf(there)) {
                    return testing::AssertionFailure()
                           << nameOf(*there) << " of the form is seen at (" << x << ", " << y << "), below "
                           << from << " (the keyboard's top is " << keyboardTop << ")";
                }
            }
        }
        // Nor is it drawn behind the button's rounded corners: a corner's outermost pixel is the
        // colour of the strip beside the button, which shows the screen behind the form (a
        // gradient: nearly the same colour).
        if (standsOnTheKeyboard(opened)) {
            const QRect button = drawnAt(*opened.button);
            const QImage drawn = window->grab();
            const auto colourAt = [&](QPoint at) {
                return drawn.pixelColor((QPointF(at) * drawn.devicePixelRatio()).toPoint());
            };
            const bool roomOnTheLeft = button.left() >= 2;
            const QPoint corner = roomOnTheLeft ? button.topLeft() : button.topRight();
            const QColor behind = colourAt(corner);
            const QColor beside = colourAt(corner + QPoint(roomOnTheLeft ? -2 : 2, 1));
            constexpr int kNear = 16;
            if (std::abs(behind.red() - beside.red()) > kNear ||
                std::abs(behind.green() - beside.green()) > kNear ||
                std::abs(behind.blue() - beside.blue()) > kNear) {
                return testing::AssertionFailure()
                       << "behind the button's corner at (" << corner.x() << ", " << corner.y() << ") is "
                       << behind.name().toStdString() << ", beside it " << beside.name().toStdString();
            }
        }
        return testing::AssertionSuccess();
    }

    /// The button is in sight while `field` edits.
    testing::AssertionResult buttonInSightWhileEditing(const OpenForm& opened, const QWidget& field) const {
        if (!keyboardUp()) {
            return testing::AssertionFailure() << "the keyboard went down";
        }
        if (!field.hasFocus()) {
            return testing::AssertionFailure() << nameOf(field) << " lost the keys";
        }
        return inSight(*opened.button, *opened.bar);
    }

    testsupport::ProfileScope profile;
};

class KeyboardCompanionAtTheGlass : public KeyboardCompanionRoad,
                                    public testing::WithParamInterface<std::tuple<const char*, FormCase>> {
protected:
    KeyboardCompanionAtTheGlass() : KeyboardCompanionRoad(std::get<0>(GetParam())) {}
};

TEST_P(KeyboardCompanionAtTheGlass, TheButtonIsInSightWhileEveryFieldIsTypedInAndScrolledAndTakesTheClick) {
    const OpenForm opened = open(std::get<1>(GetParam()).form);
    ASSERT_FALSE(opened.fields.empty());

    // Field after field, each clicked where it is drawn (only the first may need the form
    // scrolled to it): the button shows with the keyboard, and the field that follows is
    // never under it.
    for (std::size_t index = 0; index < opened.fields.size(); ++index) {
        const auto& [field, text] = opened.fields[index];
        SCOPED_TRACE(nameOf(*field));
        if (!field->hasFocus()) {
            if (index == 0) {
                ASSERT_TRUE(wheelIntoSight(opened, *field));
            }
            ASSERT_TRUE(glass::click(*field)) << "clicked where it is drawn";
            advance(1);
        }
        ASSERT_TRUE(field->hasFocus());
        glass::key(*window, Qt::Key_A, Qt::ControlModifier);
        glass::type(*window, text);
        advance(1);
        if (keyboardUp()) {
            const QWidget* editing = window->focusWidget();
            ASSERT_NE(editing, nullptr);
            EXPECT_TRUE(inSight(*editing, *opened.bar)) << "the field being typed in";
            ASSERT_TRUE(inSight(*opened.button, *opened.bar)) << "with the keyboard up";
            if (index + 1 < opened.fields.size()) {
                EXPECT_FALSE(drawnAt(*opened.button).intersects(drawnAt(*opened.fields[index + 1].widget)))
                    << "the button covers none of the next field";
            }
        }
    }

    // Each field edited again and the form scrolled with the wheel and a finger while it edits.
    for (const auto& [field, text] : opened.fields) {
        SCOPED_TRACE(nameOf(*field));
        ASSERT_TRUE(wheelIntoSight(opened, *field));
        ASSERT_TRUE(glass::click(*field));
        advance(1);
        ASSERT_TRUE(buttonInSightWhileEditing(opened, *field)) << "clicked";
        const QPoint from = overTheForm(opened);
        for (const int notches : {-2, 4, -2}) {
            glass::wheel(*window, from, notches);
            advance(1);
            ASSERT_TRUE(buttonInSightWhileEditing(opened, *field)) << "after " << notches << " notches";
            EXPECT_TRUE(nothingOfTheFormOverTheKeyboard(opened)) << "after " << notches << " notches";
        }
        for (const int by : {80, -80}) {
            glass::drag(*window, from + QPoint(0, by < 0 ? -by : 0), from + QPoint(0, by > 0 ? by : 0));
            comeToRest(opened);
            ASSERT_TRUE(buttonInSightWhileEditing(opened, *field)) << "after a drag of " << by << " points";
        }
        // Scrolled towards the form's top (as a passenger looking above does), by the wheel and by
        // a finger, so that the field goes down under the button riding on the keyboard or under
        // the keyboard, then typed into: it comes back into sight, with the button.
        for (const bool finger : {false, true}) {
            SCOPED_TRACE(finger ? "by a finger" : "by the wheel");
            if (!field->hasFocus()) {
                ASSERT_TRUE(wheelIntoSight(opened, *field));
                ASSERT_TRUE(glass::click(*field));
                advance(1);
            }
            if (finger) {
                glass::drag(*window, from, from + QPoint(0, 60));
                comeToRest(opened);
            } else {
                glass::wheel(*window, from, 1);
                advance(1);
                EXPECT_TRUE(nothingOfTheFormOverTheKeyboard(opened)) << "after a notch";
            }
            glass::key(*window, Qt::Key_A, Qt::ControlModifier);
            glass::type(*window, text);
            advance(1);
            if (keyboardUp()) { // a card's code, complete, closes it
                const QWidget* editing = window->focusWidget();
                ASSERT_NE(editing, nullptr);
                EXPECT_TRUE(inSight(*editing, *opened.bar)) << "the field being typed in, typed into";
                EXPECT_TRUE(inSight(*opened.button, *opened.bar)) << "the button";
            }
        }
    }

    ASSERT_TRUE(glass::click(*opened.button)) << "clicked where it is drawn";
    EXPECT_TRUE(testsupport::waitFor([&] {
        advance(0.05);
        return opened.taken();
    })) << "the form is sent";
}

const FormCase kForms[] = {
    {"signUp", Form::SignUp},
    {"signIn", Form::SignIn},
    {"personalDetails", Form::PersonalDetails},
    {"addCard", Form::AddCard},
    {"discountCode", Form::DiscountCode},
    {"rating", Form::Rating},
    {"completeDetails", Form::CompleteDetails},
    {"emailCollision", Form::EmailCollision},
    {"editCard", Form::EditCard},
};

INSTANTIATE_TEST_SUITE_P(Phones, KeyboardCompanionAtTheGlass,
                         testing::Combine(testing::Values("320x480", "320x568", "375x667", "414x736"),
                                          testing::ValuesIn(kForms)),
                         [](const auto& info) {
                             return std::get<1>(info.param).name + std::string("_") + std::get<0>(info.param);
                         });

/// A card number valid at less than its brand's longest length, so the number field keeps the
/// keys once it is typed.
struct ShortNumber {
    const char* brand;
    const char* number;
};

void PrintTo(const ShortNumber& c, std::ostream* out) {
    *out << c.brand;
}

class ShortCardNumberAtTheGlass : public KeyboardCompanionRoad,
                                  public testing::WithParamInterface<std::tuple<const char*, ShortNumber>> {
protected:
    ShortCardNumberAtTheGlass() : KeyboardCompanionRoad(std::get<0>(GetParam())) {}
};

TEST_P(ShortCardNumberAtTheGlass, TheExpiryTakesTheClickWhereItIsDrawn) {
    const ShortNumber& c = std::get<1>(GetParam());
    OpenForm opened;
    ASSERT_NO_FATAL_FAILURE(openAddCard(opened, QString::fromLatin1(c.number)));
    QWidget& number = *opened.fields.at(0).widget;
    QWidget& expiry = *opened.fields.at(1).widget;
    ASSERT_TRUE(glass::click(number));
    advance(1);
    glass::type(*window, QString::fromLatin1(c.number));
    advance(1);
    ASSERT_TRUE(number.hasFocus()) << "a shorter number leaves the passenger to move on";
    ASSERT_TRUE(inSight(*opened.button, *opened.bar)) << "ADD CARD with the keyboard up";
    if (std::string(std::get<0>(GetParam())) == "320x480") {
        // The smallest phone has no room for ADD CARD in its place: it rides the number pad.
        EXPECT_EQ(drawnAt(*opened.button).bottom() + 1 + kit::KeyboardCompanionDock::kGap,
                  kit::Keyboard::sharedKeyboard().frame().top());
    }

    EXPECT_TRUE(inSight(expiry, *opened.bar)) << "the expiry";
    EXPECT_FALSE(drawnAt(*opened.button).intersects(drawnAt(expiry))) << "ADD CARD covers none of it";
    ASSERT_TRUE(glass::click(expiry));
    advance(1);
    EXPECT_TRUE(expiry.hasFocus()) << "the expiry takes the click";
    glass::type(*window, QStringLiteral("12"));
    EXPECT_TRUE(static_cast<kit::TextField&>(expiry).text().startsWith(QLatin1String("12")))
        << "and the keys";
}

INSTANTIATE_TEST_SUITE_P(Phones, ShortCardNumberAtTheGlass,
                         testing::Combine(testing::Values("320x480", "320x568", "375x667", "414x736"),
                                          testing::Values(ShortNumber{"visa13", "4222222222222"},
                                                          ShortNumber{"diners14", "30569309025904"})),
                         [](const auto& info) {
                             return std::get<1>(info.param).brand + std::string("_") +
                                    std::get<0>(info.param);
                         });

} // namespace

namespace {

class DragFromTheButton : public KeyboardCompanionRoad,
                          public testing::WithParamInterface<std::tuple<const char*, FormCase>> {
protected:
    DragFromTheButton() : KeyboardCompanionRoad(std::get<0>(GetParam())) {}
};

// A finger put on the button drags the form so that the button goes onto the keyboard (or, where
// it stands there, to its place) and back: the button moved under the finger to another view
// and back, and the first click once the form rests presses it.
TEST_P(DragFromTheButton, TheFirstClickOnceTheFormRestsPressesTheButton) {
    const OpenForm opened = open(std::get<1>(GetParam()).form);
    ASSERT_NO_FATAL_FAILURE(fillIn(opened));
    // The last field edits (the card's code, filled, hands the keys back: clicked again).
    QWidget& last = *opened.fields.back().widget;
    if (!last.hasFocus()) {
        ASSERT_TRUE(glass::click(last));
        advance(1);
    }
    ASSERT_TRUE(buttonInSightWhileEditing(opened, last));
    // A drag down takes the button in its place onto the keyboard; one up takes the button
    // standing on the keyboard (as on the smallest phone with the number pad) to its place.
    const bool standing = standsOnTheKeyboard(opened);

    const QPoint onTheButton = glass::whereDrawn(*opened.button);
    constexpr int kSteps = 10;
    const QPoint step(0, standing ? -12 : 12);
    glass::press(*window, onTheButton);
    for (int moved = 1; moved <= kSteps; ++moved) {
        advance(0.05);
        glass::moveTo(*window, onTheButton + step * moved);
    }
    EXPECT_NE(standsOnTheKeyboard(opened), standing) << "dragged away";
    for (int moved = kSteps - 1; moved >= 0; --moved) {
        advance(0.05);
        glass::moveTo(*window, onTheButton + step * moved);
    }
    EXPECT_EQ(standsOnTheKeyboard(opened), standing) << "dragged back";
    glass::release(*window, onTheButton);
    comeToRest(opened);

    ASSERT_TRUE(glass::click(*opened.button)) << "clicked where it is drawn";
    EXPECT_TRUE(testsupport::waitFor([&] {
        advance(0.05);
        return opened.taken();
    })) << "the first click sends the form";
}

// The phones where the button of these forms goes onto the keyboard under a drag.
INSTANTIATE_TEST_SUITE_P(SmallPhones, DragFromTheButton,
                         testing::Combine(testing::Values("320x480", "320x568"),
                                          testing::Values(FormCase{"signUp", Form::SignUp},
                                                          FormCase{"personalDetails", Form::PersonalDetails},
                                                          FormCase{"addCard", Form::AddCard})),
                         [](const auto& info) {
                             return std::get<1>(info.param).name + std::string("_") + std::get<0>(info.param);
                         });

} // namespace

namespace {

/// A form whose last field's Done (the Return key) sends the form or only closes the keyboard.
struct DoneCase {
    const char* name;
    Form form;
    bool sends;
};

void PrintTo(const DoneCase& c, std::ostream* out) {
    *out << c.name;
}

class DoneOnTheLastField : public KeyboardCompanionRoad, public testing::WithParamInterface<DoneCase> {
protected:
    DoneOnTheLastField() : KeyboardCompanionRoad("320x480") {}
};

TEST_P(DoneOnTheLastField, ClosesTheKeyboardAndSendsWhereTheFormSaysSo) {
    const OpenForm opened = open(GetParam().form);
    ASSERT_NO_FATAL_FAILURE(fillIn(opened));
    ASSERT_TRUE(opened.fields.back().widget->hasFocus());
    glass::key(*window, Qt::Key_Return);
    advance(1);
    EXPECT_FALSE(keyboardUp()) << "Done closes the keyboard";
    if (GetParam().sends) {
        EXPECT_TRUE(testsupport::waitFor([&] {
            advance(0.05);
            return opened.taken();
        })) << "and sends the form";
    } else {
        settle();
        EXPECT_FALSE(opened.taken()) << "and sends nothing: the button does";
        ASSERT_TRUE(glass::click(*opened.button));
        EXPECT_TRUE(testsupport::waitFor([&] {
            advance(0.05);
            return opened.taken();
        })) << "the button sends the form";
    }
}

// The password's Done signs in, as on the sign-in form; the name of a stored card is its
// form's one field, which SAVE sends.
INSTANTIATE_TEST_SUITE_P(Forms, DoneOnTheLastField,
                         testing::Values(DoneCase{"emailCollision", Form::EmailCollision, true},
                                         DoneCase{"editCard", Form::EditCard, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

class AddCardTabsAtTheGlass : public KeyboardCompanionRoad, public testing::WithParamInterface<const char*> {
protected:
    AddCardTabsAtTheGlass() : KeyboardCompanionRoad(GetParam()) {}
};

// The CARD / PAYPAL tabs fold away while the number pad is up and come back when it goes down
// (the card's code, typed last, closes it), the form's rows still there: PAYPAL, clicked where
// drawn, shows the wallet page.
TEST_P(AddCardTabsAtTheGlass, TheTabsComeBackWhenTheNumberPadGoesDown) {
    OpenForm opened;
    ASSERT_NO_FATAL_FAILURE(openAddCard(opened, QStringLiteral("4111111111111111")));
    const auto card = presentedInStackBy<ORVCrudCreditCardViewController>(
        *std::dynamic_pointer_cast<kit::ViewController>(navigation->topViewController()));
    ASSERT_NE(card, nullptr);
    kit::View* tabs = card->switchBetweenCardAndPaypalContainerView();
    ASSERT_NE(tabs, nullptr);
    ASSERT_TRUE(tabs->isVisible());
    EXPECT_EQ(tabs->alpha(), 1) << "the tabs before the form is typed in";

    ASSERT_TRUE(glass::click(*opened.fields.front().widget));
    advance(1);
    ASSERT_TRUE(keyboardUp());
    EXPECT_EQ(tabs->alpha(), 0) << "folded while the number pad is up";

    ASSERT_NO_FATAL_FAILURE(fillIn(opened));
    advance(1);
    ASSERT_FALSE(keyboardUp()) << "the complete card closes the number pad";
    EXPECT_EQ(tabs->alpha(), 1) << "the tabs back once it has gone down";
    // ADD CARD still there, the form turned by the wheel over its middle (the tabs lie over its
    // top) where the smallest phone has it reach below the table's end.
    const QPoint middle = glass::whereDrawn(*opened.form);
    for (int turn = 0; turn < 3 && !inSight(*opened.button, *opened.bar); ++turn) {
        glass::wheel(*window, middle, -1);
        advance(1);
    }
    EXPECT_TRUE(inSight(*opened.button, *opened.bar)) << "ADD CARD";
    glass::wheel(*window, middle, 3); // back to the form's top, below the tabs
    advance(1);

    ASSERT_TRUE(glass::click(*card->switchToRegisterPayPalButton()));
    advance(1);
    EXPECT_EQ(card->paginationScrollView()->contentOffset().x(), card->paginationScrollView()->width())
        << "PAYPAL shows the wallet page";
}

INSTANTIATE_TEST_SUITE_P(Phones, AddCardTabsAtTheGlass,
                         testing::Values("320x480", "320x568", "375x667", "414x736"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return "at" + std::string(info.param);
                         });

} // namespace
