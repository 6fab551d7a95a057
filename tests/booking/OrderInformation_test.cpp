// The order draft: filling and resetting the passenger's choices, price answers and promotions,
// custom fields, the collision token, the user-update observation and the order body.
#include "BookingTesting.h"

#include "booking/ORVOrderInformation.h"
#include "core/ORVAddress.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVPushManager.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"
#include "support/TestSupport.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <cmath>
#include <limits>

using namespace bookingtest;

namespace {

// Parses the text as a JSON object. If the text is not valid JSON, the current test is marked
// failed but keeps running, and the function returns an empty object.
QJsonObject json(const char* text) {
    QJsonParseError error{};
    const QJsonObject object = QJsonDocument::fromJson(text, &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return object;
}

/// Eva, as the account gives her: two wishes, an invoice as the default method, a card, and a
/// required custom field without a value.
std::shared_ptr<ORVUser> eva() {
    // The push wishes are set here, but a fill keeps them only while push is available, as
    // PushWishesNeedPushToBeAvailable checks.
    auto user = std::make_shared<ORVUser>();
    user->setUsername("eva.lind@brisvane.se");
    user->setFirstName("Eva");
    user->setLastName("Lind");
    user->setMobilePhoneNr("+46701234567");
    user->setWantPush1(true);
    user->setWantPush2(true);
    user->setWantSMSNotification(true);
    user->setWantStationWagon(true);
    user->setPaymentTypes(
        ORVUser::PaymentTypes{paymentType(7, "invoice"), paymentType(9, "external", "Visa")});
    // Default id 7 picks the invoice, so a fill makes the invoice the payment method, at index 0
    // of methods().
    user->setDefaultPaymentId(7);
    // A required field with a null value counts as unfilled, which blocks booking with an invoice
    // or a travel account.
    user->setCustomFields(ORVUser::CustomFields{customField("cost", "Kostnadsställe", nullptr, true)});
    return user;
}

// Every address shares its number, city and type; only the id and street name vary.
std::shared_ptr<ORVAddress> address(qint32 id, const char* street) {
    auto address = std::make_shared<ORVAddress>();
    address->setStreetId(id);
    address->setStreetName(QString::fromUtf8(street));
    address->setStreetNumber(12);
    address->setStreetLetter("");
    address->setCity("Uppsala");
    address->setType("road");
    return address;
}

/// Records what the trip's delegate heard.
class TripListener : public ORVTravelInformationProtocol {
public:
    // Records each call as three letters, Y or N, for address, time and option. A time-only
    // change, for example, is "NYN".
    void travelInformationDidUpdate(ORVTravelInformation&, bool address, bool time, bool option) override {
        calls << QString("%1%2%3").arg(address ? "Y" : "N", time ? "Y" : "N", option ? "Y" : "N");
    }
    QStringList calls;
};

class OrderInformation : public testing::Test {
protected:
    // Gives texts to the ids promo-card and promo-invoice, because promotions whose id has no text
    // are dropped. It also gives texts to the two discount keys of promo-card, with the format
    // placeholders that the discount-text tests fill.
    void SetUp() override {
        useDownloadedTexts({{"promo-card", "Kortrabatt!"},
                            {"promo-invoice", "Fakturarabatt!"},
                            {"user_got_discount_card_promo-card", "Du fick %lld %@ rabatt"},
                            {"user_can_use_discount_title_promo-card", "%2$@ %1$lld"}});
    }

    // Dereferences the user's optional payment types, which eva() always sets.
    static ORVUser::PaymentTypes methods(const std::shared_ptr<ORVUser>& user) {
        return *user->paymentTypes();
    }

    /// Registers for push, as the application does after the guide.
    static void enablePush() {
        ORVPushManager& manager = ORVPushManager::sharedManager();
        // The push manager is a shared singleton, so it is wrapped in a shared_ptr with a no-op
        // deleter that never frees it.
        kit::Application::sharedApplication().setDelegate(
            std::shared_ptr<kit::ApplicationDelegate>(&manager, [](kit::ApplicationDelegate*) {}));
        manager.registerApplicationForRemoteNotifications(kit::Application::sharedApplication());
        testsupport::advance(0);
        // In a void helper, a failed ASSERT returns only from enablePush; the calling test
        // continues with the failure recorded.
        ASSERT_TRUE(ORVPushManager::isServiceEnabled());
    }

    /// The order body without its random token.
    QJsonObject bodyWithoutToken() const {
        // The collision token is random for each draft, so it is removed to let bodies be compared
        // with fixed JSON.
        QJsonObject body = draft->toJSONDictionary();
        body.remove("CollisionToken");
        return body;
    }

    // Each test gets a fresh draft. Made through orderInformation, it observes user updates for as
    // long as it lives.
    std::shared_ptr<ORVOrderInformation> draft = ORVOrderInformation::orderInformation();
};

} // namespace

TEST_F(OrderInformation, ASecondFillForTheSameUserKeepsTheChoicesUnlessForced) {
    const auto user = eva();
    draft->populateDefaultOrderValuesForUser(user, false);
    // defaultsSetForUser records whose defaults the draft holds. A second non-forced fill for that
    // same username changes nothing.
    EXPECT_EQ(draft->defaultsSetForUser(), user->username());
    draft->setMessageToDriver("Ring på");
    draft->setPaymentType(methods(user)[1]);
    const QString token = draft->collisionToken();

    draft->populateDefaultOrderValuesForUser(user, false);
    EXPECT_EQ(draft->messageToDriver(), "Ring på");
    EXPECT_EQ(draft->paymentType(), methods(user)[1]);
    EXPECT_EQ(draft->collisionToken(), token);

    // Forced: the message goes back to null, the method falls back to the default invoice at index
    // 0, and a new collision token is drawn.
    draft->populateDefaultOrderValuesForUser(user, true);
    EXPECT_TRUE(draft->messageToDriver().isNull());
    EXPECT_EQ(draft->paymentType(), methods(user)[0]) << "the default method again";
    EXPECT_NE(draft->collisionToken(), token);
}

TEST_F(OrderInformation, AFillTakesTheUsersWishesMethodsTravellerAndCopiesOfTheFields) {
    const auto user = eva();
    draft->populateDefaultOrderValuesForUser(user, false);
    EXPECT_EQ(draft->customerName(), "Eva Lind");
    EXPECT_EQ(draft->customerPhoneNumber(), "+46701234567");
    EXPECT_TRUE(draft->wantSMSNotification());
    // Of the wishes, eva() sets only the station wagon, so the addon set holds just that one.
    EXPECT_EQ(draft->addons(), QSet<QString>{"StationWagon"});
    EXPECT_EQ(draft->availablePaymentTypes(), methods(user));
    ASSERT_TRUE(draft->customFields().has_value());
    ASSERT_EQ(draft->customFields()->size(), 1);
    const auto copy = draft->customFields()->first();
    // Compared by pointer: the draft holds its own copy of the field, so editing it does not touch
    // the user's field.
    EXPECT_NE(copy, user->customFields()->first()) << "a copy, not the user's field";
    EXPECT_TRUE(copy->value().isNull());
    EXPECT_TRUE(copy->required());

    user->setWantStationWagon(false);
    user->setWantEcoFriendlyCab(true);
    // A placeholder first and last name, and a number with the anonymous prefix, count as no
    // traveller, so the forced refill leaves the customer name null.
    user->setFirstName(ORVUser::AnonymousFirstName);
    user->setLastName(ORVUser::AnonymousLastName);
    user->setMobilePhoneNr(ORVUser::AnonymousPhonePrefix + "123");
    draft->populateDefaultOrderValuesForUser(user, true);
    EXPECT_EQ(draft->addons(), QSet<QString>{"EnvironmentallyFriendlyCar"});
    EXPECT_TRUE(draft->customerName().isNull()) << "no traveller from placeholders";
}

TEST_F(OrderInformation, AFillWithoutAUserRecordsNoUserSoTheNextFillRuns) {
    draft->setMessageToDriver("Ring på");
    // With no user, the fill resets the choices and records no user. The next call therefore
    // resets again instead of being skipped.
    draft->populateDefaultOrderValuesForUser(nullptr, false);
    EXPECT_TRUE(draft->defaultsSetForUser().isNull());
    EXPECT_TRUE(draft->messageToDriver().isNull());
    // The app name is the bundle name with every blank removed.
    EXPECT_EQ(draft->appName(), kit::Bundle::mainBundle().bundleName().remove(' '));
    EXPECT_TRUE(draft->wantPush1()) << "the reset's value";
    EXPECT_TRUE(draft->deviceTokenString().isNull()) << "push never registered";

    draft->setMessageToDriver("Ring på");
    // The message is cleared again, which shows that nothing was recorded to skip on.
    draft->populateDefaultOrderValuesForUser(nullptr, false);
    EXPECT_TRUE(draft->messageToDriver().isNull());
}

TEST_F(OrderInformation, PushWishesNeedPushToBeAvailable) {
    const auto user = eva();
    draft->populateDefaultOrderValuesForUser(user, false);
    // Push is not yet registered in this test, so the user's push wishes are dropped.
    EXPECT_FALSE(draft->wantPush1());
    EXPECT_FALSE(draft->wantPush2());

    enablePush();
    // Forced, because a non-forced fill for the same user would change nothing.
    draft->populateDefaultOrderValuesForUser(user, true);
    EXPECT_TRUE(draft->wantPush1());
    EXPECT_TRUE(draft->wantPush2());
    const QByteArray token = ORVPushManager::sharedManager().deviceToken();
    // The token is sent as lowercase hex of the manager's raw token bytes.
    EXPECT_EQ(draft->deviceTokenString(), QString::fromLatin1(token.toHex()));
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]+$").match(draft->deviceTokenString()).hasMatch());
}

TEST_F(OrderInformation, ARequiredFieldWithoutAValueBlocksOnlyMethodsThatNeedTheFields) {
    // Both ends of the trip are set, so only the method and the custom fields decide whether the
    // draft is bookable.
    draft->travelInformation()->setTravelFrom(address(1, "Storgatan"));
    draft->travelInformation()->setTravelTo(address(2, "Kungsgatan"));
    draft->populateDefaultOrderValuesForUser(eva(), false);
    struct Case {
        std::shared_ptr<ORVPaymentType> method;
        bool bookable;
    };
    // eva() has a required field with no value. Invoice and travel account need custom fields, so
    // they are blocked, and so is having no method at all; paying in the car or by card is
    // bookable.
    const Case cases[] = {
        {paymentType(7, "invoice"), false},
        {paymentType(3, "travelaccount"), false},
        {nullptr, false},
        {ORVPaymentType::paymentTypeForPayCash(), true},
        {paymentType(9, "external", "Visa"), true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.method ? test.method->type().toStdString() : "none");
        draft->setPaymentType(test.method);
        EXPECT_EQ(draft->isBookable(), test.bookable);
        // In these cases customFieldsAreRequired is the exact opposite of bookability, because the
        // missing field is the only blocker.
        EXPECT_EQ(draft->customFieldsAreRequired(), !test.bookable);
    }
    draft->setPaymentType(paymentType(7, "invoice"));
    // customFields() gives the draft's own fields, so a value set here is what isBookable reads.
    draft->customFields()->first()->setValue("");
    EXPECT_FALSE(draft->isBookable()) << "an empty value counts as none";
    draft->customFields()->first()->setValue("4711");
    EXPECT_TRUE(draft->isBookable());
    // Removing the destination blocks booking even when every field is filled.
    draft->travelInformation()->setTravelTo(nullptr);
    EXPECT_FALSE(draft->isBookable());
}

TEST_F(OrderInformation, CustomFieldsAreSelectedByLockAndReplacedByLabel) {
    draft->setCustomFields(ORVOrderInformation::CustomFields{customField("a", "Projekt", "1", false, true),
                                                             customField("b", "Kostnad", "2", true, false),
                                                             customField("c", "Projekt", "3", false, false)});
    // One field is locked and two are open.
    EXPECT_EQ(draft->customFieldsWithLocked(true).size(), 1);
    EXPECT_EQ(draft->customFieldsWithLocked(false).size(), 2);
    const auto edited = customField("x", "Projekt", "9", false);
    // The edited field's label matches both a and c, so both become that one object, while b,
    // which has another label, stays.
    draft->updateCustomFieldsWithCustomFields({edited});
    EXPECT_EQ(draft->customFields()->at(0), edited);
    EXPECT_EQ(draft->customFields()->at(1)->fieldId(), "b");
    EXPECT_EQ(draft->customFields()->at(2), edited);
}

TEST_F(OrderInformation, AnEditedFieldReplacesOnlyTheFieldOfItsWholeLabel) {
    // As the passenger's record gives them: labels alike in their first 199 characters.
    const QString alike(199, QLatin1Char('x'));
    // Builds fields from a dictionary, as the passenger's record gives them. The labels share a
    // 199-character prefix and differ only after it.
    const auto field = [&alike](const char* id, const char* label) {
        return ORVCustomField::customFieldWithDictionary(
            {{"Id", id}, {"Label", QString(alike + QString::fromUtf8(label))}, {"Required", true}});
    };
    draft->setCustomFields(ORVOrderInformation::CustomFields{field("1", "Projekt"), field("2", "Kostnad")});
    const auto edited = field("1", "Projekt");
    edited->setValue("X-7");
    // Only the field whose whole label equals the edited one is replaced. Field 2 keeps its null
    // value.
    draft->updateCustomFieldsWithCustomFields({edited});
    EXPECT_EQ(draft->customFields()->at(0), edited);
    EXPECT_EQ(draft->customFields()->at(1)->fieldId(), "2");
    EXPECT_TRUE(draft->customFields()->at(1)->value().isNull());
    EXPECT_FALSE(draft->customFieldsAreValid()) << "the required field is still empty";
}

TEST_F(OrderInformation, APriceAnswerWithoutAnExtraDropsItFromTheChoice) {
    draft->setAddons({"StationWagon", "FossilFree"});
    // The answer offers FossilFree and the eco-friendly car but not the station wagon, so the
    // chosen StationWagon is dropped and FossilFree stays.
    draft->setValuesFromPriceCalculationResponse(json(R"({"TotalAmount": 250,
        "OrderAttributes": ["FossilFree", "EnvironmentallyFriendlyCar"]})"));
    EXPECT_EQ(draft->addons(), QSet<QString>{"FossilFree"});
    EXPECT_EQ(draft->avaliableAddons(), (QStringList{"FossilFree", "EnvironmentallyFriendlyCar"}));
    EXPECT_EQ(draft->toJSONDictionary().value("OrderAttributes"), QJsonArray{"FossilFree"});

    // An answer without OrderAttributes offers nothing, so every chosen addon goes and the body
    // sends an empty array.
    draft->setValuesFromPriceCalculationResponse(json(R"({"TotalAmount": 250})"));
    EXPECT_TRUE(draft->addons().isEmpty());
    EXPECT_EQ(draft->avaliableAddons(), QStringList());
    EXPECT_EQ(draft->toJSONDictionary().value("OrderAttributes"), QJsonArray());
}

TEST_F(OrderInformation, APriceAnswerFillsTheAmountsAndTheTripsTimesWithoutTellingTheTrip) {
    const auto listener = std::make_shared<TripListener>();
    // The listener is checked at the end: filling the times from a price answer must not notify
    // the trip's delegate.
    draft->travelInformation()->setDelegate(listener);
    draft->setValuesFromPriceCalculationResponse(json(R"({"BaseAmount": 200, "TotalAmount": 250.5,
        "FeeAmount": 10, "DiscountAmount": 5, "VatAmount": 15, "VatPercentage": 6, "Currency": "SEK",
        "PickupTime": "2026-12-14T09:30:00+01:00", "ArrivalTime": "2026-12-14T09:52:00+01:00"})"));
    EXPECT_EQ(draft->basePrice(), 200);
    EXPECT_EQ(draft->totalPrice(), 250.5);
    EXPECT_EQ(draft->feeAmount(), 10);
    EXPECT_EQ(draft->discountAmount(), 5);
    EXPECT_EQ(draft->vatAmount(), 15);
    EXPECT_EQ(draft->vatPercentage(), 6);
    EXPECT_EQ(draft->currency(), "SEK");
    EXPECT_FALSE(draft->promotions().has_value());
    const QJsonObject trip = draft->travelInformation()->toJSONDictionary();
    // The trip body gives times as date and hour-minute in the answer's own offset, without
    // seconds.
    EXPECT_EQ(trip.value("PickupTime"), "2026-12-14 09:30");
    EXPECT_EQ(trip.value("DestinationTime"), "2026-12-14 09:52");
    EXPECT_TRUE(listener->calls.isEmpty());

    // The variant that excludes travel times keeps the earlier pickup although the answer has one.
    // It also leaves currency null when the answer has none.
    draft->setValuesFromPriceCalculationResponseExcludingTravelTimes(
        json(R"({"TotalAmount": 300, "PickupTime": "2026-12-14T11:00:00+01:00"})"));
    EXPECT_EQ(draft->totalPrice(), 300);
    EXPECT_TRUE(draft->currency().isNull());
    EXPECT_EQ(draft->travelInformation()->toJSONDictionary().value("PickupTime"), "2026-12-14 09:30");

    draft->setValuesFromPriceCalculationResponse(json(R"({"TotalAmount": 300})"));
    // A later answer without times leaves a pickup value with no date, so the old pickup is not
    // sent again.
    EXPECT_TRUE(draft->travelInformation()->pickupDateAndTimeZone().has_value()) << "a value without a date";
    EXPECT_FALSE(draft->travelInformation()->toJSONDictionary().contains("PickupTime"));
}

TEST_F(OrderInformation, OddlyTypedPriceAnswersAreReadLeniently) {
    draft->setAddons({"FossilFree"});
    // Every value here has an unexpected type. A numeric text for BaseAmount is read as 120.5; an
    // object or array amount reads as 0; an object currency reads as null; a non-array attribute
    // or promotion list counts as none.
    draft->setValuesFromPriceCalculationResponse(json(R"({"BaseAmount": "120.5", "TotalAmount": {"x": 1},
        "Currency": {"Code": "SEK"}, "OrderAttributes": "FossilFree", "Promotions": {"Id": "promo-card"},
        "VatAmount": [1], "PickupTime": 17})"));
    EXPECT_EQ(draft->basePrice(), 120.5);
    EXPECT_EQ(draft->totalPrice(), 0);
    EXPECT_EQ(draft->vatAmount(), 0);
    EXPECT_TRUE(draft->currency().isNull());
    EXPECT_EQ(draft->avaliableAddons(), QStringList());
    // FossilFree was chosen, but the string OrderAttributes offers nothing, so the choice is
    // dropped.
    EXPECT_TRUE(draft->addons().isEmpty());
    EXPECT_FALSE(draft->promotions().has_value());

    // Within arrays, each wrong-typed entry is skipped on its own. Only the string attribute and
    // the one object promotion survive, and of that promotion's payment types only the object
    // entry counts.
    draft->setValuesFromPriceCalculationResponse(json(R"({"TotalAmount": 130,
        "OrderAttributes": [1, null, "FossilFree", {"a": 1}],
        "Promotions": [7, "x", null, {"Id": "promo-card", "Type": "PaymentTypes", "TotalAmount": 95,
                       "PaymentTypes": [3, {"Type": "external", "Brand": "Visa"}, "invoice"]}]})"));
    EXPECT_EQ(draft->avaliableAddons(), QStringList{"FossilFree"});
    ASSERT_TRUE(draft->promotions().has_value());
    ASSERT_EQ(draft->promotions()->size(), 1);
    EXPECT_EQ(draft->promotions()->first()->validPaymentTypes().size(), 1);
}

TEST_F(OrderInformation, OnlyPromotionsWithATextAreKept) {
    // promo-unknown has no downloaded text and the third entry has no id, so only promo-invoice is
    // kept. Its type "Other" is expected to read as 0.
    draft->setValuesFromPriceCalculationResponse(json(R"({"Promotions": [
        {"Id": "promo-unknown", "Type": "PaymentTypes", "TotalAmount": 1},
        {"Id": "promo-invoice", "Type": "Other", "TotalAmount": 2},
        {"Type": "PaymentTypes", "TotalAmount": 3}]})"));
    ASSERT_TRUE(draft->promotions().has_value());
    ASSERT_EQ(draft->promotions()->size(), 1);
    EXPECT_EQ(draft->promotions()->first()->promotionId(), "promo-invoice");
    EXPECT_EQ(draft->promotions()->first()->type(), 0);

    // When every promotion is dropped, the list is present but empty.
    draft->setValuesFromPriceCalculationResponse(json(R"({"Promotions": [{"Id": "promo-unknown"}]})"));
    EXPECT_EQ(draft->promotions(), ORVOrderInformation::Promotions()) << "an empty list, not none";
    // An empty Promotions array gives no list at all, unlike a list whose entries were all
    // dropped.
    draft->setValuesFromPriceCalculationResponse(json(R"({"Promotions": []})"));
    EXPECT_FALSE(draft->promotions().has_value());
}

TEST_F(OrderInformation, ThePromotionPriceAppliesWhenTheChosenMethodIsValidForTheFirstPromotion) {
    draft->setValuesFromPriceCalculationResponse(json(R"({"TotalAmount": 130.7, "Currency": "SEK",
        "Promotions": [
            {"Id": "promo-card", "Type": "PaymentTypes", "TotalAmount": 120,
             "PaymentTypes": [{"Type": "external", "Brand": "Visa"}]},
            {"Id": "promo-invoice", "Type": "PaymentTypes", "TotalAmount": 95,
             "PaymentTypes": [{"Type": "invoice"}]}]})"));
    draft->setAvailablePaymentTypes(ORVOrderInformation::PaymentTypes{paymentType(7, "invoice")});
    EXPECT_EQ(draft->paymentTypePromotionPrice(), 95) << "every type-1 promotion counts for the price";
    struct Case {
        const char* what;
        std::shared_ptr<ORVPaymentType> method;
        double total;
        bool selected;
    };
    // Only a method that matches the first promotion lowers totalPrice, and brand case is ignored,
    // so an upper-case brand still matches. The invoice, valid only for the second promotion,
    // keeps the stored 130.7.
    const Case cases[] = {
        {"a card valid for the first", paymentType(9, "external", "VISA"), 95.0, true},
        {"an invoice, valid only for the second", paymentType(7, "invoice"), 130.7, false},
        {"another brand", paymentType(9, "external", "MasterCard"), 130.7, false},
        {"no method", nullptr, 130.7, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        draft->setPaymentType(test.method);
        EXPECT_EQ(draft->totalPrice(), test.total);
        EXPECT_EQ(draft->orderHasPaymentTypePromotionAndTheCorrectPaymentTypeIsSelected(), test.selected);
        // storedTotalPrice keeps the answer's own total whatever method is chosen.
        EXPECT_EQ(draft->storedTotalPrice(), 130.7);
    }
    EXPECT_FALSE(draft->orderHasAtleastOnePromotedPaymentTypePaymentType()) << "an invoice is offered";
    // With only a matching lowercase-brand card offered and none chosen, the right method exists
    // but is not selected; choosing it turns that check false.
    draft->setAvailablePaymentTypes(ORVOrderInformation::PaymentTypes{paymentType(9, "external", "visa")});
    EXPECT_TRUE(draft->orderHasPaymentTypePromotionTheCorrectPaymentTypeExistsButIsNotSelected());
    draft->setPaymentType(paymentType(9, "external", "visa"));
    EXPECT_FALSE(draft->orderHasPaymentTypePromotionTheCorrectPaymentTypeExistsButIsNotSelected());
}

TEST_F(OrderInformation, APromotionAmountThatIsNoWholeNumberInRangeNeverLowersThePrice) {
    // Each entry either leaves out TotalAmount or gives one that is negative, fractional, beyond
    // the 64-bit range, or not a number. Each must read as AbsentAmount.
    const char* amounts[] = {"",
                             R"("TotalAmount": -5,)",
                             R"("TotalAmount": 95.5,)",
                             R"("TotalAmount": 1e300,)",
                             R"("TotalAmount": 9223372036854775808,)",
                             R"("TotalAmount": "abc",)",
                             R"("TotalAmount": {"v": 1},)",
                             R"("TotalAmount": null,)"};
    for (const char* amount : amounts) {
        SCOPED_TRACE(amount);
        // The amount text is spliced in just before Type, so the empty entry yields a promotion
        // with no TotalAmount.
        const QByteArray answer =
            QByteArray(R"({"TotalAmount": 130.7, "Promotions": [{"Id": "promo-card", )") + amount +
            R"( "Type": "PaymentTypes", "PaymentTypes": [{"Type": "paycash"}]}]})";
        draft->setValuesFromPriceCalculationResponse(json(answer.constData()));
        draft->setPaymentType(ORVPaymentType::paymentTypeForPayCash());
        // Pay-cash matches the promotion's paycash entry, so the promotion price rules apply.
        ASSERT_TRUE(draft->promotedPaymentTypeIsSelected());
        EXPECT_EQ(draft->promotions()->first()->totalAmount(), ORVPromotion::AbsentAmount);
        // Without a usable promotion amount, the promotion price falls back to the stored total
        // truncated: 130.7 gives 130.
        EXPECT_EQ(draft->paymentTypePromotionPrice(), 130);
        EXPECT_EQ(draft->totalPrice(), 130.0) << "the whole stored total";
    }
    draft->setValuesFromPriceCalculationResponse(json(R"({"Promotions": [{"Id": "promo-card",
        "TotalAmount": "95", "DiscountAmount": 35, "Type": "PaymentTypes"}]})"));
    EXPECT_EQ(draft->promotions()->first()->totalAmount(), 95u) << "a numeric text is a number";
    // DiscountAmount is read by the same rules, here as a plain whole number.
    EXPECT_EQ(draft->promotions()->first()->discountAmount(), 35u);
}

TEST_F(OrderInformation, TheStoredTotalIsTruncatedWithSaturation) {
    // Negative and NaN totals give 0. Totals beyond the qint64 range, infinity included, give its
    // maximum. All others simply drop the fraction.
    const std::pair<double, qint64> cases[] = {
        {130.7, 130},
        {-4.5, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {1e30, std::numeric_limits<qint64>::max()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<qint64>::max()},
    };
    for (const auto& [total, whole] : cases) {
        SCOPED_TRACE(total);
        draft->setTotalPrice(total);
        EXPECT_EQ(draft->paymentTypePromotionPrice(), whole);
    }
}

TEST_F(OrderInformation, PromotionEntriesMatchMethodsIgnoringCase) {
    struct Case {
        const char* entryType;
        const char* entryBrand;
        std::shared_ptr<ORVPaymentType> method;
        bool matches;
    };
    // Matching ignores case. In these cases a branded entry matches a method of that brand
    // whatever its type, and fails a method with another brand or none. An invoice entry matches
    // invoice methods whatever the brands. An entry without a brand matches by type, except that
    // an unbranded external entry matches nothing. An entry without a type matches nothing.
    const Case cases[] = {
        {"external", "Visa", paymentType(9, "external", "VISA"), true},
        {"EXTERNAL", "visa", paymentType(9, "external", "Visa"), true},
        {"external", "Visa", paymentType(9, "external", "MasterCard"), false},
        {"external", "Visa", paymentType(9, "invoice", "Visa"), true},
        {"external", "Visa", paymentType(9, "external"), false},
        {"external", nullptr, paymentType(9, "external"), false},
        {"invoice", nullptr, paymentType(7, "invoice", "Företag AB"), true},
        {"Invoice", "Visa", paymentType(8, "INVOICE"), true},
        {"invoice", nullptr, paymentType(3, "travelaccount"), false},
        {nullptr, nullptr, paymentType(3, ""), false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.entryType ? test.entryType : "-") + "/" +
                     (test.entryBrand ? test.entryBrand : "-"));
        QJsonObject entry;
        // Keys are inserted only when given, so the null cases test entries that lack Type or
        // Brand.
        if (test.entryType) {
            entry.insert("Type", test.entryType);
        }
        if (test.entryBrand) {
            entry.insert("Brand", test.entryBrand);
        }
        EXPECT_EQ(ORVPromotionPaymentType(entry).matchesPaymentType(test.method.get()), test.matches);
    }
}

TEST_F(OrderInformation, DiscountTextsAreFilledInOrderWithAWholeAmountAndTheCurrency) {
    draft->setValuesFromPriceCalculationResponse(json(R"({"TotalAmount": 130.7, "Currency": "SEK",
        "Promotions": [{"Id": "promo-card", "Type": "PaymentTypes", "TotalAmount": 95,
                        "PaymentTypes": [{"Type": "external", "Brand": "Visa"}]}]})"));
    draft->setPaymentType(paymentType(9, "external", "Visa"));
    // The received text fills %lld with the stored 130.7 as a whole 130, then %@ with the
    // currency.
    EXPECT_EQ(draft->hasReceivedDiscountString(), "Du fick 130 SEK rabatt") << "the stored total";
    // The title text places its arguments by position, %2$@ before %1$lld, so the currency comes
    // first and then the promotion price, 95.
    EXPECT_EQ(draft->canReceiveDiscountTitleString(), "SEK 95") << "the promotion price";
    EXPECT_EQ(draft->canReceiveDiscountDescriptionString(), "") << "no text under the key";
}

TEST_F(OrderInformation, TheDiscountKeyFollowsThePaymentKind) {
    // The key follows the method's kind and, for external methods, its brand. Pay-cash and no
    // method give an empty key.
    const std::pair<std::shared_ptr<ORVPaymentType>, const char*> cases[] = {
        {paymentType(1, "external", "PayPal"), "user_got_discount_paypal"},
        {paymentType(2, "external", "Visa"), "user_got_discount_card"},
        {paymentType(3, "travelaccount"), "user_got_discount_travelaccount"},
        {paymentType(4, "invoice"), "user_got_discount_invoice"},
        {ORVPaymentType::paymentTypeForPayCash(), ""},
        {nullptr, ""},
    };
    for (const auto& [method, key] : cases) {
        EXPECT_EQ(ORVPromotion::hasReceivedDiscountStringKeyForPaymentType(method.get()), key);
    }
}

TEST_F(OrderInformation, TheTravellersNameIsSplitAtTheFirstBlank) {
    struct Case {
        const char* name;
        const char* first;
        const char* last;
    };
    // The name is split at the first blank, and the rest, blanks included, is the last name. A
    // single word sends only a first name; an empty or null name sends neither key.
    const Case cases[] = {
        {"Anna Maria Berg", "Anna", "Maria Berg"},
        {"Anna", "Anna", nullptr},
        {"", nullptr, nullptr},
        {nullptr, nullptr, nullptr},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name ? test.name : "none");
        draft->setCustomerName(test.name ? QString::fromUtf8(test.name) : QString());
        const QJsonObject body = draft->toJSONDictionary();
        EXPECT_EQ(body.value("FirstName"),
                  test.first ? QJsonValue(test.first) : QJsonValue(QJsonValue::Undefined));
        EXPECT_EQ(body.value("LastName"),
                  test.last ? QJsonValue(test.last) : QJsonValue(QJsonValue::Undefined));
    }
}

TEST_F(OrderInformation, FixedPricesSendTheExpectedPriceAndMeteredOnesDoNot) {
    draft->setValuesFromPriceCalculationResponse(json(R"({"TotalAmount": 130.7, "Currency": "SEK"})"));
    struct Case {
        bool fixed;
        const char* expected;
    };
    const Case cases[] = {
        {true, R"({"PriceType": "fixed", "ExpectedPrice": 130.7, "ExpectedCurrency": "SEK"})"},
        {false, R"({"PriceType": "metered"})"},
    };
    for (const Case& test : cases) {
        // Each case resets the client config, so the body's price keys depend only on
        // FixedPriceEnabled.
        ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
            {{"FixedPriceEnabled", test.fixed}});
        const QJsonObject body = draft->toJSONDictionary();
        QJsonObject price;
        // Copies just the price keys that are present, so the comparison ignores the rest of the
        // body.
        for (const char* key : {"PriceType", "ExpectedPrice", "ExpectedCurrency"}) {
            if (body.contains(key)) {
                price.insert(key, body.value(key));
            }
        }
        EXPECT_EQ(price, json(test.expected));
    }
}

TEST_F(OrderInformation, OrderBodies) {
    draft->travelInformation()->setTravelFrom(address(1, "Storgatan"));
    draft->travelInformation()->setTravelTo(address(2, "Kungsgatan"));
    // The trip's body is taken as it is. withTrip merges it into each expected body, so only the
    // order's own keys need spelling out.
    const QJsonObject trip = draft->travelInformation()->toJSONDictionary();
    const auto withTrip = [&trip](QJsonObject body) {
        for (auto key = trip.begin(); key != trip.end(); ++key) {
            body.insert(key.key(), key.value());
        }
        return body;
    };

    // Pay in car, metered, with a message and the default wishes of a fresh reset.
    ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting({{"FixedPriceEnabled", false}});
    // The reset comes before the values are set, so the expected body shows the reset's defaults:
    // both push wishes on, SMS off, no extras.
    draft->resetUserDefinedOrderValues();
    draft->setPaymentType(ORVPaymentType::paymentTypeForPayCash());
    // An empty message is still sent, as an empty Comment.
    draft->setMessageToDriver("");
    draft->setAppName("Brisvane");
    // Pay-cash sends PaymentId 0, and the notification wishes go as the strings "true" and
    // "false".
    EXPECT_EQ(bodyWithoutToken(), withTrip(json(R"({"AppName": "Brisvane", "Comment": "",
        "PaymentId": 0, "PaymentTypeType": "paycash", "SMSNotification": "false",
        "PushNotification1": "true", "PushNotification2": "true", "OrderAttributes": [],
        "PriceType": "metered"})")));

    // A card, a fixed price lowered by a promotion, a traveller and extras.
    ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting({{"FixedPriceEnabled", true}});
    // The price answer is taken before the reset and survives it. Its promotion lowers the fixed
    // ExpectedPrice to 95 for the matching card, and the app name set earlier is also kept.
    draft->setValuesFromPriceCalculationResponseExcludingTravelTimes(json(R"({"TotalAmount": 130.7,
        "Currency": "SEK", "OrderAttributes": ["StationWagon"],
        "Promotions": [{"Id": "promo-card", "Type": "PaymentTypes", "TotalAmount": 95,
                        "PaymentTypes": [{"Type": "external", "Brand": "Visa"}]}]})"));
    draft->resetUserDefinedOrderValues();
    draft->setPaymentType(paymentType(9, "external", "Visa"));
    draft->setCustomerName("Eva Lind");
    draft->setCustomerPhoneNumber("+46701234567");
    draft->setWantSMSNotification(true);
    draft->setWantPush2(false);
    draft->setAddons({"StationWagon"});
    // The device token also survives the next reset, as the third body shows.
    draft->setDeviceTokenString("a1b2");
    EXPECT_EQ(bodyWithoutToken(), withTrip(json(R"({"AppName": "Brisvane", "DeviceToken": "a1b2",
        "FirstName": "Eva", "LastName": "Lind", "MobilePhoneNumber": "+46701234567",
        "PaymentId": 9, "PaymentTypeType": "external", "SMSNotification": "true",
        "PushNotification1": "true", "PushNotification2": "false", "OrderAttributes": ["StationWagon"],
        "PriceType": "fixed", "ExpectedPrice": 95, "ExpectedCurrency": "SEK"})")));

    // Custom fields: only those with a value, by field id; all empty gives an empty object.
    ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting({{"FixedPriceEnabled", false}});
    // This reset keeps the app name and device token, but drops the traveller, the method and the
    // SMS wish.
    draft->resetUserDefinedOrderValues();
    // Only cost has a value; proj's empty value and ref's null value are both left out of
    // FieldList.
    draft->setCustomFields(ORVOrderInformation::CustomFields{customField("cost", "Kostnad", "4711", true),
                                                             customField("proj", "Projekt", "", false),
                                                             customField("ref", "Referens", nullptr, false)});
    // No method is set after the reset, and FieldList is still sent.
    EXPECT_EQ(bodyWithoutToken(), withTrip(json(R"({"AppName": "Brisvane", "DeviceToken": "a1b2",
        "SMSNotification": "false",
        "PushNotification1": "true", "PushNotification2": "true", "OrderAttributes": [],
        "PriceType": "metered", "FieldList": {"cost": "4711"}})")));
    // They go only with a method that asks for them, as the confirmation shows them.
    const struct {
        std::shared_ptr<ORVPaymentType> method;
        bool sent;
    } methods[] = {
        {paymentType(7, "invoice"), true},
        {paymentType(3, "travelaccount"), true},
        {paymentType(9, "external", "Visa"), false},
        {ORVPaymentType::paymentTypeForPayCash(), false},
    };
    for (const auto& m : methods) {
        SCOPED_TRACE(m.method->type().toStdString());
        draft->setPaymentType(m.method);
        EXPECT_EQ(draft->toJSONDictionary().contains("FieldList"), m.sent);
    }
    draft->setPaymentType(nullptr);
    // Emptying the one valued field leaves FieldList as an empty object, while having no custom
    // fields at all drops the key.
    draft->customFields()->first()->setValue("");
    EXPECT_EQ(draft->toJSONDictionary().value("FieldList"), QJsonObject());
    draft->setCustomFields(std::nullopt);
    EXPECT_FALSE(draft->toJSONDictionary().contains("FieldList"));
}

TEST_F(OrderInformation, TheCollisionTokenLivesHalfAnHourAndEndsWithAReset) {
    // Pins the clock, so the token's age is measured from a known instant.
    kit::Clock::setNow(QDateTime(QDate(2026, 12, 14), QTime(9, 0), QTimeZone::utc()));
    const QString token = draft->collisionToken();
    // The token is an upper-case version-4 UUID: 4 opens the third group and 8, 9, A or B opens
    // the fourth.
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$")
                    .match(token)
                    .hasMatch())
        << token.toStdString();
    EXPECT_EQ(draft->toJSONDictionary().value("CollisionToken"), token);
    // At exactly 1800 seconds the token is still valid, and one second more expires it, so the
    // half-hour limit is inclusive.
    kit::Clock::advance(1800);
    EXPECT_FALSE(draft->collisionTokenHasExpired());
    EXPECT_EQ(draft->collisionToken(), token);
    kit::Clock::advance(1);
    EXPECT_TRUE(draft->collisionTokenHasExpired());
    // Reading an expired token draws a new one and stamps its creation time with the current
    // clock.
    const QString renewed = draft->collisionToken();
    EXPECT_NE(renewed, token);
    EXPECT_EQ(draft->collisionTokenCreatedAt(), kit::Clock::now());
    // A reset replaces the token even before it expires.
    draft->resetCollisionToken();
    EXPECT_NE(draft->collisionToken(), renewed);
}

TEST_F(OrderInformation, AUserUpdateRefillsOnlyTheDraftFilledForThatUserAndAsksForAPrice) {
    const auto listener = std::make_shared<TripListener>();
    draft->travelInformation()->setDelegate(listener);
    const auto post = [](const std::shared_ptr<ORVUser>& user) {
        kit::NotificationCenter::defaultCenter().postNotification(ORVUserManager::UserWasUpdatedNotification,
                                                                  QVariant::fromValue(user));
    };
    // The draft has not been filled for anyone, so the update is ignored and the delegate hears
    // nothing.
    post(eva());
    EXPECT_TRUE(listener->calls.isEmpty()) << "never filled";

    draft->populateDefaultOrderValuesForUser(eva(), false);
    draft->setMessageToDriver("Ring på");
    auto other = eva();
    other->setUsername("bo@example.com");
    // A different username leaves the draft, which is filled for eva(), untouched.
    post(other);
    EXPECT_TRUE(listener->calls.isEmpty());
    EXPECT_EQ(draft->messageToDriver(), "Ring på");

    auto updated = eva();
    updated->setFirstName("Evelina");
    post(updated);
    // An update for the filled user refills its defaults and tells the delegate once, with all
    // three flags false.
    EXPECT_EQ(listener->calls, QStringList{"NNN"});
    EXPECT_EQ(draft->customerName(), "Evelina Lind");
    EXPECT_EQ(draft->messageToDriver(), "Ring på") << "the passenger's own message stays";
}

TEST_F(OrderInformation, AReleasedDraftStopsObservingUserUpdates) {
    // The count includes the fixture's own draft, so the test works relative to it.
    const int before =
        kit::NotificationCenter::defaultCenter().observerCount(ORVUserManager::UserWasUpdatedNotification);
    auto second = ORVOrderInformation::orderInformation();
    EXPECT_EQ(
        kit::NotificationCenter::defaultCenter().observerCount(ORVUserManager::UserWasUpdatedNotification),
        before + 1);
    second->populateDefaultOrderValuesForUser(eva(), false);
    // Releasing the last reference removes the observer, so the post that follows has no released
    // draft to reach.
    second.reset();
    EXPECT_EQ(
        kit::NotificationCenter::defaultCenter().observerCount(ORVUserManager::UserWasUpdatedNotification),
        before);
    kit::NotificationCenter::defaultCenter().postNotification(ORVUserManager::UserWasUpdatedNotification,
                                                              QVariant::fromValue(eva()));
}

TEST_F(OrderInformation, ResettingTheTimeClearsBothTimesAndTheFlags) {
    const auto listener = std::make_shared<TripListener>();
    draft->travelInformation()->setDelegate(listener);
    draft->setValuesFromPriceCalculationResponse(json(R"({"PickupTime": "2026-12-14T09:30:00+01:00",
        "ArrivalTime": "2026-12-14T09:52:00+01:00"})"));
    draft->setIsTravelLater(true);
    draft->setDidSelectArrivalTime(true);
    // The reset clears both times and both flags. The delegate hears a time-only change twice.
    draft->resetDatesAndRelatedBools();
    EXPECT_FALSE(draft->travelInformation()->pickupDateAndTimeZone().has_value());
    EXPECT_FALSE(draft->travelInformation()->arrivalDateAndTimeZone().has_value());
    EXPECT_FALSE(draft->isTravelLater());
    EXPECT_FALSE(draft->didSelectArrivalTime());
    EXPECT_EQ(listener->calls, (QStringList{"NYN", "NYN"}));
}
