/*
 * Builds one street number from one JSON object in the booking service's answer, reading the Lat,
 * Lon, StreetLetter and StreetNumber keys through the lenient readers, and formats the number with
 * its letter for display.
 */
#include "addresses/ORVStreetNumber.h"

#include "core/ORVLenientJson.h"

std::shared_ptr<ORVStreetNumber> ORVStreetNumber::addressNumberFromDictionary(const QJsonObject& dictionary) {
    auto streetNumber = std::make_shared<ORVStreetNumber>();
    streetNumber->m_location =
        QGeoCoordinate(ORVLenientJson::doubleValue(dictionary.value(QStringLiteral("Lat"))),
                       ORVLenientJson::doubleValue(dictionary.value(QStringLiteral("Lon"))));
    streetNumber->m_letter = ORVLenientJson::text(dictionary.value(QStringLiteral("StreetLetter")));
    streetNumber->m_number = ORVLenientJson::int32Value(dictionary.value(QStringLiteral("StreetNumber")));
    return streetNumber;
}

QString ORVStreetNumber::displayString() const {
    return m_letter.isEmpty() ? QString::number(m_number) : QString::number(m_number) + m_letter;
}
