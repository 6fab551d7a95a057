/*
 * Converts the booking service's loosely typed JSON values, and values handed on as a `QVariant`,
 * into texts, 32-bit integers, doubles, booleans and whole numbers without ever failing. The plain
 * readers fall back to an absent text, 0 or false, while `number` and `wholeNumber` return
 * nothing. The helpers in the unnamed namespace do the shared work: `clampToInt32` bounds doubles,
 * `skipBlanks`, `leadingDouble` and `textBoolValue` read the start of a text, and `wholeOfDouble`,
 * `wholeOfText` and `withSign` apply a `WholeNumberRules`. The Decimal case of `wholeOfText` goes
 * back through the public `number`, so a decimal text and a JSON double meet the same limit and
 * fraction rules.
 */
#include "core/ORVLenientJson.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace ORVLenientJson {

namespace {

// Held as doubles so `std::clamp` can bound a truncated double; both limits are exact in a double.
constexpr double kInt32Min = std::numeric_limits<qint32>::min();
constexpr double kInt32Max = std::numeric_limits<qint32>::max();

// NaN and the infinities give 0; anything else is cut toward zero and then clamped, so the cast
// always lands in range: -3.9 gives -3, 3e10 gives 2147483647.
qint32 clampToInt32(double number) {
    if (!std::isfinite(number)) {
        return 0;
    }
    return static_cast<qint32>(std::clamp(std::trunc(number), kInt32Min, kInt32Max));
}

/// Position of the first character that is not a blank or a line break.
qsizetype skipBlanks(const QString& text) {
    qsizetype index = 0;
    while (index < text.size() && text.at(index).isSpace()) {
        ++index;
    }
    return index;
}

double leadingDouble(const QString& text) {
    static const QRegularExpression leadingNumber(
        QStringLiteral("^\\s*[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?"));
    const QRegularExpressionMatch match = leadingNumber.match(text);
    if (!match.hasMatch()) {
        return 0;
    }
    bool ok = false;
    const double number = match.captured(0).trimmed().toDouble(&ok);
    return ok && std::isfinite(number) ? number : 0;
}

// Skips blanks, one sign and every leading zero, then judges the next character: "  -007" gives
// true, "000" runs out and gives false, "0.5" stops at '.' and gives false, "yes" gives true.
bool textBoolValue(const QString& text) {
    qsizetype index = skipBlanks(text);
    if (index < text.size() && (text.at(index) == u'+' || text.at(index) == u'-')) {
        ++index;
    }
    while (index < text.size() && text.at(index) == u'0') {
        ++index;
    }
    if (index >= text.size()) {
        return false;
    }
    const QChar first = text.at(index);
    return first == u'Y' || first == u'y' || first == u'T' || first == u't' ||
           (first >= u'1' && first <= u'9');
}

/// A number read as a double, cut toward zero or taken only when whole, within the rules' limit.
std::optional<qint64> wholeOfDouble(double number, const WholeNumberRules& rules) {
    // The limit is checked before truncating so the cast to `qint64` stays in range; the default
    // 9.2e18 is below 2^63. Without `cutsFractions`, 12.5 reads as none and 12.0 reads 12.
    if (!std::isfinite(number) || std::abs(number) >= rules.limit) {
        return std::nullopt;
    }
    const double whole = std::trunc(number);
    if (!rules.cutsFractions && whole != number) {
        return std::nullopt;
    }
    return static_cast<qint64>(whole);
}

// Decimal: " 12.7 " reads 12 when fractions are cut and none otherwise. Integer: the trimmed text
// must parse whole, so " +12 " gives 12 and "12.0" gives none. Digits: only ASCII digits, and an
// empty text gives none. A text too long for 64 bits fails `toLongLong` and gives none.
std::optional<qint64> wholeOfText(const QString& text, const WholeNumberRules& rules) {
    QString digits;
    switch (rules.text) {
    case NumberText::Decimal: {
        const std::optional<double> decimal = number(QJsonValue(text));
        return decimal ? wholeOfDouble(*decimal, rules) : std::nullopt;
    }
    case NumberText::Integer:
        digits = text.trimmed();
        break;
    case NumberText::Digits:
        if (text.isEmpty() ||
            !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
            return std::nullopt;
        }
        digits = text;
        break;
    }
    bool ok = false;
    const qint64 whole = digits.toLongLong(&ok);
    return ok ? std::optional<qint64>(whole) : std::nullopt;
}

// Nothing stays nothing; with `positiveOnly`, 0 and the negative numbers become none.
std::optional<qint64> withSign(std::optional<qint64> whole, const WholeNumberRules& rules) {
    return whole && rules.positiveOnly && *whole <= 0 ? std::nullopt : whole;
}

} // namespace

QString text(const QJsonValue& value) {
    if (value.isString()) {
        const QString string = value.toString();
        // A JSON empty string can come back as a null `QString`; it is returned as an empty but
        // non-null one so it is not taken for an absent text.
        return string.isNull() ? QString(QLatin1String("")) : string;
    }
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Below 2^53 every whole double is exact, so it prints as a plain integer, with no
        // fraction or exponent. Other numbers use the shortest text that reads back the same, for
        // example 0.1 gives "0.1".
        if (std::trunc(number) == number && std::abs(number) < 9007199254740992.0) {
            return QString::number(static_cast<qint64>(number));
        }
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    return {};
}

// "  +42x" gives 42, "-" gives 0, and "-99999999999" gives -2147483648.
qint32 leadingInt32(const QString& text) {
    qsizetype index = skipBlanks(text);
    bool negative = false;
    if (index < text.size() && (text.at(index) == u'+' || text.at(index) == u'-')) {
        negative = text.at(index) == u'-';
        ++index;
    }
    double magnitude = 0;
    while (index < text.size() && text.at(index) >= u'0' && text.at(index) <= u'9') {
        // The running value is capped at 2^31, so any number of digits stays finite;
        // `clampToInt32` then maps -2^31 to the minimum and +2^31 to the maximum.
        magnitude = std::min(magnitude * 10 + (text.at(index).unicode() - u'0'), kInt32Max + 1.0);
        ++index;
    }
    return clampToInt32(negative ? -magnitude : magnitude);
}

qint32 int32Value(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Double:
        return clampToInt32(value.toDouble());
    case QJsonValue::String:
        // Only an integer prefix is read, so the text "12.9" gives 12 and "1e3" gives 1, while the
        // JSON number 1e3 gives 1000.
        return leadingInt32(value.toString());
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return 0;
    }
}

double doubleValue(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Double:
        return std::isfinite(value.toDouble()) ? value.toDouble() : 0;
    case QJsonValue::String:
        return leadingDouble(value.toString());
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return 0;
    }
}

bool boolValue(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        // NaN compares unequal to 0, so it has to be excluded on its own to read as false.
        return value.toDouble() != 0 && !std::isnan(value.toDouble());
    case QJsonValue::String:
        return textBoolValue(value.toString());
    default:
        return false;
    }
}

std::optional<double> number(const QJsonValue& value) {
    if (value.isDouble()) {
        const double number = value.toDouble();
        return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
    }
    if (value.isString()) {
        static const QRegularExpression wholeNumber(QRegularExpression::anchoredPattern(
            QStringLiteral("\\s*[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?\\s*")));
        const QString string = value.toString();
        if (!wholeNumber.match(string).hasMatch()) {
            return std::nullopt;
        }
        bool ok = false;
        const double number = string.trimmed().toDouble(&ok);
        return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<qint64> wholeNumber(const QJsonValue& value, const WholeNumberRules& rules) {
    std::optional<qint64> whole;
    if (value.isDouble()) {
        // An integer in the JSON text is held as a `qint64` when it fits; without `cutsFractions`
        // it is read exactly, so 9007199254740993 stays exact. With `cutsFractions` it goes
        // through a double, which gives 9007199254740992, and is subject to `limit`.
        const bool heldAsInteger = value.toVariant().typeId() == QMetaType::LongLong;
        whole = heldAsInteger && !rules.cutsFractions ? std::optional<qint64>(value.toInteger())
                                                      : wholeOfDouble(value.toDouble(), rules);
    } else if (value.isString()) {
        whole = wholeOfText(value.toString(), rules);
    }
    return withSign(whole, rules);
}

std::optional<qint64> wholeNumber(const QVariant& value, const WholeNumberRules& rules) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Integer types skip `limit` and fraction handling; booleans and every type not listed
        // give none.
        return withSign(value.toLongLong(), rules);
    case QMetaType::Double:
        return withSign(wholeOfDouble(value.toDouble(), rules), rules);
    case QMetaType::QString:
        return withSign(wholeOfText(value.toString(), rules), rules);
    default:
        return std::nullopt;
    }
}

} // namespace ORVLenientJson
