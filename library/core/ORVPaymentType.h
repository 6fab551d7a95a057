#pragma once

#include "core/ORVPaymentTypeNotification.h"
#include "kit/foundation/Coding.h"
#include "payments/ORVPaymentBrand.h"

#include <QImage>
#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>

class DbOrderPaymentType;

/// One payment method of the passenger: an entry of the account's payment list, the pay-in-car
/// method the account allows, or the method a stored order was booked with. It knows its kind,
/// its display texts and icons. Kinds by "Type": "paycash" (pay the driver, id 0),
/// "travelaccount", "invoice", "creditcard" and "creditcard_prepaid" (cards the card processor
/// does not hold) and "external" (held by the card processor: a card, or an online-wallet
/// account when the lower-cased brand is "paypal").
class ORVPaymentType : public kit::Coding {
public:
    static inline const QString TypePayCash = QStringLiteral("paycash");
    static inline const QString TypeTravelAccount = QStringLiteral("travelaccount");
    static inline const QString TypeInvoice = QStringLiteral("invoice");
    static inline const QString TypeCreditCard = QStringLiteral("creditcard");
    static inline const QString TypeCreditCardPrepaid = QStringLiteral("creditcard_prepaid");
    static inline const QString TypeExternal = QStringLiteral("external");

    ORVPaymentType() = default;
    ORVPaymentType(const ORVPaymentType&) = delete;
    ORVPaymentType& operator=(const ORVPaymentType&) = delete;

    /// Reads "Id", "Type", "Label" (the name), "Brand", "LastFour", "EmailAddress" and the notice
    /// under "Notification"; what is absent, null or of another kind stays absent.
    static std::shared_ptr<ORVPaymentType> paymentTypeWithDictionary(const QJsonObject& dictionary);
    /// Paying the driver in the car: id 0, type "paycash", nothing else.
    static std::shared_ptr<ORVPaymentType> paymentTypeForPayCash();
    /// The method a stored order was booked with (no notice); none for no record.
    static std::shared_ptr<ORVPaymentType> paymentTypeFromOrderPaymentType(const DbOrderPaymentType* record);
    /// The Swedish words of the analytics labels in place of the first English, Norwegian or
    /// Finnish kind word a stored display name holds; "Betala i bil" for an absent or empty text.
    static QString swedishTranslationOfPaymentTypeString(const QString& text);

    /// A new method with the same values and a copy of the notice.
    std::shared_ptr<ORVPaymentType> copy() const;

    // Kinds.
    bool isPayCash() const { return m_type == TypePayCash; }
    bool isTravelAccount() const { return m_type == TypeTravelAccount; }
    bool isInvoice() const { return m_type == TypeInvoice; }
    bool isTypeExternalPaymentProvider() const { return m_type == TypeExternal; }
    /// A card held by the card processor.
    bool isCreditCard() const;
    /// An online-wallet account held by the card processor.
    bool isPayPalAccount() const;
    bool hasPaymentTypeNotificationError() const;
    bool hasPaymentTypeNotificationWarning() const;

    // Texts, from the localized texts.
    /// The kind's name: the type field of the editor of a method not held by the processor.
    QString displayType() const;
    /// The first line of a payment cell.
    QString displayTitle() const;
    /// The second line of a payment cell; absent when there is nothing to add.
    QString displayDetail() const;
    /// The text kept with each stored order; absent for a method without type and name.
    QString displayName() const;
    /// Fixed Swedish labels of the analytics events; never the card digits.
    QString displayNameForAnalytics() const;

    /// The card brand number of the whole lower-cased brand.
    ORVPaymentBrand paymentBrandForPaymentType() const;

    // Icons; no image when a picture is missing.
    /// The large icon: the processor's card icon (50x33 points), the pay-in-car picture, or the
    /// drawn invoice page.
    QImage imageForPaymentType() const;
    /// The small icon on a bright background.
    QImage smallImageForBrightBackground() const;
    /// The small icon on a dark background.
    QImage smallImageForDarkBackground() const;
    /// The small icon whose picture name ends with `ending`.
    QImage smallImageWithEnding(const QString& ending) const;

    /// Same integer id (absent counts as 0) and same type, which must be present on both sides.
    bool isEqualToPaymentType(const ORVPaymentType* other) const;
    /// True for the same object; false for none; else `isEqualToPaymentType`.
    bool isEqual(const ORVPaymentType* other) const;
    size_t hash() const;

    /// The archive holds all seven values, the notice as an archived object of its own.
    QString className() const override;
    void encodeWithCoder(kit::KeyedArchiver& coder) const override;
    bool initWithCoder(const kit::KeyedUnarchiver& coder) override;

    /// One line per field; the card digits and the e-mail address are not shown.
    QString debugDescription() const;

    std::optional<qint64> paymentId() const { return m_paymentId; }
    void setPaymentId(std::optional<qint64> paymentId) { m_paymentId = paymentId; }
    /// The id's integer value; 0 when absent.
    qint64 paymentIdValue() const { return m_paymentId.value_or(0); }
    QString type() const { return m_type; }
    void setType(const QString& type) { m_type = type; }
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString brand() const { return m_brand; }
    void setBrand(const QString& brand) { m_brand = brand; }
    QString lastFour() const { return m_lastFour; }
    void setLastFour(const QString& lastFour) { m_lastFour = lastFour; }
    QString emailAddress() const { return m_emailAddress; }
    void setEmailAddress(const QString& emailAddress) { m_emailAddress = emailAddress; }
    std::shared_ptr<ORVPaymentTypeNotification> paymentTypeNotification() const {
        return m_paymentTypeNotification;
    }
    void setPaymentTypeNotification(std::shared_ptr<ORVPaymentTypeNotification> notification) {
        m_paymentTypeNotification = std::move(notification);
    }

private:
    bool isPayPalBrand() const;

    std::optional<qint64> m_paymentId;
    QString m_type;
    QString m_name;
    QString m_brand;
    QString m_lastFour;
    QString m_emailAddress;
    std::shared_ptr<ORVPaymentTypeNotification> m_paymentTypeNotification;
};
