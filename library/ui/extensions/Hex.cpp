#include "ui/extensions/Hex.h"

#include <QByteArray>
#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

constexpr int kAlphaFormLength = 9;
constexpr float kChannelMaximum = 255.0f;

/// The hexadecimal number at the start of `digits` (after optional blanks and sign, as the C
/// library reads it), or nothing when no digit can be read. `digits` is NUL-terminated, so the
/// reading never goes past its end.
std::optional<long> readHexadecimal(const QByteArray& digits) {
    const char* start = digits.constData();
    char* end = nullptr;
    const long value = std::strtol(start, &end, 16);
    if (end == start) {
        return std::nullopt;
    }
    return value;
}

bool isAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

float channel(qint64 hex, int shift) {
    return static_cast<float>((hex >> shift) & 0xFF) / kChannelMaximum;
}

} // namespace

namespace Hex {

QColor colorWithHexString(const QString& hexString) {
    const QColor black = colorWithHex(0);
    if (hexString.isEmpty() || !isAscii(hexString)) {
        return black;
    }
    const QByteArray text = hexString.toLatin1();
    QByteArray colourPart = text;
    std::optional<QByteArray> alphaPart;
    if (text.size() == kAlphaFormLength) {
        colourPart = QByteArray("#") + text.mid(3);
        alphaPart = text.mid(1, 2);
    }
    // The first character (normally "#") is skipped whatever it is.
    const std::optional<long> value = readHexadecimal(colourPart.mid(1));
    if (!value) {
        return black;
    }
    QColor colour = colorWithHex(*value);
    if (alphaPart) {
        const std::optional<long> alpha = readHexadecimal(*alphaPart);
        if (!alpha) {
            return black;
        }
        colour.setAlphaF(std::clamp(static_cast<float>(*alpha) / kChannelMaximum, 0.0f, 1.0f));
    }
    return colour;
}

QColor colorWithHex(qint64 hex) {
    return QColor::fromRgbF(channel(hex, 16), channel(hex, 8), channel(hex, 0), 1.0f);
}

} // namespace Hex
