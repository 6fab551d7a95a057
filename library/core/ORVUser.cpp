/*
 * Implements the passenger account: it builds the anonymous placeholder account, fills an account
 * from the booking service's record, compares accounts deeply and archives them.
 * updateFromDictionary and initWithCoder both pass the payment list through setPaymentTypes, which
 * is the only place that assigns m_paymentTypes, so the three split lists stay in step with the
 * stored list. The archive leaves out the password and login token, so copy() round-trips through
 * the archiver and then carries those two over by hand. The payment and custom-field comparisons
 * share listsAreEqual. The discount card lives in user defaults under a key built from the user
 * name, not in the archive.
 */
#include "core/ORVUser.h"

#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVLenientJson.h"
#include "core/ORVOptionalIntegerCoding.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/KeyedArchiver.h"
#include "kit/foundation/KeyedUnarchiver.h"
#include "kit/foundation/UserDefaults.h"

#include <QJsonArray>
#include <cmath>

namespace {

// Archive keys: renaming one means archives already stored no longer find that field under it.
const QString kUserIdArchiveKey = QStringLiteral("userId");
const QString kUsernameArchiveKey = QStringLiteral("username");
const QString kFirstNameArchiveKey = QStringLiteral("firstName");
const QString kLastNameArchiveKey = QStringLiteral("lastName");
const QString kMobilePhoneNrArchiveKey = QStringLiteral("mobilePhoneNr");
const QString kIsAnonymousArchiveKey = QStringLiteral("isAnonymous");
const QString kLockedPickupArchiveKey = QStringLiteral("lockedPickupAddress");
const QString kLockedDestinationArchiveKey = QStringLiteral("lockedDestinationAddress");
const QString kCustomFieldsArchiveKey = QStringLiteral("customFields");
const QString kPaymentTypesArchiveKey = QStringLiteral("paymentTypes");
const QString kDefaultPaymentIdArchiveKey = QStringLiteral("defaultPaymentId");
const QString kWantEcoFriendlyCabArchiveKey = QStringLiteral("wantEcoFriendlyCab");
const QString kWantStationWagonArchiveKey = QStringLiteral("wantStationWagon");
const QString kWantSMSNotificationArchiveKey = QStringLiteral("wantSMSNotification");
const QString kWantPush1ArchiveKey = QStringLiteral("wantPush1");
const QString kWantPush2ArchiveKey = QStringLiteral("wantPush2");
const QString kWantFeedbackPushArchiveKey = QStringLiteral("wantFeedbackPush");

/// 1 January 2001 00:00:00 UTC, in seconds since the Unix epoch.
constexpr double kReferenceDateSinceEpoch = 978307200;

// Reads one flag leniently: a missing key gives an undefined QJsonValue, which boolValue reads as
// off.
bool flag(const QJsonObject& record, const char* key) {
    return ORVLenientJson::boolValue(record.value(QLatin1String(key)));
}

/// The objects of an array, in order; entries that are not objects are skipped.
QList<QJsonObject> objectsOf(const QJsonValue& value) {
    // A value that is not an array (absent, null, an object) converts to an empty array, so the
    // result is simply empty.
    QList<QJsonObject> objects;
    for (const QJsonValue& entry : value.toArray()) {
        if (entry.isObject()) {
            objects.append(entry.toObject());
        }
    }
    return objects;
}

/// The frame both list comparisons share: the same list object, absent lists, counts, and then
/// the entries pairwise.
template <class T, class Equal>
bool listsAreEqual(const std::optional<QList<std::shared_ptr<T>>>& mine,
                   const std::optional<QList<std::shared_ptr<T>>>& theirs, Equal equal) {
    // Records without a list carry none at all: absent equals absent.
    if (!mine && !theirs) {
        return true;
    }
    // One present and one absent list differ even when the present one is empty: nullopt against
    // an empty list returns false here.
    if (!mine || !theirs || mine->size() != theirs->size()) {
        return false;
    }
    for (qsizetype index = 0; index < mine->size(); ++index) {
        const T* first = mine->at(index).get();
        const T* second = theirs->at(index).get();
        // Identical pointers, two null entries included, match without calling equal; a null entry
        // against a non-null one is a difference.
        if (first != second && (!first || !second || !equal(*first, *second))) {
            return false;
        }
    }
    return true;
}

} // namespace

std::shared_ptr<ORVUser> ORVUser::anonymousUserWithUsername(const QString& username,
                                                            const QString& password) {
    auto user = std::make_shared<ORVUser>();
    user->m_username = username;
    user->m_password = password;
    user->m_firstName = AnonymousFirstName;
    user->m_lastName = AnonymousLastName;
    // Whole seconds since the 2001 reference date: with the clock at 978307260 this gives 60.
    // Format 'f' with 0 decimals rounds and never uses exponent notation, so the number becomes
    // the prefix followed by "60".
    const double secondsSinceReferenceDate = kit::Clock::secondsSinceEpoch() - kReferenceDateSinceEpoch;
    user->m_mobilePhoneNr = AnonymousPhonePrefix + QString::number(secondsSinceReferenceDate, 'f', 0);
    // The anonymous flag makes updateFromDictionary keep these placeholders and makes the manager
    // store the user in the anonymous slot.
    user->m_isAnonymous = true;
    // Of the six preferences only these three start on; the rest keep their default off.
    user->m_wantPush1 = true;
    user->m_wantPush2 = true;
    user->m_wantFeedbackPush = true;
    return user;
}

void ORVUser::updateFromDictionary(const QJsonObject& record) {
    // An anonymous account keeps its placeholder names and number, because hasRealUserSettings
    // recognises it by them.
    if (!m_isAnonymous) {
        m_firstName = ORVLenientJson::text(record.value(QStringLiteral("FirstName")));
        m_lastName = ORVLenientJson::text(record.value(QStringLiteral("LastName")));
        m_mobilePhoneNr = ORVLenientJson::text(record.value(QStringLiteral("MobilePhoneNumber")));
    }
    // The id is overwritten even for anonymous users; an absent or non-numeric Id leaves it
    // absent.
    m_userId = ORVLenientJson::wholeNumber(record.value(QStringLiteral("Id")));

    // Cleared first, so an address the service has unlocked, or a record with no AddressList,
    // leaves nothing stale.
    m_lockedPickupAddress.reset();
    m_lockedDestinationAddress.reset();
    m_customFields.reset();
    // Only entries whose Locked reads true count. When several locked entries share a scope the
    // last one wins, and scopes other than pickup and destination are ignored.
    for (const QJsonObject& entry : objectsOf(record.value(QStringLiteral("AddressList")))) {
        if (!ORVLenientJson::boolValue(entry.value(QStringLiteral("Locked")))) {
            continue;
        }
        const QString scope = ORVLenientJson::text(entry.value(QStringLiteral("Scope")));
        if (scope == QStringLiteral("pickup")) {
            m_lockedPickupAddress = ORVAddress::addressFromJsonDictionary(entry);
        } else if (scope == QStringLiteral("destination")) {
            m_lockedDestinationAddress = ORVAddress::addressFromJsonDictionary(entry);
        }
    }
    // The fields stay absent unless the record holds an array, so an absent list and an empty []
    // remain different for hasEqualCustomFields.
    const QJsonValue customFields = record.value(QStringLiteral("CustomFields"));
    if (customFields.isArray()) {
        CustomFields fields;
        for (const QJsonObject& entry : objectsOf(customFields)) {
            fields.append(ORVCustomField::customFieldWithDictionary(entry));
        }
        m_customFields = fields;
    }
    // An absent or non-numeric DefaultPaymentId clears the default.
    m_defaultPaymentId = ORVLenientJson::wholeNumber(record.value(QStringLiteral("DefaultPaymentId")));

    // Unlike the custom fields, the payment list is always present after this call; it is empty
    // when PaymentList is missing or not an array.
    PaymentTypes paymentTypes;
    for (const QJsonObject& entry : objectsOf(record.value(QStringLiteral("PaymentList")))) {
        paymentTypes.append(ORVPaymentType::paymentTypeWithDictionary(entry));
    }
    // Pay in car goes after the service's methods, so it never displaces one of them as the first
    // entry that defaultPaymentType falls back to.
    if (flag(record, "CanPayInCar")) {
        paymentTypes.append(ORVPaymentType::paymentTypeForPayCash());
    }
    // Goes through the setter so the three split lists are rebuilt from the new list.
    setPaymentTypes(paymentTypes);

    // Each preference reads off unless the record says otherwise, so a key missing from the record
    // turns that preference off.
    m_wantEcoFriendlyCab = flag(record, "EnvironmentallyFriendlyCar");
    m_wantStationWagon = flag(record, "StationWagon");
    m_wantPush1 = flag(record, "PushNotification1");
    m_wantPush2 = flag(record, "PushNotification2");
    m_wantFeedbackPush = flag(record, "PushNotificationFeedback");
    m_wantSMSNotification = flag(record, "SMSNotification");
}

std::shared_ptr<ORVUser> ORVUser::copy() const {
    // Builds the copy from an archive of this user, so the lists and addresses of the copy come
    // from decoding.
    auto copied = kit::KeyedUnarchiver::unarchivedObjectOfClass<ORVUser>(
        kit::KeyedArchiver::archivedDataWithRootObject(*this));
    // Should decoding fail, an empty user still receives the secrets below.
    if (!copied) {
        copied = std::make_shared<ORVUser>();
    }
    // The archive omits both secrets, so they are copied here by hand.
    copied->m_password = m_password;
    copied->m_loginToken = m_loginToken;
    return copied;
}

void ORVUser::setPaymentTypes(std::optional<PaymentTypes> paymentTypes) {
    m_paymentTypes = std::move(paymentTypes);
    // The split lists are rebuilt from nothing on every call, and a null entry goes into none of
    // them.
    m_paymentTypesPayPalAccounts.clear();
    m_paymentTypesCreditCards.clear();
    m_paymentTypesNonExternalProvider.clear();
    // An absent list is walked as an empty one, which leaves all three split lists empty.
    for (const auto& method : m_paymentTypes.value_or(PaymentTypes())) {
        if (!method) {
            continue;
        }
        // Credit card is tested first, so a method that reports both kinds goes only into the
        // credit-card list.
        if (method->isCreditCard()) {
            m_paymentTypesCreditCards.append(method);
        } else if (method->isPayPalAccount()) {
            m_paymentTypesPayPalAccounts.append(method);
        } else {
            m_paymentTypesNonExternalProvider.append(method);
        }
    }
}

QString ORVUser::name() const {
    // Only a null last name is dropped; an empty one gives "Anna " with a trailing space.
    return m_lastName.isNull() ? m_firstName : QStringLiteral("%1 %2").arg(m_firstName, m_lastName);
}

QString ORVUser::fullName() const {
    // When both names are null the result is the null last name; first "Anna" with a null last
    // name gives "Anna".
    if (m_firstName.isNull() || m_lastName.isNull()) {
        return m_firstName.isNull() ? m_lastName : m_firstName;
    }
    return QStringLiteral("%1 %2").arg(m_firstName, m_lastName);
}

bool ORVUser::hasRealUserSettings() const {
    // All three must match: a user with the placeholder names but some other number counts as
    // real.
    return !(m_firstName == AnonymousFirstName && m_lastName == AnonymousLastName &&
             m_mobilePhoneNr.startsWith(AnonymousPhonePrefix));
}

bool ORVUser::hasRealPassword() const {
    return !NSString_OrvantaLibrary::isUUID(m_password);
}

bool ORVUser::hasRealPhoneNumber() const {
    // The prefix counts anywhere in the text, not only at the start as in hasRealUserSettings; a
    // null number contains nothing and so reads as real.
    return !m_mobilePhoneNr.contains(AnonymousPhonePrefix);
}

bool ORVUser::hasLockedPickupOrDestination() const {
    return m_lockedPickupAddress || m_lockedDestinationAddress;
}

bool ORVUser::hasPayInCarAsTheOnlyPaymentType() const {
    // An absent or empty list counts as pay in car only; with one entry, that entry must be
    // non-null and report pay cash.
    if (!m_paymentTypes || m_paymentTypes->isEmpty()) {
        return true;
    }
    return m_paymentTypes->size() == 1 && m_paymentTypes->first() && m_paymentTypes->first()->isPayCash();
}

std::shared_ptr<ORVPaymentType> ORVUser::paymentTypeWithId(std::optional<qint64> paymentId) const {
    for (const auto& method : m_paymentTypes.value_or(PaymentTypes())) {
        // Methods without an id never match. An absent paymentId is compared as 0, so it matches a
        // method whose id is 0.
        if (method && method->paymentId() && *method->paymentId() == paymentId.value_or(0)) {
            return method;
        }
    }
    return nullptr;
}

std::shared_ptr<ORVPaymentType> ORVUser::defaultPaymentType() const {
    if (!m_paymentTypes || m_paymentTypes->isEmpty()) {
        return nullptr;
    }
    // A default id that matches no method falls through to the first method, which may itself be a
    // null entry.
    if (m_defaultPaymentId) {
        if (auto method = paymentTypeWithId(m_defaultPaymentId)) {
            return method;
        }
    }
    return m_paymentTypes->first();
}

QString ORVUser::discountKey() const {
    // One key per user name: user name "anna" gives "discount-anna". The key holds no environment,
    // so every ORVUser with that name in either environment shares the card.
    return QStringLiteral("discount-%1").arg(m_username);
}

std::shared_ptr<ORVDiscountInformation> ORVUser::discountInformation() const {
    // Read from user defaults on each call; nothing is cached on the user.
    return kit::KeyedUnarchiver::unarchivedObjectOfClass<ORVDiscountInformation>(
        kit::UserDefaults::standardUserDefaults().dataForKey(discountKey()));
}

void ORVUser::setDiscountInformation(const std::shared_ptr<ORVDiscountInformation>& information) const {
    kit::UserDefaults& defaults = kit::UserDefaults::standardUserDefaults();
    // This is a const method because it changes only user defaults, never the object.
    if (information) {
        defaults.setArchivedObject(*information, discountKey());
    } else {
        defaults.removeObjectForKey(discountKey());
    }
}

bool ORVUser::isEqualDeep(const ORVUser* other) const {
    // A null other is unequal; the checks stop at the first group that differs.
    return other && hasEqualIdNameAndNumberAsUser(*other) && hasEqualPaymentTypes(other->m_paymentTypes) &&
           hasEqualCustomFields(other->m_customFields) && hasEqualDefaultPaymentTypeAsUser(*other) &&
           hasEqualPushEnvironmentalCarAndStationWagonOptionsAsUser(*other);
}

bool ORVUser::value(const QString& value, const QString& other) {
    // A null text equals the empty text.
    return value == other;
}

bool ORVUser::hasEqualIdNameAndNumberAsUser(const ORVUser& other) const {
    // An absent id compares as 0, so an absent id and an id of 0 count as equal.
    return m_userId.value_or(0) == other.m_userId.value_or(0) && value(m_firstName, other.m_firstName) &&
           value(m_lastName, other.m_lastName) && value(m_mobilePhoneNr, other.m_mobilePhoneNr);
}

bool ORVUser::hasEqualPaymentTypes(const std::optional<PaymentTypes>& paymentTypes) const {
    return listsAreEqual(m_paymentTypes, paymentTypes,
                         [](const ORVPaymentType& first, const ORVPaymentType& second) {
                             // Methods match on paymentIdValue, type and name; no other property
                             // of a method takes part.
                             return first.paymentIdValue() == second.paymentIdValue() &&
                                    value(first.type(), second.type()) && value(first.name(), second.name());
                         });
}

bool ORVUser::hasEqualCustomFields(const std::optional<CustomFields>& customFields) const {
    return listsAreEqual(
        m_customFields, customFields, [](const ORVCustomField& first, const ORVCustomField& second) {
            // Fields match on id, value, required, locked and label; anything else on a field is
            // ignored.
            return value(first.fieldId(), second.fieldId()) && value(first.value(), second.value()) &&
                   first.required() == second.required() && first.locked() == second.locked() &&
                   value(first.label(), second.label());
        });
}

bool ORVUser::hasEqualDefaultPaymentTypeAsUser(const ORVUser& other) const {
    // Unlike the user id, an absent default id differs from any present one, 0 included.
    if (!m_defaultPaymentId || !other.m_defaultPaymentId) {
        return !m_defaultPaymentId && !other.m_defaultPaymentId;
    }
    return *m_defaultPaymentId == *other.m_defaultPaymentId;
}

bool ORVUser::hasEqualPushEnvironmentalCarAndStationWagonOptionsAsUser(const ORVUser& other) const {
    return m_wantEcoFriendlyCab == other.m_wantEcoFriendlyCab &&
           m_wantStationWagon == other.m_wantStationWagon && m_wantPush1 == other.m_wantPush1 &&
           m_wantPush2 == other.m_wantPush2 && m_wantFeedbackPush == other.m_wantFeedbackPush &&
           m_wantSMSNotification == other.m_wantSMSNotification;
}

QString ORVUser::className() const {
    return QStringLiteral("ORVUser");
}

void ORVUser::encodeWithCoder(kit::KeyedArchiver& coder) const {
    // Neither the password nor the login token is written; copy() and the manager's secrets store
    // supply them.
    ORVOptionalIntegerCoding::encode(coder, m_userId, kUserIdArchiveKey);
    coder.encodeString(m_username, kUsernameArchiveKey);
    coder.encodeString(m_firstName, kFirstNameArchiveKey);
    coder.encodeString(m_lastName, kLastNameArchiveKey);
    coder.encodeString(m_mobilePhoneNr, kMobilePhoneNrArchiveKey);
    coder.encodeBool(m_isAnonymous, kIsAnonymousArchiveKey);
    coder.encodeObject(m_lockedPickupAddress.get(), kLockedPickupArchiveKey);
    coder.encodeObject(m_lockedDestinationAddress.get(), kLockedDestinationArchiveKey);
    // An absent list writes no key at all, so absent and empty lists reach the archive in
    // different forms.
    if (m_customFields) {
        coder.encodeArrayOfObjects(*m_customFields, kCustomFieldsArchiveKey);
    }
    if (m_paymentTypes) {
        coder.encodeArrayOfObjects(*m_paymentTypes, kPaymentTypesArchiveKey);
    }
    ORVOptionalIntegerCoding::encode(coder, m_defaultPaymentId, kDefaultPaymentIdArchiveKey);
    coder.encodeBool(m_wantEcoFriendlyCab, kWantEcoFriendlyCabArchiveKey);
    coder.encodeBool(m_wantStationWagon, kWantStationWagonArchiveKey);
    coder.encodeBool(m_wantSMSNotification, kWantSMSNotificationArchiveKey);
    coder.encodeBool(m_wantPush1, kWantPush1ArchiveKey);
    coder.encodeBool(m_wantPush2, kWantPush2ArchiveKey);
    coder.encodeBool(m_wantFeedbackPush, kWantFeedbackPushArchiveKey);
}

bool ORVUser::initWithCoder(const kit::KeyedUnarchiver& coder) {
    m_userId = ORVOptionalIntegerCoding::decode(coder, kUserIdArchiveKey);
    m_username = coder.decodeStringForKey(kUsernameArchiveKey);
    m_firstName = coder.decodeStringForKey(kFirstNameArchiveKey);
    m_lastName = coder.decodeStringForKey(kLastNameArchiveKey);
    m_mobilePhoneNr = coder.decodeStringForKey(kMobilePhoneNrArchiveKey);
    m_isAnonymous = coder.decodeBoolForKey(kIsAnonymousArchiveKey);
    m_lockedPickupAddress = coder.decodeObjectOfClass<ORVAddress>(kLockedPickupArchiveKey);
    m_lockedDestinationAddress = coder.decodeObjectOfClass<ORVAddress>(kLockedDestinationArchiveKey);
    m_customFields = coder.decodeArrayOfObjectsOfClass<ORVCustomField>(kCustomFieldsArchiveKey);
    // Goes through the setter because the split lists are not archived and must be rebuilt.
    setPaymentTypes(coder.decodeArrayOfObjectsOfClass<ORVPaymentType>(kPaymentTypesArchiveKey));
    m_defaultPaymentId = ORVOptionalIntegerCoding::decode(coder, kDefaultPaymentIdArchiveKey);
    m_wantEcoFriendlyCab = coder.decodeBoolForKey(kWantEcoFriendlyCabArchiveKey);
    m_wantStationWagon = coder.decodeBoolForKey(kWantStationWagonArchiveKey);
    m_wantSMSNotification = coder.decodeBoolForKey(kWantSMSNotificationArchiveKey);
    m_wantPush1 = coder.decodeBoolForKey(kWantPush1ArchiveKey);
    m_wantPush2 = coder.decodeBoolForKey(kWantPush2ArchiveKey);
    m_wantFeedbackPush = coder.decodeBoolForKey(kWantFeedbackPushArchiveKey);
    // Always reports success: a missing key does not fail the decode.
    return true;
}
