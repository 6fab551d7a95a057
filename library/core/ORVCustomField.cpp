/*
 * Builds custom booking fields from the service's JSON, duplicates them and stores them in keyed
 * archives. Parsing goes through ORVLenientJson, so a malformed entry gives absent texts or false
 * flags instead of failing. The archive keys below are shared by encoding and decoding, so the two
 * must change together.
 */
#include "core/ORVCustomField.h"

#include "core/ORVLenientJson.h"
#include "kit/foundation/KeyedArchiver.h"
#include "kit/foundation/KeyedUnarchiver.h"

namespace {

// These archive keys differ from the JSON names ("Id", "Label" and so on). Renaming one set
// affects only its own side: stored archives for these, service replies for the JSON names.
const QString kFieldIdArchiveKey = QStringLiteral("fieldId");
const QString kLabelArchiveKey = QStringLiteral("label");
const QString kValueArchiveKey = QStringLiteral("value");
const QString kRequiredArchiveKey = QStringLiteral("required");
const QString kLockedArchiveKey = QStringLiteral("locked");

} // namespace

// Each of the five values is read on its own, so a missing or mistyped entry leaves only that
// value empty or false.
std::shared_ptr<ORVCustomField> ORVCustomField::customFieldWithDictionary(const QJsonObject& dictionary) {
    auto field = std::make_shared<ORVCustomField>();
    field->m_fieldId = ORVLenientJson::text(dictionary.value(QStringLiteral("Id")));
    field->m_label = ORVLenientJson::text(dictionary.value(QStringLiteral("Label")));
    field->m_value = ORVLenientJson::text(dictionary.value(QStringLiteral("Value")));
    field->m_required = ORVLenientJson::boolValue(dictionary.value(QStringLiteral("Required")));
    field->m_locked = ORVLenientJson::boolValue(dictionary.value(QStringLiteral("Locked")));
    return field;
}

// Copies member by member because the type deletes its copy constructor. A new member must be
// added here as well as to both coder methods, or drafts would silently lose it.
std::shared_ptr<ORVCustomField> ORVCustomField::copy() const {
    auto copied = std::make_shared<ORVCustomField>();
    copied->m_fieldId = m_fieldId;
    copied->m_label = m_label;
    copied->m_value = m_value;
    copied->m_required = m_required;
    copied->m_locked = m_locked;
    return copied;
}

QString ORVCustomField::className() const {
    return QStringLiteral("ORVCustomField");
}

void ORVCustomField::encodeWithCoder(kit::KeyedArchiver& coder) const {
    coder.encodeString(m_fieldId, kFieldIdArchiveKey);
    coder.encodeString(m_label, kLabelArchiveKey);
    coder.encodeString(m_value, kValueArchiveKey);
    coder.encodeBool(m_required, kRequiredArchiveKey);
    coder.encodeBool(m_locked, kLockedArchiveKey);
}

// Never rejects an archive. Whatever the decoder returns for a missing key is stored as it is, so
// an archive lacking a value still loads.
bool ORVCustomField::initWithCoder(const kit::KeyedUnarchiver& coder) {
    m_fieldId = coder.decodeStringForKey(kFieldIdArchiveKey);
    m_label = coder.decodeStringForKey(kLabelArchiveKey);
    m_value = coder.decodeStringForKey(kValueArchiveKey);
    m_required = coder.decodeBoolForKey(kRequiredArchiveKey);
    m_locked = coder.decodeBoolForKey(kLockedArchiveKey);
    return true;
}
