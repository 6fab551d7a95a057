#pragma once

#include "kit/foundation/Coding.h"

#include <QJsonObject>
#include <QString>
#include <memory>

/// An address as the booking service knows it: a street or named place, its number and letter,
/// city, postal code, position and kind. Holders share one instance (it is not copied) and some
/// change fields in place. An absent text is a null `QString`; 0 means no number or position.
class ORVAddress : public kit::Coding {
public:
    /// The type of a street (the kind with numbers); the favourites upload writes every address
    /// as one.
    static inline const QString RoadType = QStringLiteral("road");

    /// Every number 0, every text absent, no street numbers.
    ORVAddress() = default;
    /// Reads the booking service's JSON leniently: absent, null or mistyped keys read as 0,
    /// false or absent; numbers may come as numeric texts.
    explicit ORVAddress(const QJsonObject& dictionary);
    ORVAddress(const ORVAddress&) = delete;
    ORVAddress& operator=(const ORVAddress&) = delete;

    static std::shared_ptr<ORVAddress> addressFromJsonDictionary(const QJsonObject& dictionary);

    /// Request JSON without coordinates; absent texts are left out, numbers always written.
    QJsonObject toJSONDictionary() const;
    /// `toJSONDictionary` with "Latitude" and "Longitude".
    QJsonObject toJSONDictionaryWithGeoInfo() const;

    /// Same street id, number, type and letter; the type and the letter must be present on both
    /// sides, so an address without them equals no address, itself included.
    bool isEqualToAddress(const ORVAddress* address) const;
    /// An institution of the sub-type airport.
    bool isAirport() const;

    /// The number (when above 0) followed by the letter; absent when there is neither.
    QString streetNumberAndLetter() const;
    /// Parses a typed number and letter ("12b"); changes only addresses of type "road".
    void setStreetNumberAndLetter(const QString& text);

    /// The street name, followed by the number and letter when `withStreetNumber` and there is one.
    QString displayStringWithStreetNumber(bool withStreetNumber) const;
    /// Street, number and letter, city: "Storgatan 12B, Uppsala", missing parts left out.
    QString displayStringWithStreetNumberAndCity() const;

    /// The archive holds the street, number, letter, city, postal code, position, type and label;
    /// the sub-type, flight number, country code and street-number flag are not archived.
    QString className() const override;
    void encodeWithCoder(kit::KeyedArchiver& coder) const override;
    bool initWithCoder(const kit::KeyedUnarchiver& coder) override;

    qint32 streetId() const { return m_streetId; }
    void setStreetId(qint32 streetId) { m_streetId = streetId; }
    QString streetName() const { return m_streetName; }
    void setStreetName(const QString& streetName) { m_streetName = streetName; }
    qint32 streetNumber() const { return m_streetNumber; }
    void setStreetNumber(qint32 streetNumber) { m_streetNumber = streetNumber; }
    QString streetLetter() const { return m_streetLetter; }
    void setStreetLetter(const QString& streetLetter) { m_streetLetter = streetLetter; }
    QString city() const { return m_city; }
    void setCity(const QString& city) { m_city = city; }
    qint32 zipcode() const { return m_zipcode; }
    void setZipcode(qint32 zipcode) { m_zipcode = zipcode; }
    QString countryCode() const { return m_countryCode; }
    void setCountryCode(const QString& countryCode) { m_countryCode = countryCode; }
    double latitude() const { return m_latitude; }
    void setLatitude(double latitude) { m_latitude = latitude; }
    double longitude() const { return m_longitude; }
    void setLongitude(double longitude) { m_longitude = longitude; }
    QString type() const { return m_type; }
    void setType(const QString& type) { m_type = type; }
    QString subType() const { return m_subType; }
    void setSubType(const QString& subType) { m_subType = subType; }
    QString flightNo() const { return m_flightNo; }
    void setFlightNo(const QString& flightNo) { m_flightNo = flightNo; }
    QString label() const { return m_label; }
    void setLabel(const QString& label) { m_label = label; }
    bool hasStreetNumbers() const { return m_hasStreetNumbers; }
    void setHasStreetNumbers(bool hasStreetNumbers) { m_hasStreetNumbers = hasStreetNumbers; }

private:
    qint32 m_streetId = 0;
    QString m_streetName;
    qint32 m_streetNumber = 0;
    QString m_streetLetter;
    QString m_city;
    qint32 m_zipcode = 0;
    QString m_countryCode;
    double m_latitude = 0;
    double m_longitude = 0;
    QString m_type;
    QString m_subType;
    QString m_flightNo;
    QString m_label;
    bool m_hasStreetNumbers = false;
};
