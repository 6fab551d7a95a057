#include "sim/UserAccount.h"

namespace sim {

namespace {

constexpr qint64 kNoticeDays = 30;

/// The methods, with a notice on each card about to expire or expired.
QJsonArray withExpiryNotices(const QJsonArray& methods, const QMap<qint64, QDate>& validThrough) {
    const QDate today = QDate::currentDate();
    QJsonArray listed;
    for (const QJsonValue& value : methods) {
        QJsonObject method = value.toObject();
        const QDate lastDay = validThrough.value(method.value("Id").toInteger());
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
    if (defaultPaymentId) {
        record.insert("DefaultPaymentId", *defaultPaymentId);
    }
    return record;
}

} // namespace sim
