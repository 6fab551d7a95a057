/*
 * Parses, copies, archives and describes a payment method's notice, and builds its localized
 * title. The factory lower-cases the level and type, so the checks and the title key see
 * lower-case text. setLevel and setType store their value unchanged, which is why the level checks
 * lower-case again.
 */
#include "core/ORVPaymentTypeNotification.h"

#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVLenientJson.h"
#include "core/ORVTexts.h"
#include "kit/foundation/KeyedArchiver.h"
#include "kit/foundation/KeyedUnarchiver.h"

#include <cmath>

namespace {

const QString kLevelArchiveKey = QStringLiteral("level");
const QString kTypeArchiveKey = QStringLiteral("type");
const QString kDaysLeftArchiveKey = QStringLiteral("daysLeft");

// These lower-case values are compared with the stored level and type.
const QString kLevelError = QStringLiteral("error");
const QString kLevelWarning = QStringLiteral("warning");
const QString kTypeExpiration = QStringLiteral("paymentexpiration");

} // namespace

std::shared_ptr<ORVPaymentTypeNotification>
ORVPaymentTypeNotification::paymentTypeNotificationWithDictionary(const QJsonObject& dictionary) {
    auto notice = std::make_shared<ORVPaymentTypeNotification>();
    notice->m_level = ORVLenientJson::text(dictionary.value(QStringLiteral("Level"))).toLower();
    notice->m_type = ORVLenientJson::text(dictionary.value(QStringLiteral("Type"))).toLower();
    notice->m_daysLeft =
        ORVLenientJson::wholeNumber(dictionary.value(QStringLiteral("DaysLeft"))).value_or(0);
    return notice;
}

bool ORVPaymentTypeNotification::isLevelError() const {
    return m_level.toLower() == kLevelError;
}

bool ORVPaymentTypeNotification::isLevelWarning() const {
    return m_level.toLower() == kLevelWarning;
}

QString ORVPaymentTypeNotification::paymentTypeNotificationTitle() const {
    // The key is built from the stored strings as they are: level "warning" with type
    // "paymentexpiration" gives "payment_warning_paymentexpiration".
    const QString key = QStringLiteral("payment_%1_%2").arg(m_level, m_type);
    const QString text = ORVTexts::text(key);
    // Only the expiry warning fills its placeholder, so 3 days left puts "3" in place. The type
    // comparison is case-sensitive, unlike the level check.
    if (isLevelWarning() && m_type == kTypeExpiration) {
        return NSString_OrvantaLibrary::stringByFillingPlaceholder(text, QString::number(m_daysLeft));
    }
    return text;
}

std::shared_ptr<ORVPaymentTypeNotification> ORVPaymentTypeNotification::copy() const {
    auto copied = std::make_shared<ORVPaymentTypeNotification>();
    copied->m_level = m_level;
    copied->m_type = m_type;
    copied->m_daysLeft = m_daysLeft;
    return copied;
}

QString ORVPaymentTypeNotification::className() const {
    return QStringLiteral("ORVPaymentTypeNotification");
}

void ORVPaymentTypeNotification::encodeWithCoder(kit::KeyedArchiver& coder) const {
    coder.encodeString(m_level, kLevelArchiveKey);
    coder.encodeString(m_type, kTypeArchiveKey);
    coder.encodeInteger(m_daysLeft, kDaysLeftArchiveKey);
}

bool ORVPaymentTypeNotification::initWithCoder(const kit::KeyedUnarchiver& coder) {
    m_level = coder.decodeStringForKey(kLevelArchiveKey);
    m_type = coder.decodeStringForKey(kTypeArchiveKey);
    m_daysLeft = coder.decodeIntegerForKey(kDaysLeftArchiveKey);
    return true;
}

QString ORVPaymentTypeNotification::debugDescription() const {
    // The second arg call fills %3 with the day count as a number.
    return QStringLiteral("level: %1\ntype: %2\ndaysLeft: %3").arg(m_level, m_type).arg(m_daysLeft);
}
