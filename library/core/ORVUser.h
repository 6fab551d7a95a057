#pragma once

#include "core/ORVAddress.h"
#include "core/ORVCustomField.h"
#include "core/ORVDiscountInformation.h"
#include "core/ORVPaymentType.h"
#include "kit/foundation/Coding.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <memory>
#include <optional>

/// The passenger account as the application holds it: the credentials every request is signed
/// with, names and mobile number, six preferences, the payment methods, the account's custom
/// booking fields and the pickup and destination the account may lock. The same class stands
/// for the per-install anonymous account (marked by placeholder names and number) and for the
/// new-user information the account screens fill in. A new user has every text and list absent
/// and every flag off.
///
/// The password and the login token are secrets: the archive never holds them (the user manager
/// keeps them in the keychain), and nothing here writes them anywhere.
class ORVUser : public kit::Coding {
public:
    using PaymentTypes = QList<std::shared_ptr<ORVPaymentType>>;
    using CustomFields = QList<std::shared_ptr<ORVCustomField>>;

    /// The placeholders of the anonymous account.
    static inline const QString AnonymousFirstName = QStringLiteral("iPhone");
    static inline const QString AnonymousLastName = QStringLiteral("bokning");
    static inline const QString AnonymousPhonePrefix = QStringLiteral("+4699");

    ORVUser() = default;
    ORVUser(const ORVUser&) = delete;
    ORVUser& operator=(const ORVUser&) = delete;

    /// A new anonymous user: the credentials, the placeholder names, "+4699" followed by the
    /// whole seconds since 1 January 2001 UTC, reminder pushes 1 and 2 and the feedback push on.
    static std::shared_ptr<ORVUser> anonymousUserWithUsername(const QString& username,
                                                              const QString& password);

    /// Fills the user from the booking service's user record, leniently: booleans may be JSON
    /// booleans, numbers or the texts "true" and "false"; numbers may be numeric texts; what is
    /// absent or of another kind reads as absent or off. An anonymous user keeps its names and
    /// number.
    void updateFromDictionary(const QJsonObject& record);

    /// A deep, independent copy, the secrets included.
    std::shared_ptr<ORVUser> copy() const;

    // Questions.
    /// "first last", or the first name alone when there is no last name.
    QString name() const;
    /// "first last"; the part that is present alone when one is missing.
    QString fullName() const;
    /// False only for the three placeholders together.
    bool hasRealUserSettings() const;
    /// False for a generated password (an upper-case UUID text).
    bool hasRealPassword() const;
    /// False when the number contains "+4699"; true for no number.
    bool hasRealPhoneNumber() const;
    bool hasLockedPickupOrDestination() const;
    /// True for no or an empty payment list, or a list of only pay in car.
    bool hasPayInCarAsTheOnlyPaymentType() const;
    /// The first method whose integer id equals that of `paymentId` (absent counts as 0).
    std::shared_ptr<ORVPaymentType> paymentTypeWithId(std::optional<qint64> paymentId) const;
    /// The method of the default id when it is found, else the first method; none for no list.
    std::shared_ptr<ORVPaymentType> defaultPaymentType() const;

    /// The discount card stored for this user name; none when nothing is stored.
    std::shared_ptr<ORVDiscountInformation> discountInformation() const;
    /// Stores the card for this user name; none removes it.
    void setDiscountInformation(const std::shared_ptr<ORVDiscountInformation>& information) const;

    // Comparison: what a refresh from the service can change.
    /// Id, names, mobile number, payment methods, custom fields, default method and the six
    /// preferences; the credentials, anonymous flag and locked addresses take no part.
    bool isEqualDeep(const ORVUser* other) const;
    /// Two texts equal, an absent text taken as the empty text.
    static bool value(const QString& value, const QString& other);
    /// The same id, first and last name and mobile number (the number moves to another account
    /// when that one proves it with its code, and the phone must learn it).
    bool hasEqualIdNameAndNumberAsUser(const ORVUser& other) const;
    /// Both lists absent, or the same entries in the same order; an absent list equals no
    /// present one, not even an empty one. Custom fields alike.
    bool hasEqualPaymentTypes(const std::optional<PaymentTypes>& paymentTypes) const;
    bool hasEqualCustomFields(const std::optional<CustomFields>& customFields) const;
    bool hasEqualDefaultPaymentTypeAsUser(const ORVUser& other) const;
    bool hasEqualPushEnvironmentalCarAndStationWagonOptionsAsUser(const ORVUser& other) const;

    /// The archive holds everything but the secrets, the discount card and the derived lists.
    QString className() const override;
    void encodeWithCoder(kit::KeyedArchiver& coder) const override;
    /// Reads the archive; an absent flag reads off.
    bool initWithCoder(const kit::KeyedUnarchiver& coder) override;

    // Properties.
    std::optional<qint64> userId() const { return m_userId; }
    void setUserId(std::optional<qint64> userId) { m_userId = userId; }
    QString username() const { return m_username; }
    void setUsername(const QString& username) { m_username = username; }
    QString password() const { return m_password; }
    void setPassword(const QString& password) { m_password = password; }
    QString loginToken() const { return m_loginToken; }
    void setLoginToken(const QString& loginToken) { m_loginToken = loginToken; }
    QString firstName() const { return m_firstName; }
    void setFirstName(const QString& firstName) { m_firstName = firstName; }
    QString lastName() const { return m_lastName; }
    void setLastName(const QString& lastName) { m_lastName = lastName; }
    QString mobilePhoneNr() const { return m_mobilePhoneNr; }
    void setMobilePhoneNr(const QString& mobilePhoneNr) { m_mobilePhoneNr = mobilePhoneNr; }
    std::shared_ptr<ORVAddress> lockedPickupAddress() const { return m_lockedPickupAddress; }
    void setLockedPickupAddress(std::shared_ptr<ORVAddress> address) {
        m_lockedPickupAddress = std::move(address);
    }
    std::shared_ptr<ORVAddress> lockedDestinationAddress() const { return m_lockedDestinationAddress; }
    void setLockedDestinationAddress(std::shared_ptr<ORVAddress> address) {
        m_lockedDestinationAddress = std::move(address);
    }
    std::optional<qint64> defaultPaymentId() const { return m_defaultPaymentId; }
    void setDefaultPaymentId(std::optional<qint64> paymentId) { m_defaultPaymentId = paymentId; }
    std::optional<CustomFields> customFields() const { return m_customFields; }
    void setCustomFields(std::optional<CustomFields> customFields) {
        m_customFields = std::move(customFields);
    }
    std::optional<PaymentTypes> paymentTypes() const { return m_paymentTypes; }
    /// Stores the list and rebuilds the three split lists from it.
    void setPaymentTypes(std::optional<PaymentTypes> paymentTypes);
    PaymentTypes paymentTypesPayPalAccounts() const { return m_paymentTypesPayPalAccounts; }
    PaymentTypes paymentTypesCreditCards() const { return m_paymentTypesCreditCards; }
    /// Every method the card processor does not hold.
    PaymentTypes paymentTypesNonExternalProvider() const { return m_paymentTypesNonExternalProvider; }

    bool wantEcoFriendlyCab() const { return m_wantEcoFriendlyCab; }
    void setWantEcoFriendlyCab(bool want) { m_wantEcoFriendlyCab = want; }
    bool wantStationWagon() const { return m_wantStationWagon; }
    void setWantStationWagon(bool want) { m_wantStationWagon = want; }
    bool wantSMSNotification() const { return m_wantSMSNotification; }
    void setWantSMSNotification(bool want) { m_wantSMSNotification = want; }
    bool wantPush1() const { return m_wantPush1; }
    void setWantPush1(bool want) { m_wantPush1 = want; }
    bool wantPush2() const { return m_wantPush2; }
    void setWantPush2(bool want) { m_wantPush2 = want; }
    bool wantFeedbackPush() const { return m_wantFeedbackPush; }
    void setWantFeedbackPush(bool want) { m_wantFeedbackPush = want; }
    bool isAnonymous() const { return m_isAnonymous; }
    void setIsAnonymous(bool anonymous) { m_isAnonymous = anonymous; }

private:
    QString discountKey() const;

    std::optional<qint64> m_userId;
    QString m_username;
    QString m_password;
    QString m_firstName;
    QString m_lastName;
    QString m_mobilePhoneNr;
    std::shared_ptr<ORVAddress> m_lockedPickupAddress;
    std::shared_ptr<ORVAddress> m_lockedDestinationAddress;
    std::optional<qint64> m_defaultPaymentId;
    std::optional<CustomFields> m_customFields;
    std::optional<PaymentTypes> m_paymentTypes;
    PaymentTypes m_paymentTypesPayPalAccounts;
    PaymentTypes m_paymentTypesCreditCards;
    PaymentTypes m_paymentTypesNonExternalProvider;
    QString m_loginToken;
    bool m_wantEcoFriendlyCab = false;
    bool m_wantStationWagon = false;
    bool m_wantSMSNotification = false;
    bool m_wantPush1 = false;
    bool m_wantPush2 = false;
    bool m_wantFeedbackPush = false;
    bool m_isAnonymous = false;
};

Q_DECLARE_METATYPE(std::shared_ptr<ORVUser>)
