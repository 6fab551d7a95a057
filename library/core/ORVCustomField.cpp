#include "core/ORVCustomField.h"

#include "core/ORVLenientJson.h"

std::shared_ptr<ORVCustomField> ORVCustomField::customFieldWithDictionary(const QJsonObject& dictionary) {
    auto field = std::make_shared<ORVCustomField>();
    field->m_fieldId = ORVLenientJson::text(dictionary.value(QStringLiteral("Id")));
    field->m_label = ORVLenientJson::text(dictionary.value(QStringLiteral("Label")));
    field->m_value = ORVLenientJson::text(dictionary.value(QStringLiteral("Value")));
    field->m_required = ORVLenientJson::boolValue(dictionary.value(QStringLiteral("Required")));
    field->m_locked = ORVLenientJson::boolValue(dictionary.value(QStringLiteral("Locked")));
    return field;
}

std::shared_ptr<ORVCustomField> ORVCustomField::copy() const {
    auto copied = std::make_shared<ORVCustomField>();
    copied->m_fieldId = m_fieldId;
    copied->m_label = m_label;
    copied->m_value = m_value;
    copied->m_required = m_required;
    copied->m_locked = m_locked;
    return copied;
}
