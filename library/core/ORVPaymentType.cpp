/*
 * Builds payment methods from service JSON, from a stored order record, or as the fixed pay-in-car
 * method, and derives every text and icon that screens and analytics show. It works from the type
 * string, brand, name, last four digits and e-mail address. Each display method picks its branch
 * by comparing m_type with the type constants. An external method is then split into card or
 * wallet by its lower-cased brand. Identity rests only on the integer id and the type, which
 * isEqual and hash share, and archiving writes and reads the same seven keys.
 */
#include "core/ORVPaymentType.h"

#include "artwork/payments/ORVPayInvoiceImage.h"
#include "booking/DbOrderPaymentType.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVLenientJson.h"
#include "core/ORVOptionalIntegerCoding.h"
#include "core/ORVTexts.h"
#include "core/OrvantaLibrary.h"
#include "kit/foundation/KeyedArchiver.h"
#include "kit/foundation/KeyedUnarchiver.h"
#include "kit/ui/controls/Image.h"
#include "payments/ORVPaymentIconHelper.h"

#include <QHash>
#include <array>
#include <cmath>
#include <utility>

namespace {

// encodeWithCoder and initWithCoder both use these archive keys, so changing one means values
// archived under the old key are no longer read back into that field.
const QString kPaymentIdArchiveKey = QStringLiteral("paymentId");
const QString kTypeArchiveKey = QStringLiteral("type");
const QString kNameArchiveKey = QStringLiteral("name");
const QString kBrandArchiveKey = QStringLiteral("brand");
const QString kLastFourArchiveKey = QStringLiteral("lastfour");
const QString kEmailAddressArchiveKey = QStringLiteral("emailaddress");
const QString kNotificationArchiveKey = QStringLiteral("paymentTypeNotification");

// These are keys into the localized texts used by the display methods; they are never shown as
// they stand.
const QString kPayInCarKey = QStringLiteral("payment_type_pay_in_car");
const QString kTravelAccountTypeKey = QStringLiteral("payment_type_travel_account");
const QString kInvoiceTypeKey = QStringLiteral("payment_type_invoice");
const QString kCreditCardTypeKey = QStringLiteral("payment_type_credit_card");
const QString kPayPalKey = QStringLiteral("paypal");

// This value is compared with the lower-cased brand, so it must stay lower case itself.
const QString kPayPalBrand = QStringLiteral("paypal");
// These are fixed labels used by the analytics names and as the target words of
// swedishTranslationOfPaymentTypeString, whatever the device language.
const QString kPayInCarLabel = QStringLiteral("Betala i bil");
const QString kTravelAccountLabel = QStringLiteral("Resekonto");
const QString kInvoiceLabel = QStringLiteral("Faktura");

using ORVTexts::text;

// An absent string and an empty string count alike here.
bool isPresent(const QString& value) {
    return !NSString_OrvantaLibrary::isNullOrEmpty(value);
}

/// "<first> (<second>)".
QString withParenthesis(const QString& first, const QString& second) {
    return QStringLiteral("%1 (%2)").arg(first, second);
}

// The picture is looked up by name in the library bundle; when no bundle is found this returns a
// null QImage.
QImage libraryPicture(const QString& name) {
    const kit::Bundle* bundle = OrvantaLibrary::libraryBundle();
    return bundle ? kit::Image::named(name, *bundle).bitmap() : QImage();
}

} // namespace

std::shared_ptr<ORVPaymentType> ORVPaymentType::paymentTypeWithDictionary(const QJsonObject& dictionary) {
    auto method = std::make_shared<ORVPaymentType>();
    method->m_paymentId = ORVLenientJson::wholeNumber(dictionary.value(QStringLiteral("Id")));
    method->m_type = ORVLenientJson::text(dictionary.value(QStringLiteral("Type")));
    method->m_name = ORVLenientJson::text(dictionary.value(QStringLiteral("Label")));
    method->m_brand = ORVLenientJson::text(dictionary.value(QStringLiteral("Brand")));
    method->m_lastFour = ORVLenientJson::text(dictionary.value(QStringLiteral("LastFour")));
    method->m_emailAddress = ORVLenientJson::text(dictionary.value(QStringLiteral("EmailAddress")));
    const QJsonValue notice = dictionary.value(QStringLiteral("Notification"));
    // Only an object under "Notification" yields a notice. A string, array or null leaves the
    // notice empty, and then the error and warning checks are both false.
    if (notice.isObject()) {
        method->m_paymentTypeNotification =
            ORVPaymentTypeNotification::paymentTypeNotificationWithDictionary(notice.toObject());
    }
    return method;
}

std::shared_ptr<ORVPaymentType> ORVPaymentType::paymentTypeForPayCash() {
    auto method = std::make_shared<ORVPaymentType>();
    // An absent id also counts as 0 through paymentIdValue, so a parsed "paycash" method without
    // "Id" is equal to this one.
    method->m_paymentId = 0;
    method->m_type = TypePayCash;
    return method;
}

std::shared_ptr<ORVPaymentType>
ORVPaymentType::paymentTypeFromOrderPaymentType(const DbOrderPaymentType* record) {
    if (!record) {
        return nullptr;
    }
    auto method = std::make_shared<ORVPaymentType>();
    // No notice is set here, so the error and warning checks are false for a method rebuilt from
    // an order.
    method->m_paymentId = record->paymentId();
    method->m_type = record->type();
    method->m_name = record->name();
    method->m_brand = record->brand();
    method->m_lastFour = record->lastFour();
    method->m_emailAddress = record->emailAddress();
    return method;
}

QString ORVPaymentType::swedishTranslationOfPaymentTypeString(const QString& text) {
    if (NSString_OrvantaLibrary::isNullOrEmpty(text)) {
        return kPayInCarLabel;
    }
    // The first word in this list that the text contains wins, and every occurrence of that word
    // is replaced. Example: "Invoice (Project 7)" becomes "Faktura (Project 7)".
    static const std::array<std::pair<const char*, const QString*>, 9> words = {{
        {"Pay in car", &kPayInCarLabel},
        {"Betale i bilen", &kPayInCarLabel},
        {"Maksa autossa", &kPayInCarLabel},
        {"Travel account", &kTravelAccountLabel},
        {"Reisekonto", &kTravelAccountLabel},
        {"Matkatili", &kTravelAccountLabel},
        {"Invoice", &kInvoiceLabel},
        {"Faktura", &kInvoiceLabel},
        {"Lasku", &kInvoiceLabel},
    }};
    for (const auto& [word, swedish] : words) {
        const QString found = QString::fromUtf8(word);
        // Matching is case-sensitive, so "pay in car" comes back unchanged.
        if (text.contains(found)) {
            return QString(text).replace(found, *swedish);
        }
    }
    return text;
}

std::shared_ptr<ORVPaymentType> ORVPaymentType::copy() const {
    auto copied = std::make_shared<ORVPaymentType>();
    copied->m_paymentId = m_paymentId;
    copied->m_type = m_type;
    copied->m_name = m_name;
    copied->m_brand = m_brand;
    copied->m_lastFour = m_lastFour;
    copied->m_emailAddress = m_emailAddress;
    // A null notice stays null. A present notice is duplicated through its own copy, so the two
    // methods never share one notice object.
    copied->m_paymentTypeNotification =
        m_paymentTypeNotification ? m_paymentTypeNotification->copy() : nullptr;
    return copied;
}

bool ORVPaymentType::isPayPalBrand() const {
    // The check ignores case: "PayPal" and "PAYPAL" both count.
    return m_brand.toLower() == kPayPalBrand;
}

bool ORVPaymentType::isCreditCard() const {
    // Both this check and isPayPalAccount require type "external". A "creditcard" or
    // "creditcard_prepaid" type is not counted here, although displayType names it a credit card.
    return isTypeExternalPaymentProvider() && !isPayPalBrand();
}

bool ORVPaymentType::isPayPalAccount() const {
    return isTypeExternalPaymentProvider() && isPayPalBrand();
}

bool ORVPaymentType::hasPaymentTypeNotificationError() const {
    return m_paymentTypeNotification && m_paymentTypeNotification->isLevelError();
}

bool ORVPaymentType::hasPaymentTypeNotificationWarning() const {
    return m_paymentTypeNotification && m_paymentTypeNotification->isLevelWarning();
}

QString ORVPaymentType::displayType() const {
    // Each test compares m_type with a different constant, so at most one branch applies; an
    // unknown type falls through and is shown raw.
    if (isPayCash()) {
        return text(kPayInCarKey);
    }
    if (isTravelAccount()) {
        return text(kTravelAccountTypeKey);
    }
    if (isInvoice()) {
        return text(kInvoiceTypeKey);
    }
    if (m_type == TypeCreditCard || m_type == TypeCreditCardPrepaid) {
        return text(kCreditCardTypeKey);
    }
    if (isTypeExternalPaymentProvider()) {
        // An external method with any other brand, an empty brand included, is labelled a credit
        // card.
        return text(isPayPalBrand() ? kPayPalKey : kCreditCardTypeKey);
    }
    return m_type;
}

QString ORVPaymentType::displayTitle() const {
    // Kinds with a fixed label use the type text as their title. An external method prefers its
    // own name. An unknown type shows as "type (name)": type "voucher" with name "Gift" gives
    // "voucher (Gift)", and with an empty name "voucher ()".
    if (isPayCash() || isTravelAccount() || isInvoice() || m_type == TypeCreditCard ||
        m_type == TypeCreditCardPrepaid) {
        return displayType();
    }
    if (isTypeExternalPaymentProvider()) {
        if (isPresent(m_name)) {
            return m_name;
        }
        return text(isPayPalAccount() ? kPayPalKey : kCreditCardTypeKey);
    }
    return withParenthesis(m_type, m_name);
}

QString ORVPaymentType::displayDetail() const {
    if (isTravelAccount()) {
        // The name is dropped when it equals the localized kind text, so the detail line does not
        // repeat the title.
        return m_name == text(kTravelAccountTypeKey) ? QString() : m_name;
    }
    if (isInvoice()) {
        return m_name == text(kInvoiceTypeKey) ? QString() : m_name;
    }
    if (m_type == TypeCreditCard || m_type == TypeCreditCardPrepaid) {
        return m_name;
    }
    if (isTypeExternalPaymentProvider()) {
        if (isPresent(m_lastFour)) {
            // Only the last four digits are kept: "4242" gives "**** **** **** 4242". The e-mail
            // address is shown only when no digits are present.
            return QStringLiteral("**** **** **** %1").arg(m_lastFour);
        }
        return isPresent(m_emailAddress) ? m_emailAddress : QString();
    }
    return {};
}

QString ORVPaymentType::displayName() const {
    // Pay in car ignores the name entirely.
    if (isPayCash()) {
        return text(kPayInCarKey);
    }
    const QString typeText = displayType();
    // A name takes precedence over digits and e-mail. External methods show the name alone; other
    // kinds wrap it as "type (name)".
    if (isPresent(m_name)) {
        return isTypeExternalPaymentProvider() ? m_name : withParenthesis(typeText, m_name);
    }
    if (isTypeExternalPaymentProvider() && isPresent(m_lastFour)) {
        // This is the compact digit form: a card type text T with "1234" gives "T (****1234)".
        return QStringLiteral("%1 (****%2)").arg(typeText, m_lastFour);
    }
    if (isTypeExternalPaymentProvider() && isPresent(m_emailAddress)) {
        return withParenthesis(typeText, m_emailAddress);
    }
    // Only a travel account with nothing else to show uses its own text key. An unknown type
    // without a name returns the raw type.
    return isTravelAccount() ? text(QStringLiteral("travel_account")) : typeText;
}

QString ORVPaymentType::displayNameForAnalytics() const {
    if (isTravelAccount()) {
        // The name is wrapped even when it is empty, which gives "Resekonto ()".
        return withParenthesis(kTravelAccountLabel, m_name);
    }
    if (isInvoice()) {
        return withParenthesis(kInvoiceLabel, m_name);
    }
    if (isTypeExternalPaymentProvider()) {
        // Cards report the raw brand, so an empty brand gives an empty label. Every other kind,
        // "creditcard" and unknown types included, falls through to the pay-in-car label.
        return isPayPalAccount() ? QStringLiteral("PayPal") : m_brand;
    }
    return kPayInCarLabel;
}

ORVPaymentBrand ORVPaymentType::paymentBrandForPaymentType() const {
    static const QHash<QString, ORVPaymentBrand> brands = {
        {QStringLiteral("visa"), ORVPaymentBrandVisa},
        {QStringLiteral("mastercard"), ORVPaymentBrandMasterCard},
        {QStringLiteral("discover"), ORVPaymentBrandDiscover},
        {QStringLiteral("jcb"), ORVPaymentBrandJCB},
        {QStringLiteral("amex"), ORVPaymentBrandAmex},
        {QStringLiteral("american express"), ORVPaymentBrandAmex},
        {QStringLiteral("diners club"), ORVPaymentBrandDinersClub},
        {QStringLiteral("maestro"), ORVPaymentBrandMaestro},
        {QStringLiteral("uk maestro"), ORVPaymentBrandMaestro},
        {QStringLiteral("china unionpay"), ORVPaymentBrandUnionPay},
    };
    // The whole lower-cased brand must match: "Visa" matches, while "Visa Electron" gives unknown.
    return brands.value(m_brand.toLower(), ORVPaymentBrandUnknown);
}

QImage ORVPaymentType::imageForPaymentType() const {
    if (isTypeExternalPaymentProvider()) {
        // Every kind other than "external" and "paycash" gets the invoice picture, cards not held
        // by the processor included.
        return ORVPaymentIconHelper::cardIconForBrand(m_brand, 50, 33);
    }
    if (isPayCash()) {
        return libraryPicture(QStringLiteral("card_small_car"));
    }
    return ORVPayInvoiceImage::image();
}

QImage ORVPaymentType::smallImageForBrightBackground() const {
    return smallImageWithEnding(QString());
}

QImage ORVPaymentType::smallImageForDarkBackground() const {
    // The ending is appended to the picture name: "card_small_car" becomes "card_small_car_w".
    return smallImageWithEnding(QStringLiteral("_w"));
}

QImage ORVPaymentType::smallImageWithEnding(const QString& ending) const {
    if (isTypeExternalPaymentProvider()) {
        return ORVPaymentIconHelper::smallCardIconForBrand(m_brand, 35, 20, ending);
    }
    // As with the large icon, every kind other than "external" and "paycash" uses the invoice
    // picture.
    return libraryPicture(
        (isPayCash() ? QStringLiteral("card_small_car") : QStringLiteral("card_small_invoice")) + ending);
}

bool ORVPaymentType::isEqualToPaymentType(const ORVPaymentType* other) const {
    // Both types must be non-null, so two methods whose type is null are never equal, even with
    // the same id.
    return other && paymentIdValue() == other->paymentIdValue() && !m_type.isNull() &&
           !other->m_type.isNull() && m_type == other->m_type;
}

bool ORVPaymentType::isEqual(const ORVPaymentType* other) const {
    // The same object equals itself even when its type is null, which isEqualToPaymentType alone
    // would reject.
    return other == this || isEqualToPaymentType(other);
}

size_t ORVPaymentType::hash() const {
    // Hashing uses the same two fields as equality, so equal methods hash alike; name, brand and
    // the other fields do not count.
    return qHash(m_type) + qHash(paymentIdValue());
}

QString ORVPaymentType::className() const {
    return QStringLiteral("ORVPaymentType");
}

void ORVPaymentType::encodeWithCoder(kit::KeyedArchiver& coder) const {
    // The optional id is written through its helper, and initWithCoder reads it back through the
    // same helper and key.
    ORVOptionalIntegerCoding::encode(coder, m_paymentId, kPaymentIdArchiveKey);
    coder.encodeString(m_type, kTypeArchiveKey);
    coder.encodeString(m_name, kNameArchiveKey);
    coder.encodeString(m_brand, kBrandArchiveKey);
    coder.encodeString(m_lastFour, kLastFourArchiveKey);
    coder.encodeString(m_emailAddress, kEmailAddressArchiveKey);
    coder.encodeObject(m_paymentTypeNotification.get(), kNotificationArchiveKey);
}

bool ORVPaymentType::initWithCoder(const kit::KeyedUnarchiver& coder) {
    // Each field is read from the key encodeWithCoder wrote it under, and the method always
    // reports success.
    m_paymentId = ORVOptionalIntegerCoding::decode(coder, kPaymentIdArchiveKey);
    m_type = coder.decodeStringForKey(kTypeArchiveKey);
    m_name = coder.decodeStringForKey(kNameArchiveKey);
    m_brand = coder.decodeStringForKey(kBrandArchiveKey);
    m_lastFour = coder.decodeStringForKey(kLastFourArchiveKey);
    m_emailAddress = coder.decodeStringForKey(kEmailAddressArchiveKey);
    m_paymentTypeNotification =
        coder.decodeObjectOfClass<ORVPaymentTypeNotification>(kNotificationArchiveKey);
    return true;
}

QString ORVPaymentType::debugDescription() const {
    QString description =
        QStringLiteral("paymentId: %1\ntype: %2\nname: %3\nbrand: %4\nlastFour: %5\n"
                       "emailAddress: %6")
            .arg(m_paymentId ? QString::number(*m_paymentId) : QStringLiteral("none"), m_type, m_name,
                 m_brand, isPresent(m_lastFour) ? QStringLiteral("****") : QString(),
                 isPresent(m_emailAddress) ? QStringLiteral("(hidden)") : QString());
    if (m_paymentTypeNotification) {
        // The notice's own description follows a heading line.
        description += QStringLiteral("\nnotification:\n") + m_paymentTypeNotification->debugDescription();
    }
    return description;
}
