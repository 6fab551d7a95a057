#pragma once

#include <QGeoCoordinate>
#include <QJsonObject>
#include <QString>
#include <memory>

/// One number of a street as the booking service lists it: the number, its letter and where
/// it is.
class ORVStreetNumber {
public:
    /// Reads one element of the street-numbers answer leniently: absent, null or mistyped keys
    /// read as 0 or no letter, and numbers beyond the 32-bit range saturate.
    static std::shared_ptr<ORVStreetNumber> addressNumberFromDictionary(const QJsonObject& dictionary);

    QGeoCoordinate location() const { return m_location; }
    QString letter() const { return m_letter; }
    qint32 number() const { return m_number; }

    /// The number followed by its letter: "12B", or "12" without a letter.
    QString displayString() const;

private:
    QGeoCoordinate m_location;
    QString m_letter;
    qint32 m_number = 0;
};
