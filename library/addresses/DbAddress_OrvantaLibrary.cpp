#include "addresses/DbAddress_OrvantaLibrary.h"

#include "addresses/DbAddress.h"
#include "addresses/DbFavorite.h"
#include "core/ORVAddress.h"
#include "core/ORVAppUtil.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <limits>

namespace {

constexpr int kDefaultMaxLength = 36;

/// The number followed by the letter; empty when the address has neither. A number of 0 or
/// less is no number: places such as airports are kept with number 0.
QString numberPart(const DbAddress& address) {
    const std::optional<qint64> number = address.streetNumber();
    QString part = number && *number > 0 ? QString::number(*number) : QString();
    return part + address.streetLetter();
}

/// The number part after a blank; empty when the address has neither number nor letter.
QString numberPartWithBlank(const DbAddress& address) {
    const QString numbers = numberPart(address);
    return numbers.isEmpty() ? QString() : u' ' + numbers;
}

/// True for the empty address an order without a pickup address keeps: nothing to show, not
/// even the comma between street and city.
bool isBlank(const DbAddress& address) {
    return address.streetName().isEmpty() && numberPart(address).isEmpty() && address.city().isEmpty();
}

/// The budget for the phone's height.
int budgetForScreen(int maxLength) {
    switch (ORVAppUtil::screenHeight()) {
    case 667:
        return maxLength + 9;
    case 736:
        return maxLength + 13;
    default:
        return maxLength;
    }
}

/// The first `length` UTF-16 units of `text`, moved back to the nearest character boundary so
/// that no surrogate pair is split and no combining mark loses its letter.
QString leftAtCharacterBoundary(const QString& text, qsizetype length) {
    if (length <= 0) {
        return QString();
    }
    if (length >= text.size()) {
        return text;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(length);
    if (!finder.isAtBoundary()) {
        const qsizetype boundary = finder.toPreviousBoundary();
        length = boundary < 0 ? 0 : boundary;
    }
    return text.left(length);
}

qint32 clampedInt32(const std::optional<qint64>& value) {
    if (!value) {
        return 0;
    }
    return static_cast<qint32>(
        std::clamp<qint64>(*value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

} // namespace

namespace DbAddress_OrvantaLibrary {

QString addressDisplayString(const DbAddress& address) {
    return address.streetName() + u' ' + numberPart(address);
}

QString addressDisplayStringWithCity(const DbAddress& address) {
    return addressDisplayStringWithCityWithMaxLength(address, kDefaultMaxLength);
}

QString addressDisplayStringWithCityWithMaxLength(const DbAddress& address, int maxLength) {
    if (isBlank(address)) {
        return QString();
    }
    const qsizetype budget = budgetForScreen(maxLength);
    const QString number = numberPartWithBlank(address);
    QString street = address.streetName();
    const QString city = address.city();
    const qsizetype measure = street.size() + city.size() + number.size() + 3;
    if (measure > budget) {
        const qsizetype excess = measure - budget;
        if (excess <= street.size()) {
            street = leftAtCharacterBoundary(street, street.size() - excess);
        }
        street += QStringLiteral("...");
    }
    return street + number + QStringLiteral(", ") + city;
}

QString wholeAddressDisplayStringWithCity(const DbAddress& address) {
    if (isBlank(address)) {
        return QString();
    }
    return address.streetName() + numberPartWithBlank(address) + QStringLiteral(", ") + address.city();
}

bool isFavoriteForUsername(const DbAddress& address, const QString& username) {
    const auto favorites = address.favorites();
    return std::any_of(favorites.cbegin(), favorites.cend(),
                       [&username](const auto& favorite) { return favorite->username() == username; });
}

std::shared_ptr<ORVAddress> toAddress(const DbAddress& address) {
    auto value = std::make_shared<ORVAddress>();
    value->setStreetId(clampedInt32(address.streetId()));
    value->setStreetNumber(clampedInt32(address.streetNumber()));
    value->setZipcode(clampedInt32(address.zipcode()));
    value->setType(address.type());
    value->setSubType(address.subType());
    value->setStreetName(address.streetName());
    value->setCity(address.city());
    value->setStreetLetter(address.streetLetter());
    value->setLatitude(address.latitude().value_or(0));
    value->setLongitude(address.longitude().value_or(0));
    return value;
}

} // namespace DbAddress_OrvantaLibrary
