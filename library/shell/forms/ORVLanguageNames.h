#pragma once

#include <QString>

/// Each language's own name for itself, with every word capitalised. The platform's locale
/// names are regional ("en" reads "American English"), so the languages the text tables can
/// hold are named from our own table; any other code falls back to the platform's name, and a
/// code nobody can name shows as itself.
namespace ORVLanguageNames {
QString nativeDisplayName(const QString& languageCode);
/// "norsk bokmål" -> "Norsk Bokmål".
QString capitalizedWords(const QString& text);
} // namespace ORVLanguageNames
