/*
 * One address of the booking service: built from its JSON object, written back to JSON, compared,
 * shown as text and archived with a keyed coder. The constructor reads every field through
 * ORVLenientJson and takes coordinates from "Latitude"/"Longitude", or from "Lat"/"Lon" when the
 * first key reads as 0. The JSON and archive forms use separate key sets and carry different
 * fields. JSON output leaves out the label, sub-type and street-numbers flag, and leaves out
 * coordinates unless toJSONDictionaryWithGeoInfo adds them; the archive leaves out country code,
 * sub-type, flight number and that flag.
 */
#include "core/ORVAddress.h"

#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVLenientJson.h"
#include "kit/foundation/KeyedArchiver.h"
#include "kit/foundation/KeyedUnarchiver.h"

#include <QRegularExpression>
#include <limits>

namespace {

const QString kIdKey = QStringLiteral("Id");
const QString kStreetNameKey = QStringLiteral("StreetName");
const QString kStreetNumberKey = QStringLiteral("StreetNumber");
const QString kStreetLetterKey = QStringLiteral("StreetLetter");
const QString kCityKey = QStringLiteral("City");
const QString kZipCodeKey = QStringLiteral("ZipCode");
const QString kCountryCodeKey = QStringLiteral("CountryCode");
const QString kLatitudeKey = QStringLiteral("Latitude");
const QString kLongitudeKey = QStringLiteral("Longitude");
const QString kTypeKey = QStringLiteral("Type");
const QString kFlightNoKey = QStringLiteral("FlightNo");

// Archive keys, separate from the JSON keys above; initWithCoder reads by these same keys, so
// renaming one stops existing archives from decoding that field.
const QString kStreetNameArchiveKey = QStringLiteral("streetName");
const QString kTypeArchiveKey = QStringLiteral("type");
const QString kCityArchiveKey = QStringLiteral("city");
const QString kStreetLetterArchiveKey = QStringLiteral("streetLetter");
const QString kLabelArchiveKey = QStringLiteral("label");
const QString kStreetNumberArchiveKey = QStringLiteral("streetNumber");
const QString kStreetIdArchiveKey = QStringLiteral("streetId");
const QString kZipcodeArchiveKey = QStringLiteral("zipcode");
const QString kLatitudeArchiveKey = QStringLiteral("latitude");
const QString kLongitudeArchiveKey = QStringLiteral("longitude");

/// An archived integer, clamped to the 32-bit range.
qint32 decodeInt32(const kit::KeyedUnarchiver& coder, const QString& key) {
    // Clamping keeps an out-of-range archived value at the nearest 32-bit limit instead of
    // wrapping: 3000000000 becomes 2147483647.
    return static_cast<qint32>(std::clamp<qint64>(coder.decodeIntegerForKey(key),
                                                  std::numeric_limits<qint32>::min(),
                                                  std::numeric_limits<qint32>::max()));
}

/// Both texts present and equal.
bool presentAndEqual(const QString& first, const QString& second) {
    // Two absent texts do not count as equal.
    return !first.isNull() && !second.isNull() && first == second;
}

/// The first key's number, or the second key's when the first reads as exactly 0.
double coordinate(const QJsonObject& dictionary, const QString& key, const QString& fallbackKey) {
    const double value = ORVLenientJson::doubleValue(dictionary.value(key));
    // A real 0 in the first key also falls through: {"Latitude": 0, "Lat": 55.6} gives 55.6.
    return value != 0 ? value : ORVLenientJson::doubleValue(dictionary.value(fallbackKey));
}

} // namespace

ORVAddress::ORVAddress(const QJsonObject& dictionary)
    : m_streetId(ORVLenientJson::int32Value(dictionary.value(kIdKey))),
      m_streetName(ORVLenientJson::text(dictionary.value(kStreetNameKey))),
      m_streetNumber(ORVLenientJson::int32Value(dictionary.value(kStreetNumberKey))),
      m_streetLetter(ORVLenientJson::text(dictionary.value(kStreetLetterKey))),
      m_city(ORVLenientJson::text(dictionary.value(kCityKey))),
      m_zipcode(ORVLenientJson::int32Value(dictionary.value(kZipCodeKey))),
      m_countryCode(ORVLenientJson::text(dictionary.value(kCountryCodeKey))),
      m_latitude(coordinate(dictionary, kLatitudeKey, QStringLiteral("Lat"))),
      m_longitude(coordinate(dictionary, kLongitudeKey, QStringLiteral("Lon"))),
      m_type(ORVLenientJson::text(dictionary.value(kTypeKey))),
      m_subType(ORVLenientJson::text(dictionary.value(QStringLiteral("SubType")))),
      m_flightNo(ORVLenientJson::text(dictionary.value(kFlightNoKey))),
      m_label(ORVLenientJson::text(dictionary.value(QStringLiteral("Label")))),
      m_hasStreetNumbers(ORVLenientJson::boolValue(dictionary.value(QStringLiteral("HasStreetNumbers")))) {}

std::shared_ptr<ORVAddress> ORVAddress::addressFromJsonDictionary(const QJsonObject& dictionary) {
    return std::make_shared<ORVAddress>(dictionary);
}

QJsonObject ORVAddress::toJSONDictionary() const {
    using NSString_OrvantaLibrary::setValue;
    QJsonObject dictionary;
    // Id, street number and zip code are always written, even as 0; texts are written only when
    // present, because setValue skips null.
    dictionary.insert(kIdKey, m_streetId);
    setValue(dictionary, m_type, kTypeKey);
    setValue(dictionary, m_streetName, kStreetNameKey);
    dictionary.insert(kStreetNumberKey, m_streetNumber);
    setValue(dictionary, m_streetLetter, kStreetLetterKey);
    setValue(dictionary, m_city, kCityKey);
    dictionary.insert(kZipCodeKey, m_zipcode);
    setValue(dictionary, m_flightNo, kFlightNoKey);
    setValue(dictionary, m_countryCode, kCountryCodeKey);
    return dictionary;
}

QJsonObject ORVAddress::toJSONDictionaryWithGeoInfo() const {
    QJsonObject dictionary = toJSONDictionary();
    dictionary.insert(kLatitudeKey, m_latitude);
    dictionary.insert(kLongitudeKey, m_longitude);
    return dictionary;
}

bool ORVAddress::isEqualToAddress(const ORVAddress* address) const {
    // Only street id, number, type and letter are compared; name, city and zip code are ignored.
    // Type and letter must both be present, so two addresses without a street letter are never
    // equal.
    return address != nullptr && m_streetId == address->m_streetId &&
           m_streetNumber == address->m_streetNumber && presentAndEqual(m_type, address->m_type) &&
           presentAndEqual(m_streetLetter, address->m_streetLetter);
}

bool ORVAddress::isAirport() const {
    return m_type == u"institution" && m_subType == u"airport";
}

QString ORVAddress::streetNumberAndLetter() const {
    // A number of 0 or below counts as none; with neither part present, the result is a null text
    // rather than an empty one.
    if (m_streetNumber <= 0 && m_streetLetter.isNull()) {
        return {};
    }
    // Starts as an empty non-null text, so the result is never null once one part exists: 12 and
    // "B" give "12B", and 0 with "B" gives "B".
    QString text(QLatin1String(""));
    if (m_streetNumber > 0) {
        text += QString::number(m_streetNumber);
    }
    if (!m_streetLetter.isNull()) {
        text += m_streetLetter;
    }
    return text;
}

void ORVAddress::setStreetNumberAndLetter(const QString& text) {
    // Only an address of RoadType takes a new number; any other keeps its current number and
    // letter.
    if (m_type != RoadType) {
        return;
    }
    // Both parts are cleared first, so a text that yields nothing leaves the address with no
    // number and no letter.
    m_streetNumber = 0;
    m_streetLetter = QString();
    static const QRegularExpression numberAndLetter(QStringLiteral("(?:(\\d+))?(?:([A-Za-z]+))?"),
                                                    QRegularExpression::CaseInsensitiveOption);
    // The pattern also matches the empty text, so the first match always begins at the start.
    const QRegularExpressionMatch match = numberAndLetter.match(
        text, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    if (!match.hasMatch()) {
        return;
    }
    // Only leading digits and then letters are read. "12B" gives 12 and "B", "5ab" gives 5 and
    // "ab", and "-12" gives neither, because the match at offset 0 is empty.
    if (match.capturedStart(1) >= 0) {
        m_streetNumber = ORVLenientJson::leadingInt32(match.captured(1));
    }
    if (match.capturedStart(2) >= 0) {
        m_streetLetter = match.captured(2);
    }
}

QString ORVAddress::displayStringWithStreetNumber(bool withStreetNumber) const {
    const QString numberAndLetter = streetNumberAndLetter();
    // "Storgatan" with 12 and "B" gives "Storgatan 12B"; with no number part, or when the number
    // is not asked for, only the street name is returned, and a null name becomes the empty text.
    if (withStreetNumber && !numberAndLetter.isNull()) {
        return QStringLiteral("%1 %2").arg(m_streetName, numberAndLetter);
    }
    return m_streetName.isNull() ? QString(QLatin1String("")) : m_streetName;
}

QString ORVAddress::displayStringWithStreetNumberAndCity() const {
    QString text = displayStringWithStreetNumber(true);
    if (!m_city.isNull()) {
        // The city is added after a comma whenever it is present, even after an empty street text.
        text = QStringLiteral("%1, %2").arg(text, m_city);
    }
    return text;
}

QString ORVAddress::className() const {
    return QStringLiteral("ORVAddress");
}

// Writes exactly the fields that initWithCoder reads back, under the same keys.
void ORVAddress::encodeWithCoder(kit::KeyedArchiver& coder) const {
    coder.encodeString(m_streetName, kStreetNameArchiveKey);
    coder.encodeString(m_type, kTypeArchiveKey);
    coder.encodeString(m_city, kCityArchiveKey);
    coder.encodeString(m_streetLetter, kStreetLetterArchiveKey);
    coder.encodeString(m_label, kLabelArchiveKey);
    coder.encodeInteger(m_streetNumber, kStreetNumberArchiveKey);
    coder.encodeInteger(m_streetId, kStreetIdArchiveKey);
    coder.encodeInteger(m_zipcode, kZipcodeArchiveKey);
    coder.encodeDouble(m_latitude, kLatitudeArchiveKey);
    coder.encodeDouble(m_longitude, kLongitudeArchiveKey);
}

// Fields the archive does not carry (country code, sub-type, flight number, street-numbers flag)
// keep their current values; the result is always true.
bool ORVAddress::initWithCoder(const kit::KeyedUnarchiver& coder) {
    m_streetName = coder.decodeStringForKey(kStreetNameArchiveKey);
    m_type = coder.decodeStringForKey(kTypeArchiveKey);
    m_city = coder.decodeStringForKey(kCityArchiveKey);
    m_streetLetter = coder.decodeStringForKey(kStreetLetterArchiveKey);
    m_label = coder.decodeStringForKey(kLabelArchiveKey);
    m_streetNumber = decodeInt32(coder, kStreetNumberArchiveKey);
    m_streetId = decodeInt32(coder, kStreetIdArchiveKey);
    m_zipcode = decodeInt32(coder, kZipcodeArchiveKey);
    m_latitude = coder.decodeDoubleForKey(kLatitudeArchiveKey);
    m_longitude = coder.decodeDoubleForKey(kLongitudeArchiveKey);
    return true;
}
