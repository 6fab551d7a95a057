#pragma once

#include "booking/ORVPromotion.h"
#include "booking/ORVTravelInformation.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QStringList>
#include <memory>
#include <optional>

class ORVCustomField;
class ORVPassengerOption;
class ORVPaymentType;
class ORVUser;
class QObject;

/// The order being composed: its trip, what the last price answer said about it, and the
/// passenger's choices for it (payment method, traveller, message, extras, custom fields). The
/// booking screen keeps one for its whole life; after a placed order the choices are reset and
/// the trip stays. Its JSON is the body of the order request.
class ORVOrderInformation {
public:
    using PaymentTypes = QList<std::shared_ptr<ORVPaymentType>>;
    using CustomFields = QList<std::shared_ptr<ORVCustomField>>;
    using Promotions = QList<std::shared_ptr<ORVPromotion>>;

    static inline const QString StationWagon = QStringLiteral("StationWagon");
    static inline const QString EnvironmentallyFriendlyCar = QStringLiteral("EnvironmentallyFriendlyCar");
    static inline const QString FossilFree = QStringLiteral("FossilFree");

    /// A new, empty trip and no choices; observes the passenger's updates until it is released.
    ORVOrderInformation();
    ~ORVOrderInformation();
    ORVOrderInformation(const ORVOrderInformation&) = delete;
    ORVOrderInformation& operator=(const ORVOrderInformation&) = delete;

    static std::shared_ptr<ORVOrderInformation> orderInformation();

    // ---- the passenger's choices ----

    /// Fills the choices from `user` (none for no user): skipped when not `forced` and already
    /// filled for that user name; otherwise the choices are reset, then device token and
    /// application name, custom-field copies, push, SMS and extras wishes, the default payment
    /// method and the methods offered, and the traveller (when the user has real settings).
    void populateDefaultOrderValuesForUser(const std::shared_ptr<ORVUser>& user, bool forced);
    /// Forgets the passenger's choices and the collision token; push wishes become on, the SMS
    /// wish off. Prices, promotions, trip, device token and application name stay.
    void resetUserDefinedOrderValues();
    /// Clears the trip's two times through its setters, then the later and arrival flags.
    void resetDatesAndRelatedBools();
    /// After a change of the route or the passengers: a price answer's two times were worked out
    /// for the trip as it was, so only the time the passenger chose stays (the arrival when
    /// `didSelectArrivalTime`, else the pickup of a trip for later; none for a trip for now),
    /// without telling the trip's delegate. The next price request carries that time alone and
    /// the service works the other one out for the trip as it is now.
    void keepOnlyTheChosenTime();

    // ---- price answers ----

    /// The amounts, currency, offered extras and promotions of a price answer, then the trip's
    /// pickup and arrival times (without telling the trip's delegate).
    void setValuesFromPriceCalculationResponse(const QJsonObject& response);
    /// The same without the travel times, for the new prices of a refused order.
    void setValuesFromPriceCalculationResponseExcludingTravelTimes(const QJsonObject& response);

    /// The order body: the trip JSON with the collision token, device token, application name,
    /// message, traveller, payment method, notification wishes, extras, price type (with the
    /// expected price when prices are fixed) and the custom fields.
    QJsonObject toJSONDictionary() const;
    /// The trip is bookable and no custom field that the payment method needs is missing.
    bool isBookable() const;

    // ---- prices and promotions ----

    /// The payment-type promotion's price when a method valid for it is chosen, else the stored
    /// total.
    double totalPrice() const;
    void setTotalPrice(double totalPrice) { m_totalPrice = totalPrice; }
    bool orderHasPaymentTypePromotion() const;
    /// The first payment-type promotion.
    std::shared_ptr<ORVPromotion> getPaymentTypePromotionIfExists() const;
    bool promotedPaymentTypeIsSelected() const;
    bool orderHasAtleastOnePromotedPaymentTypePaymentType() const;
    bool orderHasPaymentTypePromotionAndTheCorrectPaymentTypeIsSelected() const;
    bool orderHasPaymentTypePromotionTheCorrectPaymentTypeExistsButIsNotSelected() const;
    /// The lowest total of the stored total (in whole units) and every payment-type promotion.
    qint64 paymentTypePromotionPrice() const;

    /// The discount texts of the confirmation screen, filled with a whole amount and the currency.
    QString hasReceivedDiscountString() const;
    QString canReceiveDiscountTitleString() const;
    QString canReceiveDiscountDescriptionString() const;

    // ---- custom fields ----

    /// False for pay in car and methods the card processor holds; true otherwise, also with no
    /// method chosen.
    bool customFieldsAreRequired() const;
    /// No custom fields, or every required one has a value.
    bool customFieldsAreValid() const;
    /// The fields whose locked flag is `locked`, in order.
    CustomFields customFieldsWithLocked(bool locked) const;
    /// Each given field replaces, in place, every field of the draft with an equal label. A value
    /// so changed is the passenger's: it outlives a refresh of the user while the user still has
    /// an unlocked field of that label.
    void updateCustomFieldsWithCustomFields(const CustomFields& customFields);

    // ---- collision token ----

    /// The duplicate-order guard: the same text for up to `collisionTokenExpirationTime` seconds,
    /// a new one after that or after a reset.
    QString collisionToken() const;
    void resetCollisionToken();
    bool collisionTokenHasExpired() const;

    // ---- plain values ----

    std::shared_ptr<ORVTravelInformation> travelInformation() const { return m_travelInformation; }
    void setTravelInformation(const std::shared_ptr<ORVTravelInformation>& travelInformation) {
        m_travelInformation = travelInformation;
    }
    QString username() const { return m_username; }
    void setUsername(const QString& username) { m_username = username; }

    double basePrice() const { return m_basePrice; }
    void setBasePrice(double value) { m_basePrice = value; }
    /// The total as the last price answer gave it, whatever promotion applies.
    double storedTotalPrice() const { return m_totalPrice; }
    double feeAmount() const { return m_feeAmount; }
    void setFeeAmount(double value) { m_feeAmount = value; }
    double discountAmount() const { return m_discountAmount; }
    void setDiscountAmount(double value) { m_discountAmount = value; }
    double vatAmount() const { return m_vatAmount; }
    void setVatAmount(double value) { m_vatAmount = value; }
    double vatPercentage() const { return m_vatPercentage; }
    void setVatPercentage(double value) { m_vatPercentage = value; }
    QString currency() const { return m_currency; }
    void setCurrency(const QString& currency) { m_currency = currency; }

    /// The extras the last price answer offered; none before the first answer.
    std::optional<QStringList> avaliableAddons() const { return m_avaliableAddons; }
    void setAvaliableAddons(const std::optional<QStringList>& addons) { m_avaliableAddons = addons; }
    /// The extras chosen: filled in from the user's wishes, or switched by the passenger.
    QSet<QString> addons() const { return m_addons; }
    /// The passenger's choice of extras: each one switched on or off by it stays so through a
    /// refresh of the user; the others follow the user's wishes.
    void setAddons(const QSet<QString>& addons);
    /// The last price answer's promotions that have a text; none when it offered none.
    std::optional<Promotions> promotions() const { return m_promotions; }
    void setPromotions(const std::optional<Promotions>& promotions) { m_promotions = promotions; }

    std::shared_ptr<ORVPaymentType> paymentType() const { return m_paymentType; }
    /// The passenger's choice of method; it outlives a refresh of the user that still holds it.
    void setPaymentType(const std::shared_ptr<ORVPaymentType>& paymentType) {
        m_paymentType = paymentType;
        m_setByPassenger.paymentType = paymentType != nullptr;
    }
    std::optional<PaymentTypes> availablePaymentTypes() const { return m_availablePaymentTypes; }
    void setAvailablePaymentTypes(const std::optional<PaymentTypes>& paymentTypes) {
        m_availablePaymentTypes = paymentTypes;
    }
    /// The draft's own copies of the passenger's custom fields; none when it has no array.
    std::optional<CustomFields> customFields() const { return m_customFields; }
    void setCustomFields(const std::optional<CustomFields>& customFields) { m_customFields = customFields; }

    // The traveller and the message as the passenger changes them here outlive a refresh of the
    // user; a traveller only filled in from the user follows the refreshed user.
    QString customerName() const { return m_customerName; }
    void setCustomerName(const QString& name) {
        setByPassenger(m_customerName, name, m_setByPassenger.customerName);
    }
    QString customerPhoneNumber() const { return m_customerPhoneNumber; }
    void setCustomerPhoneNumber(const QString& number) {
        setByPassenger(m_customerPhoneNumber, number, m_setByPassenger.customerPhoneNumber);
    }
    QString messageToDriver() const { return m_messageToDriver; }
    void setMessageToDriver(const QString& message) {
        setByPassenger(m_messageToDriver, message, m_setByPassenger.messageToDriver);
    }

    bool wantPush1() const { return m_wantPush1; }
    void setWantPush1(bool want) { m_wantPush1 = want; }
    bool wantPush2() const { return m_wantPush2; }
    void setWantPush2(bool want) { m_wantPush2 = want; }
    bool wantSMSNotification() const { return m_wantSMSNotification; }
    void setWantSMSNotification(bool want) { m_wantSMSNotification = want; }
    bool isTravelLater() const { return m_isTravelLater; }
    void setIsTravelLater(bool later) { m_isTravelLater = later; }
    bool didSelectArrivalTime() const { return m_didSelectArrivalTime; }
    void setDidSelectArrivalTime(bool selected) { m_didSelectArrivalTime = selected; }

    std::optional<double> estimatedClosestCarInSeconds() const { return m_estimatedClosestCarInSeconds; }
    void setEstimatedClosestCarInSeconds(std::optional<double> seconds) {
        m_estimatedClosestCarInSeconds = seconds;
    }
    std::optional<QList<std::shared_ptr<ORVPassengerOption>>> availablePassengerOptions() const {
        return m_availablePassengerOptions;
    }
    void
    setAvailablePassengerOptions(const std::optional<QList<std::shared_ptr<ORVPassengerOption>>>& options) {
        m_availablePassengerOptions = options;
    }

    QString deviceTokenString() const { return m_deviceTokenString; }
    void setDeviceTokenString(const QString& token) { m_deviceTokenString = token; }
    QString appName() const { return m_appName; }
    void setAppName(const QString& appName) { m_appName = appName; }

    QDateTime collisionTokenCreatedAt() const { return m_collisionTokenCreatedAt; }
    qint64 collisionTokenExpirationTime() const { return m_collisionTokenExpirationTime; }
    void setCollisionTokenExpirationTime(qint64 seconds) { m_collisionTokenExpirationTime = seconds; }
    QString defaultsSetForUser() const { return m_defaultsSetForUser; }
    void setDefaultsSetForUser(const QString& username) { m_defaultsSetForUser = username; }

    /// Refills the choices of the passenger they were filled for, keeping what the passenger set
    /// on this draft (see the setters), then has the trip priced again.
    void userWasUpdated(const std::shared_ptr<ORVUser>& user);
    /// A new random UUID text, upper case.
    static QString newUuid();

private:
    /// Which choices the passenger set on this draft, as against filled in from the user.
    struct SetByPassenger {
        bool paymentType = false;
        bool customerName = false;
        bool customerPhoneNumber = false;
        bool messageToDriver = false;
        /// The extras the passenger switched on or off.
        QSet<QString> addons;
        /// The labels of the custom fields whose values the passenger changed.
        QSet<QString> customFieldLabels;
    };
    /// Stores `value`; a change makes it the passenger's.
    static void setByPassenger(QString& field, const QString& value, bool& set) {
        set = set || field != value;
        field = value;
    }
    struct PassengerChoices;
    PassengerChoices passengerChoices() const;
    /// Puts back, over a refill from `user`, what the passenger had set.
    void restorePassengerChoices(const PassengerChoices& choices, const ORVUser& user);
    void readPriceAnswer(const QJsonObject& response);
    void parsePromotionsFromRepsonse(const QJsonObject& response);
    QString discountString(const QString& key, qint64 amount) const;
    QString promotionKey(const QString& key) const;

    std::shared_ptr<ORVTravelInformation> m_travelInformation;
    QString m_username;
    double m_basePrice = 0;
    double m_totalPrice = 0;
    double m_feeAmount = 0;
    double m_discountAmount = 0;
    double m_vatAmount = 0;
    double m_vatPercentage = 0;
    QString m_currency;
    std::optional<QStringList> m_avaliableAddons;
    QSet<QString> m_addons;
    std::optional<Promotions> m_promotions;
    std::shared_ptr<ORVPaymentType> m_paymentType;
    SetByPassenger m_setByPassenger;
    std::optional<PaymentTypes> m_availablePaymentTypes;
    std::optional<CustomFields> m_customFields;
    QString m_customerName;
    QString m_customerPhoneNumber;
    QString m_messageToDriver;
    bool m_wantPush1 = false;
    bool m_wantPush2 = false;
    bool m_wantSMSNotification = false;
    bool m_isTravelLater = false;
    bool m_didSelectArrivalTime = false;
    std::optional<double> m_estimatedClosestCarInSeconds;
    std::optional<QList<std::shared_ptr<ORVPassengerOption>>> m_availablePassengerOptions;
    QString m_deviceTokenString;
    QString m_appName;
    // Made when first read, also by the order body.
    mutable QString m_collisionToken;
    mutable QDateTime m_collisionTokenCreatedAt;
    qint64 m_collisionTokenExpirationTime = 1800;
    QString m_defaultsSetForUser;
    /// Ties the observation of user updates to the draft's life.
    std::unique_ptr<QObject> m_observerContext;
};
