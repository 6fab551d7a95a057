/*
 * Tests the payment method editors opened for a signed-in user. They cover the factory's choice of
 * card or wallet editor, the masked stored card, the default switches, deletion through its alert,
 * the wallet's read-only account, the editor for other methods, and pixel checks of layout. Each
 * test opens a screen through present() or its own window and drives it with clicks or direct
 * calls. It then waits for the simulated service to go idle and advances the loop. Finally it
 * checks the requests the service received, the alerts shown and what the root still presents.
 */
#include "payments/editors/EditorTesting.h"

#include "payments/ORVCVVTextField.h"
#include "payments/ORVCardNumberTextField.h"
#include "payments/ORVCrudCreditCardViewController.h"
#include "payments/ORVCrudPayPalViewController.h"
#include "payments/ORVEditNonExternalProviderPaymentTypeViewController.h"
#include "payments/ORVExpiryDateTextField.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/buttons/ORVDeleteActionButton.h"
#include "ui/text/ORVTextField.h"

#include "support/Glass.h"
#include "support/Shots.h"

#include "kit/ui/AlertView.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/LabelLineSpacing.h"
#include "kit/ui/controls/LaidOutText.h"
#include "kit/ui/controls/Switch.h"

using namespace editortest;

namespace {

class PaymentMethodEditorTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Every test here starts signed in, so the current user's stored methods (ids 31 and 32
        // below) can be opened.
        signInEva();
    }

    // Looks the method up by id on the current user and opens the factory's editor for it. An
    // unknown id passes null, which the factory opens as the add screen, as the first factory case
    // shows.
    std::shared_ptr<ORVCrudPaymentMethodViewController> openStored(qint64 id) {
        return present<ORVCrudPaymentMethodViewController>(
            ORVCrudPaymentMethodViewController::
                crudPaymentControllerWrappedInNavigationControllerWithPaymentTypeOrNil(
                    manager().currentUser()->paymentTypeWithId(id)));
    }

    // An external wallet method built from a dictionary rather than taken from the user's stored
    // methods; its id 41 differs from stored card 31.
    static std::shared_ptr<ORVPaymentType> wallet() {
        return ORVPaymentType::paymentTypeWithDictionary({{"Id", 41},
                                                          {"Type", "external"},
                                                          {"Brand", "PayPal"},
                                                          {"EmailAddress", "eva@example.com"},
                                                          {"Label", "Resor"}});
    }
};

} // namespace

// Null opens the add screen, a stored card opens the card editor, and an external method opens the
// wallet subclass. Each case also checks that the broadcast identifier and the opener passed to
// the factory reach the screen.
TEST_F(PaymentMethodEditorTest, TheFactoryPicksTheEditorByMethod) {
    struct Case {
        std::shared_ptr<ORVPaymentType> method;
        bool wallet;
        const char* title;
    };
    const Case cases[] = {
        {nullptr, false, "add_payment_types"},
        {manager().currentUser()->paymentTypeWithId(31), false, "payment_method_edit_card"},
        {wallet(), true, "payment_method_edit_paypal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const auto screen = present<ORVCrudPaymentMethodViewController>(
            ORVCrudPaymentMethodViewController::
                crudPaymentControllerWrappedInNavigationControllerWithPaymentTypeOrNil(c.method, "broadcast",
                                                                                       opener));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(dynamic_cast<ORVCrudPayPalViewController*>(screen.get()) != nullptr, c.wallet);
        EXPECT_EQ(screen->title(), text(c.title));
        EXPECT_EQ(screen->customBroadcastIdentifier(), "broadcast");
        EXPECT_EQ(screen->delegate(), opener);
        // Dismissed before the next case, so present() shows its stack over a bare root again.
        root->dismissViewController(false);
        testsupport::advance(1);
    }
}

TEST_F(PaymentMethodEditorTest, AStoredCardShowsItsMaskWithFieldsOffAndItsSwitchOff) {
    const auto screen = openStored(31);
    ASSERT_NE(screen, nullptr);
    // A stored card shows only its last four digits behind a mask, with expiry and CVV fully
    // masked; its fields can be neither edited nor focused.
    EXPECT_EQ(screen->cardNumberField()->text(), "**** **** **** 4242");
    EXPECT_EQ(screen->cardExpiryField()->text(), "**/**");
    EXPECT_EQ(screen->cardCvvField()->text(), "***");
    EXPECT_FALSE(screen->cardNumberField()->isEnabled());
    EXPECT_FALSE(screen->cardCvvField()->becomeFirstResponder());
    EXPECT_FALSE(screen->defaultCardSwitch()->isOn());
    EXPECT_TRUE(screen->defaultCardSwitch()->isEnabled());
    // A stored card gets an update button and no add button.
    EXPECT_EQ(screen->btnAdd(), nullptr);
    ASSERT_NE(screen->btnUpdate(), nullptr);

    // Saving with the switch on makes the card the default.
    screen->defaultCardSwitch()->setOn(true);
    screen->cardNameTextField()->setText("Resekort");
    QTest::mouseClick(screen->btnUpdate(), Qt::LeftButton);
    ASSERT_TRUE(waitUntilIdle());
    // The PUT body carries the card's id, the typed name and the default flag. After the reply and
    // one tick, the editor has closed its whole stack.
    const QJsonObject body = received("PUT", "paymentmethod").jsonObject();
    EXPECT_EQ(body.value("Id").toInteger(), 31);
    EXPECT_EQ(body.value("Name").toString(), "Resekort");
    EXPECT_TRUE(body.value("IsDefault").toBool());
    testsupport::advance(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(PaymentMethodEditorTest, MakingACardTheDefaultSendsItsWholeName) {
    // A 300-character label is put on the simulated account and pulled into the user, to check
    // that saving sends the name uncut.
    const QString name(300, QLatin1Char('R'));
    sim::UserAccount* eva = service.users().account(usertest::kEvaEmail);
    QJsonObject card = eva->paymentList.at(0).toObject();
    card.insert("Label", name);
    eva->paymentList.replace(0, card);
    // Refreshing from the API makes the current user pick up the changed label before the editor
    // opens.
    manager().updateUserFromAPI(manager().currentUser(), false, QString(), nullptr, nullptr);
    ASSERT_TRUE(waitUntilIdle());
    const auto screen = openStored(31);
    ASSERT_NE(screen, nullptr);
    screen->defaultCardSwitch()->setOn(true);
    QTest::mouseClick(screen->btnUpdate(), Qt::LeftButton);
    ASSERT_TRUE(waitUntilIdle());
    const QJsonObject body = received("PUT", "paymentmethod").jsonObject();
    EXPECT_EQ(body.value("Name").toString(), name);
    EXPECT_TRUE(body.value("IsDefault").toBool());
}

TEST_F(PaymentMethodEditorTest, TheDefaultMethodsSwitchIsOnAndCannotBeTurnedOff) {
    // With card 31 made the default before opening, its switch starts on and is disabled, so it
    // cannot be turned off.
    manager().currentUser()->setDefaultPaymentId(31);
    const auto screen = openStored(31);
    EXPECT_TRUE(screen->defaultCardSwitch()->isOn());
    EXPECT_FALSE(screen->defaultCardSwitch()->isEnabled());
}

TEST_F(PaymentMethodEditorTest, OnlyTheDeleteButtonOfItsAlertDeletes) {
    const auto screen = openStored(31);
    QTest::mouseClick(screen->btnDelete(), Qt::LeftButton);
    auto alert = kit::AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    // The delete button raises an alert carrying the delete tag. Button 0 cancels and button 1
    // confirms.
    EXPECT_EQ(alert->tag(), ORVCrudPaymentMethodViewController::DeleteAlertTag);
    QTest::mouseClick(alert->buttonAtIndex(0), Qt::LeftButton); // cancel
    testsupport::advance(1);
    EXPECT_TRUE(service.requests("DELETE", "paymentmethod/31").isEmpty());

    // Another alert's button 1 deletes nothing either.
    const auto other =
        kit::makeShared<kit::AlertView>(QString(), "other", screen, "cancel", QStringList{"delete"});
    other->setTag(12);
    // Calling the dismiss handler directly with a different tag and button 1 shows that the
    // handler checks the tag and not only the index.
    screen->alertViewDidDismissWithButtonIndex(*other, 1);
    EXPECT_TRUE(service.requests("DELETE", "paymentmethod/31").isEmpty());

    // A failed delete keeps the screen and the method.
    service.script("DELETE", "paymentmethod/31", sim::Reply::message(500, "down"));
    QTest::mouseClick(screen->btnDelete(), Qt::LeftButton);
    QTest::mouseClick(kit::AlertView::visibleAlert()->buttonAtIndex(1), Qt::LeftButton);
    ASSERT_TRUE(waitUntilIdle());
    testsupport::advance(1);
    EXPECT_EQ(service.requests("DELETE", "paymentmethod/31").size(), 1);
    EXPECT_EQ(shownAlerts().size(), 1) << "the connection alert";
    EXPECT_EQ(root->presentedViewController(), navigation);
    EXPECT_TRUE(manager().currentUser()->paymentTypeWithId(31));

    // A delete that works closes the screen (the shell is not launched here, so it has no booking
    // screen to return to).
    kit::Application::sharedApplication().setDelegate(nullptr);
    QTest::mouseClick(screen->btnDelete(), Qt::LeftButton);
    QTest::mouseClick(kit::AlertView::visibleAlert()->buttonAtIndex(1), Qt::LeftButton);
    ASSERT_TRUE(waitUntilIdle());
    testsupport::advance(1);
    // The count of 2 includes the failed attempt above.
    EXPECT_EQ(service.requests("DELETE", "paymentmethod/31").size(), 2);
    EXPECT_EQ(shownAlerts(), QStringList{text("payment_type_deleted")});
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(PaymentMethodEditorTest, TheWalletEditorShowsItsAccountReadOnly) {
    const auto screen = present<ORVCrudPaymentMethodViewController>(
        ORVCrudPaymentMethodViewController::
            crudPaymentControllerWrappedInNavigationControllerWithPaymentTypeOrNil(wallet()));
    // The wallet's account field shows the address and is disabled, while the name field shows the
    // method's Label.
    EXPECT_EQ(screen->paypalAccountTextField()->text(), "eva@example.com");
    EXPECT_FALSE(screen->paypalAccountTextField()->isEnabled());
    EXPECT_EQ(screen->cardNameTextField()->text(), "Resor");
    EXPECT_EQ(screen->screenName(), "Redigera betalmedel (PayPal)");
    // The wallet editor's table has three sections.
    EXPECT_EQ(screen->tableView()->sections().count(), 3u);
}

TEST_F(PaymentMethodEditorTest, AWalletsLongAccountIsKeptWholeAndShownAsOneLineLaysItOut) {
    // An address of more than 5000 characters. The method keeps it whole, but the field shows only
    // the first LineLength characters followed by an ellipsis (U+2026).
    const QString account = QString(5000, QLatin1Char('e')) + "@example.com";
    const auto method = ORVPaymentType::paymentTypeWithDictionary(
        {{"Id", 41}, {"Type", "external"}, {"Brand", "PayPal"}, {"EmailAddress", account}});
    EXPECT_EQ(method->emailAddress(), account);
    const auto screen = present<ORVCrudPaymentMethodViewController>(
        ORVCrudPaymentMethodViewController::
            crudPaymentControllerWrappedInNavigationControllerWithPaymentTypeOrNil(method));
    EXPECT_EQ(screen->paypalAccountTextField()->text(),
              account.left(kit::LaidOutText::LineLength) + QChar(0x2026));
}

namespace {

/// Where `widget`'s own painting (its children left out) puts paint, in points of `window`.
QRect paintedInWindow(QWidget& widget, const QWidget& window) {
    // Renders at twice the point size and maps each pixel back to a point by halving; for example,
    // pixel (9, 5) maps to point (4, 2).
    constexpr int scale = 2;
    QImage picture(widget.size() * scale, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    // Empty render flags leave out the background and the children, so only the widget's own
    // painting reaches the image.
    widget.render(&picture, QPoint(), QRegion(), QWidget::RenderFlags());
    QRect painted;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Any non-zero alpha counts as paint, because the image started fully transparent.
            if (qAlpha(picture.pixel(x, y)) > 0) {
                // The union grows into the bounding box of every painted point and stays empty
                // when nothing was painted.
                painted |= QRect(x / scale, y / scale, 1, 1);
            }
        }
    }
    // Shifts the box from widget coordinates into window coordinates using the widget's offset in
    // the window.
    return painted.translated(widget.mapTo(&window, QPoint()));
}

} // namespace

// Covers four phone profiles, each with a short and a long address. On each, the field keeps the
// address whole and exactly one visible label names the account. The painted label and address
// must not overlap and must stay inside the field's visible part and the window.
TEST_F(PaymentMethodEditorTest, TheWalletsAccountLabelAndAddressStandApartOnEveryPhone) {
    const QString accounts[] = {"eva@example.com",
                                "eva.margareta.lindqvist.resor@lindqvist-bygg-och-transport.example.com"};
    for (const char* phone : {"320x480", "320x568", "375x667", "414x736"}) {
        for (const QString& account : accounts) {
            SCOPED_TRACE(testing::Message() << phone << " " << account.toStdString());
            // The profile is in place before the window is made, so the window takes that phone's
            // size. A separate window and root keep the fixture's window out of the measurement.
            testsupport::ProfileScope profile(phone);
            kit::Window onPhone;
            const auto phoneRoot = kit::makeShared<kit::ViewController>();
            onPhone.setRootViewController(phoneRoot);
            onPhone.makeKeyAndVisible();
            const auto stack = ORVCrudPaymentMethodViewController::
                crudPaymentControllerWrappedInNavigationControllerWithPaymentTypeOrNil(
                    ORVPaymentType::paymentTypeWithDictionary(
                        {{"Id", 41}, {"Type", "external"}, {"Brand", "PayPal"}, {"EmailAddress", account}}));
            phoneRoot->presentViewController(stack, false);
            testsupport::advance(1);
            const auto screen = std::dynamic_pointer_cast<ORVCrudPaymentMethodViewController>(
                stack->viewControllers().front());
            ASSERT_NE(screen, nullptr);
            ORVTextField* field = screen->paypalAccountTextField();
            EXPECT_EQ(field->text(), account);

            QList<kit::Label*> labels;
            for (kit::Label* label : field->findChildren<kit::Label*>()) {
                // Only labels that are visible in this window and carry the account caption are
                // counted.
                if (label->isVisibleTo(&onPhone) && label->text() == text("paypal_account")) {
                    labels << label;
                }
            }
            ASSERT_EQ(labels.size(), 1) << "one label names the account";
            const QRect label = paintedInWindow(*labels.front(), onPhone);
            const QRect address = paintedInWindow(*field, onPhone);
            ASSERT_FALSE(label.isEmpty());
            ASSERT_FALSE(address.isEmpty());
            EXPECT_FALSE(label.intersects(address))
                << "label " << label.y() << ".." << label.bottom() << ", address " << address.y() << ".."
                << address.bottom();
            // Both paint boxes must lie inside the unclipped part of the field and inside the
            // window.
            const QRect shown = glass::visiblePart(*field);
            EXPECT_TRUE(shown.contains(label) && onPhone.rect().contains(label));
            EXPECT_TRUE(shown.contains(address) && onPhone.rect().contains(address));
            phoneRoot->dismissViewController(false);
            testsupport::advance(1);
        }
    }
}

namespace {

// Collects the compact JSON of every PUT whose path starts with user, in request order, so a test
// can inspect the last update sent.
QStringList userUpdates(const sim::BookingService& service) {
    QStringList found;
    for (const sim::Request& request : service.requests()) {
        if (request.method == "PUT" && request.path.startsWith("user")) {
            found << QString::fromUtf8(QJsonDocument(request.jsonObject()).toJson(QJsonDocument::Compact));
        }
    }
    return found;
}

} // namespace

// Method 32 starts as the user's default, so its switch is on and locked and saving is off.
TEST_F(PaymentMethodEditorTest, TheOtherMethodsEditorSavesOnlyAMadeDefault) {
    const auto invoice = manager().currentUser()->paymentTypeWithId(32);
    ASSERT_NE(invoice, nullptr);
    // The current default: nothing to change.
    auto screen = present<ORVEditNonExternalProviderPaymentTypeViewController>(
        ORVEditNonExternalProviderPaymentTypeViewController::
            editNonExternalProviderPaymentTypeViewControllerWrappedInNavigationControllerWithPaymentType(
                invoice));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->defaultPaymentTypeSwitch()->isOn());
    EXPECT_FALSE(screen->defaultPaymentTypeSwitch()->isEnabled());
    EXPECT_FALSE(screen->saveButton()->isEnabled());
    EXPECT_EQ(screen->paymentTypeTextField()->text(), "Lind Bygg AB");
    root->dismissViewController(false);
    testsupport::advance(1);

    // Another default: the switch turns saving on and off; a failing save keeps the screen.
    manager().currentUser()->setDefaultPaymentId(31);
    screen = present<ORVEditNonExternalProviderPaymentTypeViewController>(
        ORVEditNonExternalProviderPaymentTypeViewController::
            editNonExternalProviderPaymentTypeViewControllerWrappedInNavigationControllerWithPaymentType(
                invoice));
    EXPECT_FALSE(screen->defaultPaymentTypeSwitch()->isOn());
    screen->defaultPaymentTypeSwitch()->setOn(true);
    // setOn alone is not relied on to run the handler; the test calls the toggle method itself
    // after every change.
    screen->toggledDefaultPaymentTypeSwitch();
    EXPECT_TRUE(screen->saveButton()->isEnabled());
    screen->defaultPaymentTypeSwitch()->setOn(false);
    screen->toggledDefaultPaymentTypeSwitch();
    EXPECT_FALSE(screen->saveButton()->isEnabled());
    screen->defaultPaymentTypeSwitch()->setOn(true);
    screen->toggledDefaultPaymentTypeSwitch();

    // Scripts a 500 for the user update path. The failing save shows one alert, keeps the stack
    // and leaves the save button accepting clicks.
    service.script("PUT", "user/<id>", sim::Reply::message(500, "down"));
    screen->saveButtonTapped();
    ASSERT_TRUE(waitUntilIdle());
    testsupport::advance(1);
    EXPECT_EQ(shownAlerts().size(), 1);
    EXPECT_EQ(root->presentedViewController(), navigation);
    EXPECT_FALSE(screen->saveButton()->testAttribute(Qt::WA_TransparentForMouseEvents))
        << "it can be tried again";

    // The second save gets no scripted failure. It closes the stack, and the last user update sets
    // DefaultPaymentId to 32.
    screen->saveButtonTapped();
    ASSERT_TRUE(waitUntilIdle());
    testsupport::advance(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    ASSERT_FALSE(userUpdates(service).isEmpty());
    EXPECT_TRUE(userUpdates(service).last().contains("\"DefaultPaymentId\":32"));
}

TEST_F(PaymentMethodEditorTest, PayInCarShowsItsNameAsThePlaceholder) {
    // A pay-in-car method with id 0 and no label. Its field stays empty with the method's
    // localized name as placeholder, and its switch is off.
    auto payInCar = ORVPaymentType::paymentTypeWithDictionary({{"Id", 0}, {"Type", "paycash"}});
    const auto screen = present<ORVEditNonExternalProviderPaymentTypeViewController>(
        ORVEditNonExternalProviderPaymentTypeViewController::
            editNonExternalProviderPaymentTypeViewControllerWrappedInNavigationControllerWithPaymentType(
                payInCar));
    EXPECT_EQ(screen->paymentTypeTextField()->text(), "");
    EXPECT_EQ(screen->paymentTypeTextField()->placeholder(), text("payment_type_pay_in_car"));
    EXPECT_FALSE(screen->defaultPaymentTypeSwitch()->isOn());
}

TEST_F(PaymentMethodEditorTest, ANewCardShowsTheProcessorsBannerAndTheDescriptionAStoredCardNeither) {
    // One pass opens the add screen with a null method and the other opens stored card 31. Only
    // the add screen shows the processor banner and the description, but the logo image is set in
    // both.
    for (const bool newCard : {true, false}) {
        SCOPED_TRACE(newCard);
        const auto screen =
            newCard ? present<ORVCrudPaymentMethodViewController>(
                          ORVCrudPaymentMethodViewController::
                              crudPaymentControllerWrappedInNavigationControllerWithPaymentTypeOrNil(nullptr))
                    : openStored(31);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->paymentPartnerView()->isVisible(), newCard);
        EXPECT_FALSE(screen->paymentPartnerLogoImage()->image().isNull()) << "the active processor's logo";
        EXPECT_EQ(screen->descriptionTitleLabel()->isVisible(), newCard);
        EXPECT_EQ(screen->descriptionBodyLabel()->isVisible(), newCard);
        if (newCard) {
            EXPECT_EQ(screen->descriptionTitleLabel()->text(), text("register_card_description_title"));
            EXPECT_EQ(screen->descriptionBodyLabel()->attributedText().string(),
                      text("register_card_description_body"));
            // The description body is laid out with a line spacing of 2.
            EXPECT_EQ(kit::lineSpacing(*screen->descriptionBodyLabel()), 2);
        }
        root->dismissViewController(false);
        testsupport::advance(1);
    }
}

TEST_F(PaymentMethodEditorTest, TheOtherMethodEditorDrawsNoLinesBelowItsPanel) {
    const auto screen = present<ORVEditNonExternalProviderPaymentTypeViewController>(
        ORVEditNonExternalProviderPaymentTypeViewController::
            editNonExternalProviderPaymentTypeViewControllerWrappedInNavigationControllerWithPaymentType(
                manager().currentUser()->paymentTypeWithId(32)));
    ASSERT_NE(screen, nullptr);
    kit::TableView* table = screen->tableView();
    const int panelBottom =
        table->contentView()->mapTo(table, table->rectForRow(kit::IndexPath::forRow(2, 0)).bottomLeft()).y();
    ASSERT_LT(panelBottom + 8, table->height()) << "room below the panel to look at";
    // The screen as the passenger sees it: below the panel lies the dark brand picture, where a
    // stray line is a long run of light pixels across one pixel row.
    const QImage picture = window.grab();
    // Pixels per point of the grab, used to turn point positions into picture rows.
    const qreal scale = qreal(picture.width()) / window.width();
    // Scanning starts 4 points below the panel, so the panel's own bottom edge is not counted.
    const int from = int((table->mapTo(&window, QPoint(0, panelBottom)).y() + 4) * scale);
    int drawn = 0;
    for (int y = from; y < picture.height(); ++y) {
        int run = 0;
        // run counts consecutive pixels brighter than gray 150 and resets at a darker one. The
        // loop stops once a run reaches half the width, for example 375 pixels of a 750-pixel row.
        for (int x = 0; x < picture.width() && run < picture.width() / 2; ++x) {
            run = qGray(picture.pixel(x, y)) > 150 ? run + 1 : 0;
        }
        // Each row holding such a run counts once, and any counted row fails the test.
        drawn += run >= picture.width() / 2;
    }
    EXPECT_EQ(drawn, 0) << "lines drawn below the panel, which should end with its save row";
}
