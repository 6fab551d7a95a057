/*
 * Turns a language code into that language's own name, capitalised word by word. A fixed table of
 * seventeen codes is searched first, then the platform locale, and the bare code is returned when
 * neither gives a name.
 */
#include "shell/forms/ORVLanguageNames.h"

#include <QLocale>
#include <QStringList>

namespace ORVLanguageNames {

namespace {

struct NativeName {
    const char* code;
    const char* name;
};

// Each entry is written in its own language.
constexpr NativeName kNativeNames[] = {
    {"sv", "svenska"},  {"en", "english"},  {"nb", "norsk bokmål"}, {"nn", "nynorsk"},  {"da", "dansk"},
    {"fi", "suomi"},    {"de", "deutsch"},  {"nl", "nederlands"},   {"fr", "français"}, {"es", "español"},
    {"it", "italiano"}, {"pl", "polski"},   {"pt", "português"},    {"et", "eesti"},    {"is", "íslenska"},
    {"lv", "latviešu"}, {"lt", "lietuvių"},
};

} // namespace

// Splits on single spaces only, so runs of spaces give empty words that are kept and rejoined as
// they were; every other word gets its first character upper-cased and the rest lower-cased, e.g.
// "ENGLISH" becomes "English".
QString capitalizedWords(const QString& text) {
    QStringList words = text.split(QLatin1Char(' '));
    for (QString& word : words) {
        if (!word.isEmpty()) {
            word = word.left(1).toUpper() + word.mid(1).toLower();
        }
    }
    return words.join(QLatin1Char(' '));
}

QString nativeDisplayName(const QString& languageCode) {
    for (const NativeName& entry : kNativeNames) {
        // The match is exact and case-sensitive: "nb" hits the table, while "NB" or "nb_NO" goes
        // on to QLocale.
        if (languageCode == QLatin1String(entry.code)) {
            return capitalizedWords(QString::fromUtf8(entry.name));
        }
    }
    const QLocale locale(languageCode);
    // A code QLocale cannot parse gives the C locale, which is rejected here, so the code itself
    // is returned.
    if (locale.language() != QLocale::C && !locale.nativeLanguageName().isEmpty()) {
        return capitalizedWords(locale.nativeLanguageName());
    }
    return languageCode;
}

} // namespace ORVLanguageNames
