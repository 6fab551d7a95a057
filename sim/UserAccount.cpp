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
        {"CustomFields", customFields},
        {"EnvironmentallyFriendlyCar", environmentallyFriendlyCar},
        {"StationWagon", stationWagon},
        {"PushNotification1", pushNotification1},
        {"PushNotification2", pushNotification2},
        {"PushNotificationFeedback", pushNotificationFeedback},
        {"SMSNotification", smsNotification},
    };
    if (defaultPaymentId) {
        record.insert("DefaultPaymentId", *defaultPaymentId);
    }
    return record;
}

} // namespace sim
