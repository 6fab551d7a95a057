// A passenger whose chosen card has expired replaces it from the expiry sheet at the glass: the
// new card is then the confirmation's method everywhere, in the payment row, in the price panel
// and in the order placed; and what the passenger set on the confirmation before (a message, a
// traveller, an extra) goes with the order. The cost centre typed while the invoice paid belongs
// to the invoice: the card's order shows none and sends none.
#include "booking/ORVBookingViewController.h"
#include "booking/confirmation/ORVBookingConfirmationViewController.h"
#include "booking/dialogs/ORVAddonsModalViewController.h"
#include "booking/dialogs/ORVCustomFieldTextFieldCell.h"
#include "booking/dialogs/ORVCustomFieldsViewController.h"
#include "booking/dialogs/ORVNameAndNumberModalViewController.h"
#include "booking/dialogs/ORVTextViewModalViewController.h"
#include "core/ORVPaymentType.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "orders/ORVOrderViewController.h"
#include "payments/ORVCVVTextField.h"
#include "payments/ORVCardExpireViewController.h"
#include "payments/ORVCardNumberTextField.h"
#include "payments/ORVColoredPaymentMethodCell.h"
#include "payments/ORVCrudCreditCardViewController.h"
#include "payments/ORVExpiryDateTextField.h"
#include "shell/ORVNavigationViewController.h"
#include "support/Glass.h"
#include "support/GlassRoad.h"
#include "support/TestSupport.h"
#include "ui/buttons/ORVActionButton.h"

#include "kit/foundation/Clock.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/table/TableViewCell.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

using testsupport::advance;
using testsupport::readable;
using testsupport::settle;

constexpr qint64 kInvoice = 8101;
constexpr qint64 kExpiredVisa = 8102;

/// The road at fixed prices of a company passenger who pays by invoice and also holds a Visa
/// card whose last valid day has passed.
class ReplacedCardRoad : public testsupport::GlassRoad {
protected:
    void SetUp() override {
        GlassRoad::SetUp();
        useFixedPrices(true);
        sim::UserAccount account;
        account.id = 8001;
        account.email = QStringLiteral("olle.berg@example.se");
        account.password = QStringLiteral("olle1234");
        account.firstName = QStringLiteral("Olle");
        account.lastName = QStringLiteral("Berg");
        account.mobilePhoneNumber = QStringLiteral("+46702223344");
        account.customFields = QJsonArray{QJsonObject{{"Id", "costcentre"},
                                                      {"Label", "Cost centre"},
                                                      {"Value", ""},
                                                      {"Required", true},
                                                      {"Locked", false}}};
        account.paymentList = QJsonArray{
            QJsonObject{{"Id", kInvoice}, {"Type", "invoice"}, {"Label", "Berg Logistik AB"}},
            QJsonObject{{"Id", kExpiredVisa}, {"Type", "external"}, {"Brand", "Visa"}, {"LastFour", "4242"}}};
        account.cardValidThrough.insert(kExpiredVisa, QDate::currentDate().addDays(-3));
        account.defaultPaymentId = kInvoice;
        service.users().addAccount(account);
    }

    void signIn() {
        ASSERT_NO_FATAL_FAILURE(
            signInFromTheMenu(QStringLiteral("olle.berg@example.se"), QStringLiteral("olle1234")));
        ASSERT_EQ(ORVUserManager::sharedManager().currentUser()->username(), "olle.berg@example.se");
        if (navigation->topViewController() != screen) {
            // The menu is still open over the booking screen.
            ASSERT_NO_FATAL_FAILURE(openMenu());
        }
    }

    /// The payment row of the confirmation's bottom panel that holds the method `paymentId`.
    static ORVColoredPaymentMethodCell* paymentRow(const ORVBookingConfirmationViewController& confirmation,
                                                   qint64 paymentId) {
        for (kit::TableViewCell* cell : confirmation.bottomTableView()->visibleCells()) {
            auto* row = qobject_cast<ORVColoredPaymentMethodCell*>(cell);
            if (row && row->paymentType() && row->paymentType()->paymentId() == paymentId) {
                return row;
            }
        }
        return nullptr;
    }

    /// The payment list opened from the invoice's row and the expired card chosen in it.
    void chooseTheExpiredCard(ORVBookingConfirmationViewController& confirmation) {
        ORVColoredPaymentMethodCell* row = paymentRow(confirmation, kInvoice);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(glass::click(*row));
        advance(2);
        row = paymentRow(confirmation, kExpiredVisa);
        ASSERT_NE(row, nullptr) << "the list is open";
        ASSERT_TRUE(glass::click(*row));
        advance(2);
        ASSERT_NO_FATAL_FAILURE(settle());
    }

    /// Book: the expiry sheet, its Replace card, the new card added on the add-card screen, and
    /// the expired card removed.
    void bookAndReplaceTheExpiredCard(ORVBookingConfirmationViewController& confirmation) {
        ASSERT_TRUE(glass::click(*confirmation.confirmBookingButton()));
        advance(1);
        const auto sheet = presentedBy<ORVCardExpireViewController>(confirmation);
        ASSERT_NE(sheet, nullptr) << "the expired card's sheet";
        ASSERT_TRUE(glass::click(*sheet->addNewPaymentTypeButton()));
        advance(2);
        const auto addCardScreen = presentedInStackBy<ORVCrudCreditCardViewController>(confirmation);
        ASSERT_NE(addCardScreen, nullptr) << "the add-card screen";
        log.sinceLastLook();
        ASSERT_NO_FATAL_FAILURE(addCard(*addCardScreen));
        ASSERT_TRUE(testsupport::waitFor([&] {
            advance(0.05);
            return presentedInStackBy<ORVCrudCreditCardViewController>(confirmation) == nullptr;
        })) << "the add-card screen closes after "
            << readable(log.sinceLastLook());
        ASSERT_NO_FATAL_FAILURE(settle());
        EXPECT_EQ(service.requests("DELETE", QStringLiteral("paymentmethod/%1").arg(kExpiredVisa)).size(), 1)
            << readable(log.sinceLastLook());
    }

    /// Clicks the row of the confirmation's top table that holds `cell`, first turning the wheel
    /// over the table until the row is wholly in sight.
    void tapRow(const ORVBookingConfirmationViewController& confirmation, const QWidget& cell) {
        for (int turn = 0; turn < 10 && glass::visiblePart(cell).height() < cell.height(); ++turn) {
            glass::wheel(*window, glass::whereDrawn(*confirmation.topTableView()), -1);
            advance(1);
        }
        ASSERT_TRUE(glass::click(cell));
        advance(1);
    }

    /// The card 4242 4242 4242 4242, valid through 12/30 with code 123, typed into the add-card
    /// screen and added.
    void addCard(ORVCrudCreditCardViewController& addCard) {
        ASSERT_TRUE(glass::click(*addCard.cardNumberField()));
        advance(1);
        glass::type(*window, QStringLiteral("4242424242424242"));
        advance(1);
        ASSERT_TRUE(addCard.cardExpiryField()->isFirstResponder());
        glass::type(*window, QStringLiteral("1230"));
        advance(1);
        ASSERT_TRUE(addCard.cardCvvField()->isFirstResponder());
        glass::type(*window, QStringLiteral("123"));
        advance(1);
        ASSERT_TRUE(addCard.btnAdd()->isEnabled());
        ASSERT_TRUE(glass::click(*addCard.btnAdd()));
    }
};

} // namespace

TEST_F(ReplacedCardRoad, TheCardThatReplacesAnExpiredOneIsTheOneShownPricedAndBooked) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(searchAddress(*screen->fromCell(), QStringLiteral("Centralstationen")));
    ASSERT_NO_FATAL_FAILURE(searchAddress(*screen->toCell(), QStringLiteral("Vallby flygplats")));

    const auto [total, byCard] = standInPrices();
    ASSERT_LT(byCard, total);
    const QString cardPrice = QStringLiteral("%1 kr").arg(byCard);

    // The confirmation opens on the invoice; the passenger chooses the expired card in the list.
    const auto confirmation = next();
    ASSERT_NE(confirmation, nullptr);
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(confirmation->priceLabel()->text(), QStringLiteral("%1 kr").arg(total));
    ASSERT_NO_FATAL_FAILURE(chooseTheExpiredCard(*confirmation));
    EXPECT_EQ(confirmation->priceLabel()->text().toStdString(), cardPrice.toStdString());

    ASSERT_NO_FATAL_FAILURE(bookAndReplaceTheExpiredCard(*confirmation));

    // The new card is the confirmation's method: in the row and in the price panel.
    const QJsonArray methods = service.users().account(QStringLiteral("olle.berg@example.se"))->paymentList;
    ASSERT_EQ(methods.size(), 2) << "the invoice and the new card";
    const qint64 newCard = methods.last().toObject().value("Id").toInteger();
    ASSERT_NE(newCard, kExpiredVisa);
    EXPECT_NE(paymentRow(*confirmation, newCard), nullptr) << "the row shows the new card";
    EXPECT_EQ(confirmation->priceLabel()->text().toStdString(), cardPrice.toStdString());

    // The Book that stopped on the expired card goes on as the confirmation comes back into view:
    // no invoice details are asked, and the order goes by the new card at the card's price.
    ASSERT_EQ(confirmation->presentedViewController(), nullptr) << "no invoice details are asked";
    ASSERT_NO_FATAL_FAILURE(waitForTheOrderScreen());
    ASSERT_EQ(service.requests("POST", "booking").size(), 1);
    const QJsonObject body = service.lastRequest("POST", "booking")->jsonObject();
    EXPECT_EQ(body.value("PaymentId").toInteger(), newCard);
    EXPECT_EQ(body.value("ExpectedPrice").toDouble(), double(byCard));
}

TEST_F(ReplacedCardRoad, WhatThePassengerSetOnTheConfirmationGoesWithTheOrderAfterTheCardIsReplaced) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(searchAddress(*screen->fromCell(), QStringLiteral("Centralstationen")));
    ASSERT_NO_FATAL_FAILURE(searchAddress(*screen->toCell(), QStringLiteral("Vallby flygplats")));
    const auto confirmation = next();
    ASSERT_NE(confirmation, nullptr);
    ASSERT_NO_FATAL_FAILURE(settle());

    // The cost centre, asked for while the invoice pays.
    const auto costRow = confirmation->topTableView()->sections().rowWithKey(
        ORVBookingConfirmationViewController::RowCustomFieldUnlocked);
    ASSERT_TRUE(costRow);
    ASSERT_NO_FATAL_FAILURE(tapRow(*confirmation, *costRow->cellInstance()));
    const auto fields = presentedBy<ORVCustomFieldsViewController>(*confirmation);
    ASSERT_NE(fields, nullptr) << "the custom-field input";
    ASSERT_FALSE(fields->tableView()->visibleCells().empty());
    auto* costCell = qobject_cast<ORVCustomFieldTextFieldCell*>(fields->tableView()->visibleCells().front());
    ASSERT_NE(costCell, nullptr);
    ASSERT_TRUE(glass::click(*costCell->textField()));
    glass::type(*window, QStringLiteral("CC-42"));
    advance(1);
    ASSERT_TRUE(glass::click(*fields->saveButton()));
    advance(2);
    ASSERT_EQ(confirmation->presentedViewController(), nullptr);

    // Another traveller: the account's name and number typed over.
    ASSERT_NO_FATAL_FAILURE(tapRow(*confirmation, *confirmation->travelerCell()));
    const auto traveller = presentedBy<ORVNameAndNumberModalViewController>(*confirmation);
    ASSERT_NE(traveller, nullptr) << "the traveller's dialog";
    ASSERT_TRUE(glass::click(*traveller->nameTextField()));
    glass::key(*window, Qt::Key_A, Qt::ControlModifier);
    glass::type(*window, QStringLiteral("Anna Svensson"));
    ASSERT_TRUE(glass::click(*traveller->numberTextField()));
    glass::key(*window, Qt::Key_A, Qt::ControlModifier);
    glass::type(*window, QStringLiteral("0705556677"));
    advance(1);
    ASSERT_TRUE(glass::click(*traveller->confirmButton()));
    advance(2);
    ASSERT_EQ(confirmation->presentedViewController(), nullptr);

    // A message to the driver.
    ASSERT_NO_FATAL_FAILURE(tapRow(*confirmation, *confirmation->messageCell()));
    const auto message = presentedBy<ORVTextViewModalViewController>(*confirmation);
    ASSERT_NE(message, nullptr) << "the message dialog";
    ASSERT_TRUE(glass::click(*message->textView()));
    glass::type(*window, QStringLiteral("Ring på porten"));
    advance(1);
    ASSERT_TRUE(glass::click(*message->confirmButton()));
    advance(2);
    ASSERT_EQ(confirmation->presentedViewController(), nullptr);

    // A station wagon among the extras the trip offers.
    ASSERT_NO_FATAL_FAILURE(tapRow(*confirmation, *confirmation->otherCell()));
    const auto extras = presentedBy<ORVAddonsModalViewController>(*confirmation);
    ASSERT_NE(extras, nullptr) << "the extras dialog";
    ASSERT_TRUE(glass::click(*extras->stationWagonView()));
    advance(1);
    ASSERT_TRUE(glass::click(*extras->saveButton()));
    advance(2);
    ASSERT_EQ(confirmation->presentedViewController(), nullptr);

    EXPECT_EQ(confirmation->travelerLabel()->text().toStdString(), "Anna Svensson, +46705556677");
    EXPECT_EQ(confirmation->driverMessageLabel()->text().toStdString(), "Ring på porten");
    EXPECT_FALSE(confirmation->stationWagonImageView()->isHidden());

    // The expired card chosen, Book, the card replaced: the old card's removal refreshes the
    // passenger, and the order goes on as the confirmation comes back.
    ASSERT_NO_FATAL_FAILURE(chooseTheExpiredCard(*confirmation));
    ASSERT_NO_FATAL_FAILURE(bookAndReplaceTheExpiredCard(*confirmation));
    EXPECT_EQ(confirmation->travelerLabel()->text().toStdString(), "Anna Svensson, +46705556677")
        << "still shown";
    EXPECT_EQ(confirmation->driverMessageLabel()->text().toStdString(), "Ring på porten") << "still shown";
    EXPECT_FALSE(confirmation->stationWagonImageView()->isHidden()) << "still shown";
    EXPECT_FALSE(confirmation->topTableView()->sections().rowWithKey(
        ORVBookingConfirmationViewController::RowCustomFieldUnlocked))
        << "a card asks for no cost centre";
    ASSERT_NO_FATAL_FAILURE(waitForTheOrderScreen());

    ASSERT_EQ(service.requests("POST", "booking").size(), 1);
    const QJsonObject body = service.lastRequest("POST", "booking")->jsonObject();
    EXPECT_EQ(body.value("Comment").toString().toStdString(), "Ring på porten");
    EXPECT_EQ(body.value("FirstName").toString().toStdString(), "Anna");
    EXPECT_EQ(body.value("LastName").toString().toStdString(), "Svensson");
    EXPECT_EQ(body.value("MobilePhoneNumber").toString().toStdString(), "+46705556677");
    EXPECT_EQ(body.value("OrderAttributes").toArray(), QJsonArray{"StationWagon"});
    EXPECT_FALSE(body.contains("FieldList")) << "the card's order carries what the confirmation showed";
}
