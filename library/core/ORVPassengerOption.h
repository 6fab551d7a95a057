#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

/// One choice of the number of passengers that the brand offers: what the passenger sees and the
/// value sent to the booking service.
class ORVPassengerOption {
public:
    /// Reads "Name" and "Value"; an absent, null or mistyped key leaves the property absent, and
    /// a numeric text is taken as its number.
    static std::shared_ptr<ORVPassengerOption> newFromDictionary(const QJsonObject& dictionary);
    /// One option per object of `array`, in order; elements that are not objects are skipped.
    static QList<std::shared_ptr<ORVPassengerOption>> newArrayFromDictionaryArray(const QJsonArray& array);

    /// Names equal (or both absent) and values both present and numerically equal; so an option
    /// without a value equals no option, itself included. False for null.
    bool isEqualToPassengerOption(const ORVPassengerOption* option) const;
    /// True for the same object, else `isEqualToPassengerOption`.
    bool isEqual(const ORVPassengerOption* option) const;
    /// The name's hash combined with the value's; equal options hash alike.
    size_t hash() const;

    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    std::optional<double> value() const { return m_value; }
    void setValue(std::optional<double> value) { m_value = value; }

private:
    QString m_name;
    std::optional<double> m_value;
};
