/*
 * Turns a passenger account into JSON in two forms. `record()` builds the reply the service sends,
 * and adds an expiry notice to each payment method whose card ends within 30 days. `state()` and
 * `fromState()` write and read back everything the account keeps between runs. The record leaves
 * out the password, login token, phone proof and discount card, and it omits an empty custom field
 * list. The state keeps each card's last day in an object keyed by the method id as text, with ISO
 * dates.
 */
#include "sim/UserAccount.h"

namespace sim {

namespace {

// Cards whose last day is at most this many days away get a notice, so a card ending exactly 30
// days from today still gets a warning.
constexpr qint64 kNoticeDays = 30;

/// The methods, with a notice on each card about to expire or expired.
QJsonArray withExpiryNotices(const QJsonArray& methods, const QMap<qint64, QDate>& validThrough) {
    // This is the local date, so the days left can change at local midnight.
    const QDate today = QDate::currentDate();
    QJsonArray listed;
    for (const QJsonValue& value : methods) {
        QJsonObject method = value.toObject();
        // A method whose id has no last day gets an invalid date from `value`. A missing "Id"
        // reads as 0. Either way the method is set to 31 days left, so it gets no notice.
        const QDate lastDay = validThrough.value(method.value("Id").toInteger());
        // A card ending 10 days ahead gives 10: a warning with DaysLeft 10. A card that ended 3
        // days ago gives -3: the level "error", with DaysLeft clamped to 0. A card ending today
        // gives 0, which is still a warning.
        const qint64 daysLeft = lastDay.isValid() ? today.daysTo(lastDay) : kNoticeDays + 1;
        if (daysLeft <= kNoticeDays) {
            method.insert("Notification", QJsonObject{{"Level", daysLeft < 0 ? "error" : "warning"},
                                                      {"Type", "paymentexpiration"},
                                                      {"DaysLeft", std::max<qint64>(daysLeft, 0)}});
        }
        listed.append(method);
    }
    return listed;
}

} // namespace

QJsonObject UserAccount::record() const {
    QJsonObject record{
        {"Id", id},
        {"Email", email},
        {"FirstName", firstName},
        {"LastName", lastName},
        {"MobilePhoneNumber", mobilePhoneNumber},
        {"PaymentList", withExpiryNotices(paymentList, cardValidThrough)},
        {"CanPayInCar", canPayInCar},
        {"AddressList", addressList},
        {"EnvironmentallyFriendlyCar", environmentallyFriendlyCar},
        {"StationWagon", stationWagon},
        {"PushNotification1", pushNotification1},
        {"PushNotification2", pushNotification2},
        {"PushNotificationFeedback", pushNotificationFeedback},
        {"SMSNotification", smsNotification},
    };
    // The service leaves the list out for accounts that have none.
    if (!customFields.isEmpty()) {
        record.insert("CustomFields", customFields);
    }
    // The key is written only when a default is set; its absence means there is none.
    if (defaultPaymentId) {
        record.insert("DefaultPaymentId", *defaultPaymentId);
    }
    return record;
}

QJsonObject UserAccount::state() const {
    QJsonObject validThrough;
    for (auto day = cardValidThrough.constBegin(); day != cardValidThrough.constEnd(); ++day) {
        // JSON keys must be text, so each method id is written as its decimal number, and
        // `fromState` reads it back with toLongLong.
        validThrough.insert(QString::number(day.key()), day.value().toString(Qt::ISODate));
    }
    QJsonObject state{{"Id", id},
                      {"Email", email},
                      {"Password", password},
                      {"LoginToken", loginToken},
                      {"FirstName", firstName},
                      {"LastName", lastName},
                      {"MobilePhoneNumber", mobilePhoneNumber},
                      {"PhoneNumberProved", phoneNumberProved},
                      {"PaymentList", paymentList},
                      {"CardValidThrough", validThrough},
                      {"CanPayInCar", canPayInCar},
                      {"AddressList", addressList},
                      {"CustomFields", customFields},
                      {"EnvironmentallyFriendlyCar", environmentallyFriendlyCar},
                      {"StationWagon", stationWagon},
                      {"PushNotification1", pushNotification1},
                      {"PushNotification2", pushNotification2},
                      {"PushNotificationFeedback", pushNotificationFeedback},
                      {"SMSNotification", smsNotification},
                      {"DiscountCard", discountCard}};
    if (defaultPaymentId) {
        state.insert("DefaultPaymentId", *defaultPaymentId);
    }
    return state;
}

UserAccount UserAccount::fromState(const QJsonObject& state) {
    UserAccount account;
    account.id = state.value("Id").toInteger();
    account.email = state.value("Email").toString();
    account.password = state.value("Password").toString();
    account.loginToken = state.value("LoginToken").toString();
    account.firstName = state.value("FirstName").toString();
    account.lastName = state.value("LastName").toString();
    account.mobilePhoneNumber = state.value("MobilePhoneNumber").toString();
    // An account kept before numbers were proved needs no proof.
    account.phoneNumberProved = state.value("PhoneNumberProved").toBool(true);
    // Only a JSON number sets the default. Anything else leaves it unset, so a state written
    // without the key reads back the same.
    if (state.value("DefaultPaymentId").isDouble()) {
        account.defaultPaymentId = state.value("DefaultPaymentId").toInteger();
    }
    account.paymentList = state.value("PaymentList").toArray();
    const QJsonObject validThrough = state.value("CardValidThrough").toObject();
    for (auto day = validThrough.constBegin(); day != validThrough.constEnd(); ++day) {
        // A key that is not a number becomes id 0. A date that does not parse becomes an invalid
        // QDate, which `record()` treats as no last day.
        account.cardValidThrough.insert(day.key().toLongLong(),
                                        QDate::fromString(day.value().toString(), Qt::ISODate));
    }
    // Each default given to toBool matches the struct's initial value, so a missing key reads back
    // as a new account would have it.
    account.canPayInCar = state.value("CanPayInCar").toBool(true);
    account.addressList = state.value("AddressList").toArray();
    account.customFields = state.value("CustomFields").toArray();
    account.environmentallyFriendlyCar = state.value("EnvironmentallyFriendlyCar").toBool();
    account.stationWagon = state.value("StationWagon").toBool();
    account.pushNotification1 = state.value("PushNotification1").toBool(true);
    account.pushNotification2 = state.value("PushNotification2").toBool(true);
    account.pushNotificationFeedback = state.value("PushNotificationFeedback").toBool(true);
    account.smsNotification = state.value("SMSNotification").toBool();
    account.discountCard = state.value("DiscountCard").toObject();
    return account;
}

} // namespace sim
