#include "sim/UserAccount.h"

namespace sim {

QJsonObject UserAccount::record() const {
    QJsonObject record{
        {"Id", id},
        {"Email", email},
        {"FirstName", firstName},
        {"LastName", lastName},
        {"MobilePhoneNumber", mobilePhoneNumber},
        {"PaymentList", paymentList},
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
