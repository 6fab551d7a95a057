/*
 * Reads the service's description of a passenger's discount card from JSON and stores it in keyed
 * archives. The name and description go through ORVShownText, as a line and as a message, before
 * being kept. Archives therefore hold the prepared display texts, while the identifier is kept
 * exactly as the lenient read gives it.
 */
#include "core/ORVDiscountInformation.h"

#include "core/ORVLenientJson.h"
#include "core/ORVShownText.h"
#include "kit/foundation/KeyedArchiver.h"
#include "kit/foundation/KeyedUnarchiver.h"

namespace {

const QString kIdentifierArchiveKey = QStringLiteral("identifier");
const QString kNameArchiveKey = QStringLiteral("name");
const QString kDescriptionArchiveKey = QStringLiteral("description");

} // namespace

std::shared_ptr<ORVDiscountInformation>
ORVDiscountInformation::discountInformationFromDictionary(const QJsonObject& dictionary) {
    auto information = std::make_shared<ORVDiscountInformation>();
    // Only the two displayed texts are prepared; the identifier is not passed through
    // ORVShownText.
    information->m_identifier = ORVLenientJson::text(dictionary.value(QStringLiteral("Identifier")));
    information->m_name = ORVShownText::line(ORVLenientJson::text(dictionary.value(QStringLiteral("Name"))));
    information->m_description =
        ORVShownText::message(ORVLenientJson::text(dictionary.value(QStringLiteral("Description"))));
    return information;
}

QString ORVDiscountInformation::className() const {
    return QStringLiteral("ORVDiscountInformation");
}

void ORVDiscountInformation::encodeWithCoder(kit::KeyedArchiver& coder) const {
    coder.encodeString(m_identifier, kIdentifierArchiveKey);
    coder.encodeString(m_name, kNameArchiveKey);
    coder.encodeString(m_description, kDescriptionArchiveKey);
}

// Never rejects an archive. Whatever the decoder returns for a missing key is stored as it is.
bool ORVDiscountInformation::initWithCoder(const kit::KeyedUnarchiver& coder) {
    m_identifier = coder.decodeStringForKey(kIdentifierArchiveKey);
    m_name = coder.decodeStringForKey(kNameArchiveKey);
    m_description = coder.decodeStringForKey(kDescriptionArchiveKey);
    return true;
}
