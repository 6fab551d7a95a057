/*
 * Holds the draft order behind the booking screen and the body sent to book it. Defaults are
 * filled from the signed-in user. Each value the passenger changes is recorded in
 * m_setByPassenger, so that a user-updated notification can refill from the user and then put
 * those choices back. Price answers set the amounts, currency, offered addons, promotions and,
 * optionally, the trip's times; the promotion helpers derive a promoted total and discount texts
 * from them. toJSONDictionary assembles the order body, including a collision token that stays the
 * same until it expires or is reset. userWasUpdated acts only after
 * populateDefaultOrderValuesForUser has recorded a username.
 */
#include "booking/ORVOrderInformation.h"

#include "booking/ORVTravellerNumber.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVCustomField.h"
#include "core/ORVLenientJson.h"
#include "core/ORVPassengerOption.h"
#include "core/ORVPaymentType.h"
#include "core/ORVPushManager.h"
#include "core/ORVTexts.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/NotificationCenter.h"

#include <QHash>
#include <QJsonArray>
#include <QObject>
#include <QRandomGenerator>
#include <QUuid>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Reads one amount from the price answer through the lenient JSON reader, which accepts the forms
// that reader allows.
double amount(const QJsonObject& response, const char* key) {
    return ORVLenientJson::doubleValue(response.value(QLatin1String(key)));
}

/// The time of an ISO 8601 text with its offset; a value without date and zone when the text is
/// absent or not one.
ORVDateAndTimeZone timeFrom(const QJsonValue& value) {
    return ORVDateAndTimeZone::dateAndTimeZoneFromIso8601String(ORVLenientJson::text(value));
}

/// `value` truncated toward zero into the signed 64-bit range: 0 for NaN and below zero, the
/// largest value above the range.
qint64 saturatedWholeAmount(double value) {
    if (std::isnan(value) || value <= 0) {
        return 0;
    }
    // 2^63 is the first double outside the range.
    if (value >= 9223372036854775808.0) {
        return std::numeric_limits<qint64>::max();
    }
    // Only positive values in range get here and are truncated: 149.9 gives 149.
    return static_cast<qint64>(value);
}

// The order body carries flags as the strings "true" and "false", not as JSON booleans.
QString flag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

bool hasNoValue(const std::shared_ptr<ORVCustomField>& field) {
    // An empty value counts as not filled. The field pointer is dereferenced without a check, so
    // it must not be null.
    return field->value().isEmpty();
}

} // namespace

ORVOrderInformation::ORVOrderInformation()
    : m_travelInformation(std::make_shared<ORVTravelInformation>()),
      m_observerContext(std::make_unique<QObject>()) {
    // The observer is registered against m_observerContext, which this object owns. The callback
    // captures `this` and hands the notification's user to userWasUpdated.
    kit::NotificationCenter::defaultCenter().addObserver(
        m_observerContext.get(), ORVUserManager::UserWasUpdatedNotification,
        [this](const kit::Notification& notification) {
            userWasUpdated(notification.object.value<std::shared_ptr<ORVUser>>());
        });
}

ORVOrderInformation::~ORVOrderInformation() = default;

std::shared_ptr<ORVOrderInformation> ORVOrderInformation::orderInformation() {
    return std::make_shared<ORVOrderInformation>();
}

// ---- the passenger's choices ----

void ORVOrderInformation::populateDefaultOrderValuesForUser(const std::shared_ptr<ORVUser>& user,
                                                            bool forced) {
    // Repeated calls for the same username are skipped unless forced. A null user never matches,
    // so it always resets and leaves the recorded username null.
    if (!forced && !m_defaultsSetForUser.isNull() && user && m_defaultsSetForUser == user->username()) {
        return;
    }
    // Clears every user-derived value and every passenger-set flag before refilling, and resets
    // the collision token. The trip, prices and available payment types are not touched here.
    resetUserDefinedOrderValues();

    const QByteArray token = ORVPushManager::sharedManager().deviceToken();
    // The push token is sent as hex. An empty token leaves a null string, so toJSONDictionary
    // omits DeviceToken.
    m_deviceTokenString = token.isEmpty() ? QString() : QString::fromLatin1(token.toHex());
    // Spaces are removed from the bundle name: "My App" becomes "MyApp".
    m_appName = kit::Bundle::mainBundle().bundleName().remove(u' ');

    if (user) {
        // The fields are deep-copied, so values typed into the draft do not change the user's own
        // fields. A user with no fields leaves the draft without any.
        if (const auto fields = user->customFields(); fields && !fields->isEmpty()) {
            CustomFields copies;
            for (const auto& field : *fields) {
                copies << field->copy();
            }
            m_customFields = copies;
        }
        const bool pushEnabled = ORVPushManager::isServiceEnabled();
        // A push preference holds only while the push service is enabled.
        m_wantPush1 = user->wantPush1() && pushEnabled;
        m_wantPush2 = user->wantPush2() && pushEnabled;
        m_wantSMSNotification = user->wantSMSNotification();
        const auto choose = [this](const QString& addon, bool wanted) {
            if (wanted) {
                m_addons.insert(addon);
            } else {
                m_addons.remove(addon);
            }
        };
        choose(EnvironmentallyFriendlyCar, user->wantEcoFriendlyCab());
        choose(StationWagon, user->wantStationWagon());
        m_paymentType = user->defaultPaymentType();
        // Without a list from the user, the previous available payment types stay.
        if (user->paymentTypes()) {
            m_availablePaymentTypes = *user->paymentTypes();
        }
        // Name and phone come from the user only when the user has real settings; otherwise they
        // stay empty from the reset.
        if (user->hasRealUserSettings()) {
            m_customerName = user->fullName();
            m_customerPhoneNumber = ORVTravellerNumber::numberForBooking(*user);
        }
    }
    m_defaultsSetForUser = user ? user->username() : QString();
}

void ORVOrderInformation::resetUserDefinedOrderValues() {
    m_defaultsSetForUser = QString();
    m_paymentType.reset();
    m_setByPassenger = {};
    m_customFields.reset();
    m_messageToDriver = QString();
    m_customerPhoneNumber = QString();
    m_customerName = QString();
    // Both push wishes default on and SMS off until a user's preferences replace them.
    m_wantPush1 = true;
    m_wantPush2 = true;
    m_wantSMSNotification = false;
    m_addons = {};
    resetCollisionToken();
}

void ORVOrderInformation::setAddons(const QSet<QString>& addons) {
    // Marks each addon whose state changes, whether added or removed: going from {A,B} to {B,C}
    // marks A and C. Marks accumulate and are never cleared here.
    for (const QString& addon : addons) {
        if (!m_addons.contains(addon)) {
            m_setByPassenger.addons.insert(addon);
        }
    }
    for (const QString& addon : m_addons) {
        if (!addons.contains(addon)) {
            m_setByPassenger.addons.insert(addon);
        }
    }
    m_addons = addons;
}

void ORVOrderInformation::resetDatesAndRelatedBools() {
    m_travelInformation->setPickupDateAndTimeZone(std::nullopt);
    m_travelInformation->setArrivalDateAndTimeZone(std::nullopt);
    m_isTravelLater = false;
    m_didSelectArrivalTime = false;
}

// Travel now drops both times. Travel later keeps only the arrival time when that was selected,
// and only the pickup time otherwise. The kept value is read before the update replaces both.
void ORVOrderInformation::keepOnlyTheChosenTime() {
    if (!m_travelInformation) {
        return;
    }
    const ORVTravelInformation& trip = *m_travelInformation;
    const bool arrivalChosen = m_isTravelLater && m_didSelectArrivalTime;
    const bool pickupChosen = m_isTravelLater && !m_didSelectArrivalTime;
    m_travelInformation->updateTravelDatesAndTimeZones(
        pickupChosen ? trip.pickupDateAndTimeZone() : std::nullopt,
        arrivalChosen ? trip.arrivalDateAndTimeZone() : std::nullopt);
}

// A snapshot of the draft's passenger-set flags and values, taken before a forced refill and
// restored after it.
struct ORVOrderInformation::PassengerChoices {
    SetByPassenger set;
    std::shared_ptr<ORVPaymentType> paymentType;
    QString customerName;
    QString customerPhoneNumber;
    QString messageToDriver;
    QSet<QString> addons;
    /// The passenger's custom-field values by label.
    QHash<QString, QString> customFieldValues;
};

void ORVOrderInformation::userWasUpdated(const std::shared_ptr<ORVUser>& user) {
    // Only a refresh of the user the defaults were filled for is followed; any other user, or a
    // draft never filled, is ignored.
    if (!user || m_defaultsSetForUser.isNull() || m_defaultsSetForUser != user->username()) {
        return;
    }
    // What the passenger set on this draft outlives the refill, and what was only filled in from
    // the user follows it: replacing an expired card chooses the new card, after the message and
    // the traveller were typed, before the old card's removal refreshes the user.
    const PassengerChoices choices = passengerChoices();
    populateDefaultOrderValuesForUser(user, true);
    restorePassengerChoices(choices, *user);
    if (m_travelInformation) {
        // The delegate is held weakly; when it is gone the draft changes but nothing recalculates.
        if (const auto delegate = m_travelInformation->delegate().lock()) {
            delegate->travelInformationDidUpdate(*m_travelInformation, false, false, false);
        }
    }
}

ORVOrderInformation::PassengerChoices ORVOrderInformation::passengerChoices() const {
    PassengerChoices choices{m_setByPassenger,
                             m_paymentType,
                             m_customerName,
                             m_customerPhoneNumber,
                             m_messageToDriver,
                             m_addons,
                             {}};
    // Keeps custom-field values only for the labels the passenger set.
    for (const auto& field : m_customFields.value_or(CustomFields())) {
        if (m_setByPassenger.customFieldLabels.contains(field->label())) {
            choices.customFieldValues.insert(field->label(), field->value());
        }
    }
    return choices;
}

void ORVOrderInformation::restorePassengerChoices(const PassengerChoices& choices, const ORVUser& user) {
    const SetByPassenger& set = choices.set;
    // A method stays chosen while the user still holds it.
    if (set.paymentType) {
        // Compares against the refreshed user's methods and stores the user's own instance. A
        // method the user no longer has is not restored, so the default chosen during the refill
        // stays.
        for (const auto& method : user.paymentTypes().value_or(ORVUser::PaymentTypes())) {
            if (method && method->isEqual(choices.paymentType.get())) {
                setPaymentType(method);
                break;
            }
        }
    }
    if (set.customerName) {
        m_customerName = choices.customerName;
    }
    if (set.customerPhoneNumber) {
        m_customerPhoneNumber = choices.customerPhoneNumber;
    }
    if (set.messageToDriver) {
        m_messageToDriver = choices.messageToDriver;
    }
    // Only addons the passenger toggled return to their chosen state; the others keep what the
    // refill gave them.
    for (const QString& addon : set.addons) {
        if (choices.addons.contains(addon)) {
            m_addons.insert(addon);
        } else {
            m_addons.remove(addon);
        }
    }
    // The refill cleared these flags, so they are copied back to keep marking the passenger's
    // values for the next refresh.
    m_setByPassenger.customerName = set.customerName;
    m_setByPassenger.customerPhoneNumber = set.customerPhoneNumber;
    m_setByPassenger.messageToDriver = set.messageToDriver;
    m_setByPassenger.addons = set.addons;
    // A value stays while the user still has the field for the passenger to fill; a field the
    // user no longer has, or has now locked, follows the user.
    for (const auto& field : m_customFields.value_or(CustomFields())) {
        if (!field->locked() && choices.customFieldValues.contains(field->label())) {
            field->setValue(choices.customFieldValues.value(field->label()));
            m_setByPassenger.customFieldLabels.insert(field->label());
        }
    }
}

// ---- price answers ----

void ORVOrderInformation::setValuesFromPriceCalculationResponse(const QJsonObject& response) {
    // Besides the price, the answer's pickup and arrival times replace the trip's; a missing time
    // becomes a value without date and zone.
    readPriceAnswer(response);
    m_travelInformation->updateTravelDatesAndTimeZones(
        timeFrom(response.value(QStringLiteral("PickupTime"))),
        timeFrom(response.value(QStringLiteral("ArrivalTime"))));
}

void ORVOrderInformation::setValuesFromPriceCalculationResponseExcludingTravelTimes(
    const QJsonObject& response) {
    // Used when the trip's times must stay as they are.
    readPriceAnswer(response);
}

void ORVOrderInformation::readPriceAnswer(const QJsonObject& response) {
    m_basePrice = amount(response, "BaseAmount");
    m_totalPrice = amount(response, "TotalAmount");
    m_feeAmount = amount(response, "FeeAmount");
    m_discountAmount = amount(response, "DiscountAmount");
    m_vatAmount = amount(response, "VatAmount");
    m_vatPercentage = amount(response, "VatPercentage");
    m_currency = ORVLenientJson::text(response.value(QStringLiteral("Currency")));

    QStringList offered;
    // Entries that are not strings are skipped.
    for (const QJsonValue& addon : response.value(QStringLiteral("OrderAttributes")).toArray()) {
        if (addon.isString()) {
            offered << addon.toString();
        }
    }
    m_avaliableAddons = offered;
    // Drops chosen addons the answer no longer offers: chosen {A,B} with [B] offered leaves {B}.
    m_addons.removeIf([&offered](const QString& addon) { return !offered.contains(addon); });

    parsePromotionsFromRepsonse(response);
}

void ORVOrderInformation::parsePromotionsFromRepsonse(const QJsonObject& response) {
    // Cleared first, so an answer without promotions removes earlier ones. An empty list leaves no
    // promotions at all, not an empty list.
    m_promotions.reset();
    const QJsonArray answer = response.value(QStringLiteral("Promotions")).toArray();
    if (answer.isEmpty()) {
        return;
    }
    Promotions kept;
    for (const QJsonValue& element : answer) {
        if (!element.isObject()) {
            continue;
        }
        const auto promotion = ORVPromotion::promotionWithJsonDictionary(element.toObject());
        // Only promotions enabled in the strings API are kept.
        if (promotion->isEnabledInStringsApi()) {
            kept << promotion;
        }
    }
    m_promotions = kept;
}

// ---- the order body ----

QJsonObject ORVOrderInformation::toJSONDictionary() const {
    QJsonObject body = m_travelInformation ? m_travelInformation->toJSONDictionary() : QJsonObject();
    // Reading the token may create a new one when it is unset or expired.
    body.insert(QStringLiteral("CollisionToken"), collisionToken());
    if (!m_deviceTokenString.isNull()) {
        body.insert(QStringLiteral("DeviceToken"), m_deviceTokenString);
    }
    if (!m_appName.isNull()) {
        body.insert(QStringLiteral("AppName"), m_appName);
    }
    // Null and empty are not the same here: an empty but non-null message is still sent as
    // Comment.
    if (!m_messageToDriver.isNull()) {
        body.insert(QStringLiteral("Comment"), m_messageToDriver);
    }
    if (!m_customerName.isEmpty()) {
        // Splits at spaces: "Anna Maria Berg" sends FirstName "Anna" and LastName "Maria Berg". A
        // single word sends no LastName.
        QStringList parts = m_customerName.split(u' ');
        body.insert(QStringLiteral("FirstName"), parts.takeFirst());
        if (const QString lastName = parts.join(u' '); !lastName.isEmpty()) {
            body.insert(QStringLiteral("LastName"), lastName);
        }
    }
    if (!m_customerPhoneNumber.isEmpty()) {
        body.insert(QStringLiteral("MobilePhoneNumber"), m_customerPhoneNumber);
    }
    // A method without a payment id sends neither payment key.
    if (m_paymentType && m_paymentType->paymentId()) {
        body.insert(QStringLiteral("PaymentId"), *m_paymentType->paymentId());
        body.insert(QStringLiteral("PaymentTypeType"), m_paymentType->type());
    }
    body.insert(QStringLiteral("SMSNotification"), flag(m_wantSMSNotification));
    body.insert(QStringLiteral("PushNotification1"), flag(m_wantPush1));
    body.insert(QStringLiteral("PushNotification2"), flag(m_wantPush2));
    // Sorted so the same set of addons always produces the same array.
    QStringList addons = m_addons.values();
    addons.sort();
    body.insert(QStringLiteral("OrderAttributes"), QJsonArray::fromStringList(addons));
    if (ORVClientConfigManager::sharedManager().fixedPriceIsEnabled()) {
        body.insert(QStringLiteral("PriceType"), QStringLiteral("fixed"));
        // The expected price is the promoted total whenever the promoted method is selected.
        body.insert(QStringLiteral("ExpectedPrice"), totalPrice());
        if (!m_currency.isNull()) {
            body.insert(QStringLiteral("ExpectedCurrency"), m_currency);
        }
    } else {
        body.insert(QStringLiteral("PriceType"), QStringLiteral("metered"));
    }
    // The custom fields belong to the methods that show them: a card or pay in car sends none.
    if (m_customFields && customFieldsAreRequired()) {
        QJsonObject fields;
        for (const auto& field : *m_customFields) {
            // Empty values are left out, keyed by field id.
            if (!hasNoValue(field)) {
                fields.insert(field->fieldId(), field->value());
            }
        }
        body.insert(QStringLiteral("FieldList"), fields);
    }
    return body;
}

bool ORVOrderInformation::isBookable() const {
    // Bookable needs a bookable trip and, when the method needs custom fields, every required one
    // filled.
    return m_travelInformation && m_travelInformation->isBookable() &&
           (!customFieldsAreRequired() || customFieldsAreValid());
}

// ---- prices and promotions ----

double ORVOrderInformation::totalPrice() const {
    // The promoted price is used only while the promoted method is selected; otherwise it is the
    // answer's total.
    if (orderHasPaymentTypePromotionAndTheCorrectPaymentTypeIsSelected()) {
        return static_cast<double>(paymentTypePromotionPrice());
    }
    return m_totalPrice;
}

bool ORVOrderInformation::orderHasPaymentTypePromotion() const {
    return getPaymentTypePromotionIfExists() != nullptr;
}

std::shared_ptr<ORVPromotion> ORVOrderInformation::getPaymentTypePromotionIfExists() const {
    if (!m_promotions) {
        return nullptr;
    }
    const auto found = std::find_if(m_promotions->cbegin(), m_promotions->cend(),
                                    [](const auto& promotion) { return promotion->type() == 1; });
    return found == m_promotions->cend() ? nullptr : *found;
}

bool ORVOrderInformation::promotedPaymentTypeIsSelected() const {
    const auto promotion = getPaymentTypePromotionIfExists();
    return promotion && promotion->paymentTypeIsValidForPromotion(m_paymentType.get());
}

bool ORVOrderInformation::orderHasAtleastOnePromotedPaymentTypePaymentType() const {
    const auto promotion = getPaymentTypePromotionIfExists();
    return promotion && m_availablePaymentTypes &&
           promotion->arrayContainsValidPaymentTypeForPromotion(*m_availablePaymentTypes);
}

bool ORVOrderInformation::orderHasPaymentTypePromotionAndTheCorrectPaymentTypeIsSelected() const {
    return orderHasPaymentTypePromotion() && promotedPaymentTypeIsSelected();
}

bool ORVOrderInformation::orderHasPaymentTypePromotionTheCorrectPaymentTypeExistsButIsNotSelected() const {
    // True when a promoted method is among the user's methods but another one, or none, is
    // selected.
    return orderHasPaymentTypePromotion() && orderHasAtleastOnePromotedPaymentTypePaymentType() &&
           !promotedPaymentTypeIsSelected();
}

qint64 ORVOrderInformation::paymentTypePromotionPrice() const {
    // Starts from the answer's total as a whole amount, then takes the lowest total among type-1
    // promotions: a total of 249.5 with promotions of 199 and 220 gives 199.
    quint64 lowest = static_cast<quint64>(saturatedWholeAmount(m_totalPrice));
    if (m_promotions) {
        for (const auto& promotion : *m_promotions) {
            if (promotion->type() == 1 && promotion->totalAmount() < lowest) {
                lowest = promotion->totalAmount();
            }
        }
    }
    // Promotion totals never exceed the signed range (a larger one reads as absent).
    return static_cast<qint64>(std::min<quint64>(lowest, std::numeric_limits<qint64>::max()));
}

QString ORVOrderInformation::promotionKey(const QString& key) const {
    const auto promotion = getPaymentTypePromotionIfExists();
    // Appends the promotion id: key "x" with id "P7" gives "x_P7". With no promotion the key stays
    // unchanged.
    return promotion ? key + u'_' + promotion->promotionId() : key;
}

QString ORVOrderInformation::discountString(const QString& key, qint64 amount) const {
    // The texts come from the service: filled, never used as formats.
    return NSString_OrvantaLibrary::stringByFillingPlaceholders(ORVTexts::text(key),
                                                                {QString::number(amount), m_currency});
}

QString ORVOrderInformation::hasReceivedDiscountString() const {
    return discountString(
        promotionKey(ORVPromotion::hasReceivedDiscountStringKeyForPaymentType(m_paymentType.get())),
        saturatedWholeAmount(m_totalPrice));
}

QString ORVOrderInformation::canReceiveDiscountTitleString() const {
    // The can-receive texts state the promoted price.
    return discountString(promotionKey(QStringLiteral("user_can_use_discount_title")),
                          paymentTypePromotionPrice());
}

QString ORVOrderInformation::canReceiveDiscountDescriptionString() const {
    return discountString(promotionKey(QStringLiteral("user_can_use_discount_description")),
                          paymentTypePromotionPrice());
}

// ---- custom fields ----

bool ORVOrderInformation::customFieldsAreRequired() const {
    // Custom fields are needed when no method is chosen yet, or the method is neither cash nor an
    // external payment provider.
    return !m_paymentType || !(m_paymentType->isPayCash() || m_paymentType->isTypeExternalPaymentProvider());
}

bool ORVOrderInformation::customFieldsAreValid() const {
    // No fields means nothing to fill, so they are valid.
    if (!m_customFields) {
        return true;
    }
    return std::none_of(m_customFields->cbegin(), m_customFields->cend(),
                        [](const auto& field) { return field->required() && hasNoValue(field); });
}

ORVOrderInformation::CustomFields ORVOrderInformation::customFieldsWithLocked(bool locked) const {
    CustomFields fields;
    if (m_customFields) {
        // Keeps the order of the draft's fields.
        std::copy_if(m_customFields->cbegin(), m_customFields->cend(), std::back_inserter(fields),
                     [locked](const auto& field) { return field->locked() == locked; });
    }
    return fields;
}

void ORVOrderInformation::updateCustomFieldsWithCustomFields(const CustomFields& customFields) {
    // Without fields on the draft, given fields are ignored.
    if (!m_customFields) {
        return;
    }
    for (const auto& given : customFields) {
        for (auto& field : *m_customFields) {
            if (field->label() == given->label()) {
                // A changed value marks the label as set by the passenger. The given field object
                // then replaces the draft's entry, and labels the draft lacks are ignored.
                if (field->value() != given->value()) {
                    m_setByPassenger.customFieldLabels.insert(given->label());
                }
                field = given;
            }
        }
    }
}

// ---- collision token ----

QString ORVOrderInformation::collisionToken() const {
    // Created lazily and then reused, so repeated submissions of one order carry the same token
    // until it expires or is reset. The const method writes the token fields.
    if (m_collisionToken.isNull() || collisionTokenHasExpired()) {
        m_collisionToken = newUuid();
        m_collisionTokenCreatedAt = kit::Clock::now();
    }
    return m_collisionToken;
}

void ORVOrderInformation::resetCollisionToken() {
    // Only the text is cleared. The next read sees a null token and makes a new one with a fresh
    // timestamp.
    m_collisionToken = QString();
}

bool ORVOrderInformation::collisionTokenHasExpired() const {
    // A token with no creation time never expires; otherwise it expires after
    // m_collisionTokenExpirationTime seconds.
    return m_collisionTokenCreatedAt.isValid() &&
           m_collisionTokenCreatedAt.msecsTo(kit::Clock::now()) > m_collisionTokenExpirationTime * 1000;
}

QString ORVOrderInformation::newUuid() {
    // A version-4 UUID from the system's secure random source.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    QByteArray bytes(reinterpret_cast<const char*>(words), sizeof(words));
    // Sets the version nibble to 4.
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);
    // Sets the two variant bits to 10.
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);
    // Written in upper case without braces.
    return QUuid::fromRfc4122(bytes).toString(QUuid::WithoutBraces).toUpper();
}
