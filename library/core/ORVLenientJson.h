#pragma once

#include <QJsonValue>
#include <QString>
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

} // namespace ORVLenientJson
