/*
 * Builds passenger options from service JSON through lenient readers and compares them: equality
 * needs matching names, with null matching only null, and both values present and equal. The hash
 * mixes the same two fields.
 */
#include "core/ORVPassengerOption.h"

#include "core/NewFromDictionary.h"
#include "core/ORVLenientJson.h"

#include <QHashFunctions>

// Checks at compile time that the type satisfies the NewFromDictionary concept.
static_assert(NewFromDictionary<ORVPassengerOption>);

std::shared_ptr<ORVPassengerOption> ORVPassengerOption::newFromDictionary(const QJsonObject& dictionary) {
    auto option = std::make_shared<ORVPassengerOption>();
    option->m_name = ORVLenientJson::text(dictionary.value(QStringLiteral("Name")));
    option->m_value = ORVLenientJson::number(dictionary.value(QStringLiteral("Value")));
    return option;
}

QList<std::shared_ptr<ORVPassengerOption>>
ORVPassengerOption::newArrayFromDictionaryArray(const QJsonArray& array) {
    QList<std::shared_ptr<ORVPassengerOption>> options;
    for (const QJsonValue& element : array) {
        if (element.isObject()) {
            options.append(newFromDictionary(element.toObject()));
        }
    }
    return options;
}

bool ORVPassengerOption::isEqualToPassengerOption(const ORVPassengerOption* option) const {
    if (option == nullptr) {
        return false;
    }
    // A null name matches only another null name; an empty non-null name matches only another
    // empty non-null one.
    const bool namesMatch = (m_name.isNull() && option->m_name.isNull()) ||
                            (!m_name.isNull() && !option->m_name.isNull() && m_name == option->m_name);
    const bool valuesMatch =
        m_value.has_value() && option->m_value.has_value() && *m_value == *option->m_value;
    return namesMatch && valuesMatch;
}

bool ORVPassengerOption::isEqual(const ORVPassengerOption* option) const {
    return option == this || isEqualToPassengerOption(option);
}

size_t ORVPassengerOption::hash() const {
    // An absent value contributes 0 to the combined hash.
    return qHash(m_name) ^ (m_value.has_value() ? qHash(*m_value) : 0);
}
