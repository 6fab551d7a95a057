#pragma once

#include <QString>
#include <functional>

/// Where the library's code reads a localized text by key. The localization service installs
/// its lookup here when it is created; until then every key gives the empty text, as a missing
/// key does.
class ORVLocalizedStrings {
public:
    using Lookup = std::function<QString(const QString& key)>;

    /// The text for `key` in the current language; the empty text when there is none.
    static QString stringForKey(const QString& key);
    /// Installs the lookup that answers `stringForKey` (an empty function restores the default).
    static void setLookup(Lookup lookup);
};
