#pragma once

#include "kit/foundation/Coding.h"

#include <QJsonObject>
#include <QString>
#include <memory>

/// The booking service's notice on a payment method, such as a card that is about to expire
/// ("warning") or has expired ("error"). The level and the type are kept lower-cased.
class ORVPaymentTypeNotification : public kit::Coding {
public:
    ORVPaymentTypeNotification() = default;
    ORVPaymentTypeNotification(const ORVPaymentTypeNotification&) = delete;
    ORVPaymentTypeNotification& operator=(const ORVPaymentTypeNotification&) = delete;

    /// Reads "Level" and "Type" (lower-cased) and "DaysLeft" (0 when absent or not a number).
    static std::shared_ptr<ORVPaymentTypeNotification>
    paymentTypeNotificationWithDictionary(const QJsonObject& dictionary);

    bool isLevelError() const;
    bool isLevelWarning() const;

    /// The text of the key "payment_<level>_<type>"; an expiry warning's text has one number
    /// placeholder, filled with the days left.
    QString paymentTypeNotificationTitle() const;

    /// A new notice with the same values.
    std::shared_ptr<ORVPaymentTypeNotification> copy() const;

    /// The archive holds the level, the type and the days left (a missing count reads 0).
    QString className() const override;
    void encodeWithCoder(kit::KeyedArchiver& coder) const override;
    bool initWithCoder(const kit::KeyedUnarchiver& coder) override;

    /// One line per field.
    QString debugDescription() const;

    QString level() const { return m_level; }
    void setLevel(const QString& level) { m_level = level; }
    QString type() const { return m_type; }
    void setType(const QString& type) { m_type = type; }
    qint64 daysLeft() const { return m_daysLeft; }
    void setDaysLeft(qint64 daysLeft) { m_daysLeft = daysLeft; }

private:
    QString m_level;
    QString m_type;
    qint64 m_daysLeft = 0;
};
