#pragma once

#include <QString>
#include <QVariant>

namespace kit {

/// The kinds of value an attribute holds, and how each is kept in its SQLite column:
/// whole numbers and booleans as INTEGER, decimals as REAL, texts as TEXT, dates as INTEGER
/// milliseconds since the Unix epoch (UTC).
enum class AttributeType { Integer, Double, Boolean, String, Date };

/// How an attribute may be used, beyond its name and type:
/// `AttributeOptions().required().withDefault(0).indexed()`.
class AttributeOptions {
public:
    /// The attribute must hold a value when the context is saved (by default it need not).
    AttributeOptions& required() {
        m_optional = false;
        return *this;
    }
    /// The value of a newly inserted object; also given to every existing row when the
    /// attribute is added to an older store.
    AttributeOptions& withDefault(const QVariant& value) {
        m_defaultValue = value;
        return *this;
    }
    /// The column gets an index (for attributes that fetches look objects up by).
    AttributeOptions& indexed() {
        m_indexed = true;
        return *this;
    }

    bool isOptional() const { return m_optional; }
    QVariant defaultValue() const { return m_defaultValue; }
    bool isIndexed() const { return m_indexed; }

private:
    bool m_optional = true;
    QVariant m_defaultValue;
    bool m_indexed = false;
};

/// One attribute of an entity: a column of the entity's table.
struct AttributeDescription {
    QString name;
    AttributeType type = AttributeType::String;
    AttributeOptions options;
};

} // namespace kit
