#pragma once

#include "kit/foundation/Coding.h"

#include <QJsonObject>
#include <QString>
#include <memory>

/// The passenger's discount card as the booking service describes it. Kept per user name in the
/// user defaults (see `ORVUser::discountInformation`).
class ORVDiscountInformation : public kit::Coding {
public:
    ORVDiscountInformation() = default;

    /// Reads "Identifier", "Name" and "Description"; what is absent stays absent.
    static std::shared_ptr<ORVDiscountInformation>
    discountInformationFromDictionary(const QJsonObject& dictionary);

    /// The archive holds the three texts; absent ones stay absent.
    QString className() const override;
    void encodeWithCoder(kit::KeyedArchiver& coder) const override;
    bool initWithCoder(const kit::KeyedUnarchiver& coder) override;

    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString& identifier) { m_identifier = identifier; }
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString description() const { return m_description; }
    void setDescription(const QString& description) { m_description = description; }

private:
    QString m_identifier;
    QString m_name;
    QString m_description;
};
