#pragma once

#include "kit/foundation/Coding.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <memory>

/// An extra booking field that the passenger's account defines. The user holds its fields and
/// each order draft holds copies, so editing a draft never changes the user's fields. Fields
/// have no equality of their own: the same object is the same field.
class ORVCustomField : public kit::Coding {
public:
    ORVCustomField() = default;
    ORVCustomField(const ORVCustomField&) = delete;
    ORVCustomField& operator=(const ORVCustomField&) = delete;

    /// Reads "Id", "Label" and "Value" (a number as its text; null or mistyped as absent) and the
    /// flags "Required" and "Locked" (absent means false).
    static std::shared_ptr<ORVCustomField> customFieldWithDictionary(const QJsonObject& dictionary);

    /// A new field with the same five values; an absent text stays absent.
    std::shared_ptr<ORVCustomField> copy() const;

    /// The archive holds all five values; a missing flag decodes as false.
    QString className() const override;
    void encodeWithCoder(kit::KeyedArchiver& coder) const override;
    bool initWithCoder(const kit::KeyedUnarchiver& coder) override;

    QString fieldId() const { return m_fieldId; }
    void setFieldId(const QString& fieldId) { m_fieldId = fieldId; }
    QString label() const { return m_label; }
    void setLabel(const QString& label) { m_label = label; }
    /// Absent or empty means not filled.
    QString value() const { return m_value; }
    void setValue(const QString& value) { m_value = value; }
    bool required() const { return m_required; }
    void setRequired(bool required) { m_required = required; }
    bool locked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }

private:
    QString m_fieldId;
    QString m_label;
    QString m_value;
    bool m_required = false;
    bool m_locked = false;
};

Q_DECLARE_METATYPE(std::shared_ptr<ORVCustomField>)
