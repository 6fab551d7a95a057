#pragma once

#include <QJsonValue>
#include <QString>
#include <QVariant>
#include <optional>

/// Lenient reading of the booking service's JSON values, as the model values need it: a key that
/// is absent, null or of an unexpected kind reads as nothing (an absent text, 0 or false), and
/// numbers may come as numeric texts.
namespace ORVLenientJson {

/// A text value unchanged; a number as its decimal text; anything else (absent, null, a boolean,
/// an object or an array) as the absent text (a null `QString`). An empty text stays present.
QString text(const QJsonValue& value);

/// A 32-bit integer: a number truncated toward zero and clamped to the 32-bit range, the leading
/// integer of a text ("12b" gives 12, "b" gives 0), 1 for true; 0 for anything else.
qint32 int32Value(const QJsonValue& value);

/// A double: a finite number, the leading decimal number of a text, 1 for true; 0 for anything
/// else, for a text that does not begin with a number and for a value out of range.
double doubleValue(const QJsonValue& value);

/// A boolean: true, a non-zero number, or a text whose first character after blanks, a sign and
/// leading zeros is one of "YyTt" or a digit 1 to 9; false for anything else.
bool boolValue(const QJsonValue& value);

/// A number: a finite number, or a text that is a whole decimal number (blanks around it
/// allowed); nothing for anything else.
std::optional<double> number(const QJsonValue& value);

/// The leading integer of a text (blanks, a sign, digits), clamped to the 32-bit range; 0 when
/// the text does not begin with one.
qint32 leadingInt32(const QString& text);

/// The texts that `wholeNumber` takes for a number.
enum class NumberText {
    /// A decimal number as `number` reads it: blanks around it, a sign, a fraction and an exponent
    /// allowed (" 12.7 ", "1.2e1"); it counts as a number held as a double.
    Decimal,
    /// An integer: blanks around it and a sign allowed (" +12 "), nothing else.
    Integer,
    /// Decimal digits alone ("12"; neither " 12" nor "+12").
    Digits,
};

/// How `wholeNumber` reads. The defaults read the ids and counts of the service's records.
struct WholeNumberRules {
    /// The texts taken for a number.
    NumberText text = NumberText::Decimal;
    /// Whether every JSON number is read as a double and cut toward zero (12.7 reads 12). Without
    /// it a number held as an integer is read exactly, and one held as a double only when whole.
    bool cutsFractions = true;
    /// Whether zero and the negative numbers read as none.
    bool positiveOnly = false;
    /// A number read as a double reads as none at this magnitude or beyond; integers read
    /// exactly (texts of an integer, JSON integers when fractions are not cut, the integers of a
    /// `QVariant`) have only the 64-bit range.
    double limit = 9.2e18;
};

/// A whole number of the service's JSON: a number, or a text of one, as `rules` say; none for
/// anything else (absent, null, a boolean, an object, an array, another text).
std::optional<qint64> wholeNumber(const QJsonValue& value, const WholeNumberRules& rules = {});
/// The same for a value handed on in the application (a notification's): an integer of any type
/// as it is, a double as a number read as a double, a text as a JSON text; any other value
/// reads as none.
std::optional<qint64> wholeNumber(const QVariant& value, const WholeNumberRules& rules = {});

} // namespace ORVLenientJson
