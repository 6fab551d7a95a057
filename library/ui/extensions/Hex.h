#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

/// Colours from hexadecimal texts and numbers, as the brand roles and drawings give them.
namespace Hex {

/// "#RRGGBB", or "#AARRGGBB" (nine characters, the alpha pair first). The first character is
/// skipped whatever it is, and the digits are read up to the first character that is not one
/// ("#FFF" is 0x000FFF, not a shorthand). Letter case does not matter. Text that is empty, not
/// ASCII, or whose colour or alpha part holds no digit at all gives opaque black.
QColor colorWithHexString(const QString& hexString);

/// An opaque colour from the low three bytes of `hex`: red, green, blue; higher bits are ignored.
QColor colorWithHex(qint64 hex);

} // namespace Hex
