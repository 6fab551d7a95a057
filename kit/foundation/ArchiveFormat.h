#pragma once

#include <QLatin1StringView>

// The archive's JSON form, shared by KeyedArchiver and KeyedUnarchiver. An object is a JSON
// object with its class name under "$class" and its values under their keys. Texts, numbers
// and booleans are plain JSON values and arrays are JSON arrays; dates, bytes and
// dictionaries are wrapped in a one-key object that names their kind.
namespace kit::archiveformat {

inline constexpr QLatin1StringView classKey("$class");
inline constexpr QLatin1StringView dateKey("$date");
inline constexpr QLatin1StringView dataKey("$data");
inline constexpr QLatin1StringView dictionaryKey("$dictionary");

/// Keys of an object's values may not start with this (it marks the format's own keys).
inline constexpr QLatin1Char reservedPrefix('$');

} // namespace kit::archiveformat
