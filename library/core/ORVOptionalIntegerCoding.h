#pragma once

#include "kit/foundation/KeyedArchiver.h"
#include "kit/foundation/KeyedUnarchiver.h"

#include <QString>
#include <optional>

/// Archiving of an optional whole number (an id that may be absent): absent writes nothing, and
/// only an archived number reads back as one.
namespace ORVOptionalIntegerCoding {

inline void encode(kit::KeyedArchiver& coder, std::optional<qint64> value, const QString& key) {
    if (value) {
        coder.encodeInteger(*value, key);
    }
}

inline std::optional<qint64> decode(const kit::KeyedUnarchiver& coder, const QString& key) {
    const QVariant value = coder.decodeValueForKey(key);
    const bool isNumber = value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double;
    return isNumber ? std::optional<qint64>(coder.decodeIntegerForKey(key)) : std::nullopt;
}

} // namespace ORVOptionalIntegerCoding
