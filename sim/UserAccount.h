#pragma once

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <optional>

namespace sim {

/// One passenger account of the booking service.
struct UserAccount {
    qint64 id = 0;
    QString email;
    QString password;
    /// The token of a social sign-in, when the account has one.
    QString loginToken;
    QString firstName;
    QString lastName;
    QString mobilePhoneNumber;
    /// Whether the passenger has proved with an SMS code that they hold a mobile number they book
    /// with. Until they have, the service refuses their orders with "Warning"
    /// "requiresuserverification" (`OrderRoutes`); a code checked in a request the account signed
    /// proves it (`PhoneVerification`). Every account has it but one made without it (the demo
    /// account of a number not yet proved).
    bool phoneNumberProved = true;
    std::optional<qint64> defaultPaymentId;
    /// The payment methods as the service lists them ("Id", "Type", "Label", "Brand",
    /// "LastFour", "EmailAddress", "Notification").
    QJsonArray paymentList;
    /// The last day each processor card of `paymentList` is valid, by method id.
    QMap<qint64, QDate> cardValidThrough;
    bool canPayInCar = true;
    /// Favourites and locked addresses, as the passenger last uploaded them.
    QJsonArray addressList;
    QJsonArray customFields;
    bool environmentallyFriendlyCar = false;
    bool stationWagon = false;
    bool pushNotification1 = true;
    bool pushNotification2 = true;
    bool pushNotificationFeedback = true;
    bool smsNotification = false;
    /// The discount card a redeemed code gave ("Identifier", "Name", "Description"); empty
    /// when there is none.
    QJsonObject discountCard;

    /// An application's per-install account, still with the placeholder names it was made with.
    bool isAnonymous() const { return firstName == "iPhone" && lastName == "bokning"; }

    /// The user record GET "user/<name>" answers. A card valid for 30 days or less carries
    /// "Notification" {"Level": "warning", "Type": "paymentexpiration", "DaysLeft"}; an expired
    /// one the level "error".
    QJsonObject record() const;

    /// Everything the account holds, to be kept between runs (the payment methods only as the
    /// service lists them: no card number or code is ever held).
    QJsonObject state() const;
    /// The account `state()` wrote.
    static UserAccount fromState(const QJsonObject& state);
};

} // namespace sim
