#pragma once

#include <QString>

/// The one lookup of visible texts by key, for every screen and helper of the library.
namespace ORVTexts {

/// The text of `key` in the current language, as `ORVLocalization` finds it (an empty text for a
/// missing key).
QString text(const char* key);
QString text(const QString& key);

} // namespace ORVTexts
