/*
 * Tests the text, JSON, dictionary and file helpers of NSString_OrvantaLibrary, mostly as tables
 * of input and expected result. The input is streamed into each failure message so the failing row
 * is named. The file tests write real files under the documents directory. They expect
 * clientConfig.json to be the only file there after saving, so they assume no other file is
 * present in that directory.
 */
#include "core/NSString_OrvantaLibrary.h"

#include "kit/foundation/Bundle.h"
#include "kit/foundation/Paths.h"
#include "kit/services/phone/PhoneNumberUtil.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <limits>

namespace helpers = NSString_OrvantaLibrary;

namespace {

// One row of a yes/no check: the input text and whether the helper must accept it.
struct TextCase {
    const char* text;
    bool expected;
};

} // namespace

TEST(TextHelpers, NullOrEmpty) {
    // Both a null QString and an empty one count as empty.
    EXPECT_TRUE(helpers::isNullOrEmpty(QString()));
    EXPECT_TRUE(helpers::isNullOrEmpty(QStringLiteral("")));
    // A single blank is not empty: the helper does no trimming.
    EXPECT_FALSE(helpers::isNullOrEmpty(QStringLiteral(" ")));
}

TEST(TextHelpers, ValidEmail) {
    // The local part may hold the printable specials in the third row. Dots may not lead, trail or
    // double in either part. The domain needs a dot, and no label may start or end with a hyphen.
    // Any blank, even a trailing one, rejects the address.
    const TextCase cases[] = {
        {"anna@example.se", true},
        {"anna.maria.berg@mail.example.co.uk", true},
        {"a!#$%&'*+/=?^_`{|}~-b@x9.se", true},
        {"anna@my-host.se", true},
        {"anna..berg@example.se", false},
        {".anna@example.se", false},
        {"anna.@example.se", false},
        {"anna@localhost", false},
        {"anna@-host.se", false},
        {"anna@host-.se", false},
        {"anna berg@example.se", false},
        {"anna@example.se ", false},
        {"anna@example..se", false},
        {"@example.se", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(helpers::isValidEmail(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
    // A null QString is rejected as well as the empty row above.
    EXPECT_FALSE(helpers::isValidEmail(QString()));
}

// A whole mobile number in international form: the digits a mobile number of its country has,
// however blanks, dashes and brackets part them; never a letter, never too few or too many.
TEST(TextHelpers, ValidCellphoneNumber) {
    // The number must start with a plus, and its length is judged per country code: 46 followed by
    // the nine digits 701234567 passes, 47 followed by eight digits passes, 46 followed by eleven
    // or seven digits fails. A letter O in place of a zero fails.
    const TextCase cases[] = {
        {"+46701234567", true},
        {"+46 70 123 45 67", true},
        {"+46 70-123 45 67", true},
        {"+4741234567", true},
        {"+4670123456789", false},
        {"+4612345678", false},
        {"+4612", false},
        {"+467012345", false},
        {"0046701234567", false},
        {"46701234567", false},
        {"+4670123456a", false},
        {"+46 7O1234567", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(helpers::isValidCellphoneNumber(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
}

TEST(TextHelpers, Uuid) {
    // Only the upper-case, hyphenated, 36-character form is accepted; lower case, one character
    // short, no hyphens or a leading stray character all fail.
    const TextCase cases[] = {
        {"3F2504E0-4F89-11D3-9A0C-0305E82C3301", true},   {"3f2504e0-4f89-11d3-9a0c-0305e82c3301", false},
        {"3F2504E0-4F89-11D3-9A0C-0305E82C330", false},   {"3F2504E04F8911D39A0C0305E82C3301", false},
        {"G F2504E0-4F89-11D3-9A0C-0305E82C3301", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(helpers::isUUID(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
}

TEST(TextHelpers, NameSplitting) {
    struct Case {
        const char* text;
        const char* first;
        const char* last;
    };
    // The last word is the last name and all earlier words the first name, with runs of blanks and
    // tabs collapsed to one space. With one word or none, the last name is a single space, not
    // empty.
    const Case cases[] = {
        {"Anna", "Anna", " "},
        {"Anna Berg", "Anna", "Berg"},
        {"Anna Maria Berg", "Anna Maria", "Berg"},
        {"  Anna\t\tMaria   Berg ", "Anna Maria", "Berg"},
        {"", "", " "},
        {" \t ", "", " "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(helpers::firstNameFromString(QString::fromUtf8(c.text)), QString::fromUtf8(c.first))
            << c.text;
        EXPECT_EQ(helpers::lastNameFromString(QString::fromUtf8(c.text)), QString::fromUtf8(c.last))
            << c.text;
    }
}

TEST(TextHelpers, TrimmingTrailingCharacters) {
    // Only the end is trimmed: the leading blank of " text \n\t " survives.
    EXPECT_EQ(helpers::stringByTrimmingTrailingWhitespaceAndNewlineCharacters(" text \n\t "), " text");
    EXPECT_EQ(helpers::stringByTrimmingTrailingWhitespaceAndNewlineCharacters(" \n"), "");
    // The predicate picks which trailing characters go: with zeros, "12.500" becomes "12.5" and
    // the dot stays, since trimming stops at the first character the predicate rejects.
    EXPECT_EQ(helpers::stringByTrimmingTrailingCharactersInSet("12.500", [](QChar c) { return c == u'0'; }),
              "12.5");
    EXPECT_TRUE(helpers::containsSubstring("Storgatan", "gatan"));
    // Matching is case-sensitive: "Gatan" is not found in "Storgatan".
    EXPECT_FALSE(helpers::containsSubstring("Storgatan", "Gatan"));
}

TEST(TextHelpers, Currency) {
    struct Case {
        const char* code;
        const char* pretty;
        bool sekNokOrKr;
    };
    // Codes are matched without regard to case: SEK, NOK and Kr all print as "kr", and EUR as the
    // euro sign. Any other code, like USD, is returned unchanged.
    const Case cases[] = {
        {"SEK", "kr", true}, {"sek", "kr", true}, {"NoK", "kr", true},   {"Kr", "kr", true},
        {"EUR", "€", false}, {"eUr", "€", false}, {"USD", "USD", false}, {"", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(helpers::prettifiedCurrencyString(QString::fromUtf8(c.code)), QString::fromUtf8(c.pretty))
            << c.code;
        EXPECT_EQ(helpers::stringIsSekNokOrKr(QString::fromUtf8(c.code)), c.sekNokOrKr) << c.code;
    }
}

TEST(TextHelpers, StreetNumberAndLetterFromTypedAddress) {
    struct Case {
        const char* text;
        const char* expected; // nullptr: absent
    };
    // A number is found only with at most one letter attached directly and followed by the end or
    // a comma. So "12 B" and "12BC" give nothing, while "12, Stockholm" gives "12".
    const Case cases[] = {
        {"Storgatan 12B", "12B"},    {"Storgatan 12", "12"},   {"Storgatan 12, Stockholm", "12"},
        {"Storgatan 12 B", nullptr}, {"Storgatan", nullptr},   {"", nullptr},
        {", Stockholm", nullptr},    {"Storgatan 123", "123"}, {"Storgatan 12BC", nullptr},
    };
    for (const auto& c : cases) {
        const QString result = helpers::streetNumberAndLetterFromString(QString::fromUtf8(c.text));
        if (c.expected == nullptr) {
            // Absence must be a null QString, not an empty one.
            EXPECT_TRUE(result.isNull()) << c.text << " gave " << result.toStdString();
        } else {
            EXPECT_EQ(result, QString::fromUtf8(c.expected)) << c.text;
        }
    }
}

TEST(TextHelpers, LettersAndDigitsOnly) {
    // Blanks and punctuation go as well as digits, while non-ASCII letters such as Å are kept.
    EXPECT_EQ(helpers::stringWithoutNumbers("Sankt Eriksgatan 12, Åre"), "SanktEriksgatanÅre");
    // Dashes, blanks and slashes are all dropped, leaving digits only.
    EXPECT_EQ(helpers::stripNonDigits("4111 1111-1111 1111"), "4111111111111111");
    EXPECT_EQ(helpers::stripNonDigits("12/25"), "1225");
}

TEST(TextHelpers, SanitizedPhoneNumberInE164) {
    struct Case {
        const char* number;
        const char* countryCode;
        const char* expected;
    };
    // A leading zero is replaced by the country code with a plus: "0701234567" and 46 give
    // "+46701234567". Input that already has a plus is not recognised, so its digits follow the
    // code again. No digits, or twenty of them, give an empty result.
    const Case cases[] = {
        {"070 123 45 67", "46", "+46701234567"},
        {"0701234567", "46", "+46701234567"},
        {"(040) 12-34-56", "358", "+35840123456"},
        {"+46 70 123", "46", "+464670123"},
        {"", "46", ""}, // no number can be written: nothing rather than "+460"
        {"()-", "46", ""},
        {"12345678901234567890", "46", ""},
    };
    const kit::PhoneNumberUtil phoneUtil;
    for (const auto& c : cases) {
        const QString expected = QString::fromUtf8(c.expected);
        EXPECT_EQ(helpers::sanitizedPhoneNumberStringWithNumber(QString::fromUtf8(c.number),
                                                                QString::fromUtf8(c.countryCode), phoneUtil),
                  expected)
            << c.number;
    }
}

TEST(DataHelpers, JsonDictionaryReadsObjectsAndArraysOnly) {
    // Only a top-level object or array is accepted; a bare number, broken text or empty text gives
    // an undefined value.
    EXPECT_EQ(helpers::jsonDictionary(R"({"a":1})").toObject().value("a").toInt(), 1);
    EXPECT_EQ(helpers::jsonDictionary("[1,2]").toArray().size(), 2);
    EXPECT_TRUE(helpers::jsonDictionary("{broken").isUndefined());
    EXPECT_TRUE(helpers::jsonDictionary("").isUndefined());
    EXPECT_TRUE(helpers::jsonDictionary("42").isUndefined());
}

TEST(DictionaryHelpers, SetValueIfNotNil) {
    QJsonObject dictionary{{"City", "Uppsala"}};
    // A null QString leaves the stored value alone, while an empty string overwrites it. Likewise
    // an undefined JSON value adds no key, while JSON null is stored.
    helpers::setValue(dictionary, QString(), "City");
    EXPECT_EQ(dictionary.value("City").toString(), "Uppsala");
    helpers::setValue(dictionary, QStringLiteral(""), "City");
    EXPECT_EQ(dictionary.value("City").toString(), "");
    helpers::setValue(dictionary, QJsonValue(QJsonValue::Undefined), "Type");
    EXPECT_FALSE(dictionary.contains("Type"));
    helpers::setValue(dictionary, QJsonValue(QJsonValue::Null), "Type");
    EXPECT_TRUE(dictionary.value("Type").isNull());

    // A value of 0 with 0 as the last argument is not stored; 3 with the same last argument is.
    helpers::setValueWithInt(dictionary, 0, "Count", 0);
    EXPECT_FALSE(dictionary.contains("Count"));
    helpers::setValueWithInt(dictionary, 3, "Count", 0);
    EXPECT_EQ(dictionary.value("Count").toInt(), 3);
}

TEST(DictionaryHelpers, FromBundle) {
    const kit::Bundle& app = kit::Bundle::mainBundle();
    // Info.json is read from the main bundle; a missing file or a null bundle both give an
    // undefined value rather than failing.
    EXPECT_EQ(helpers::dictionaryFromBundle(&app, "Info", "json").toObject().value("CFBundleName").toString(),
              "Brisvane");
    EXPECT_TRUE(helpers::dictionaryFromBundle(&app, "nothing-here", "json").isUndefined());
    EXPECT_TRUE(helpers::dictionaryFromBundle(nullptr, "Info", "json").isUndefined());
}

TEST(DictionaryHelpers, SaveReportsTheRealOutcomeAndReplacesWholeFiles) {
    // The path is the file name joined to the documents directory, with no subfolder.
    const QString path = helpers::filePathForFileWithName("clientConfig.json");
    EXPECT_EQ(path, QDir(kit::Paths::documentsDirectory()).filePath("clientConfig.json"));

    ASSERT_TRUE(helpers::saveDictionaryToDiskAtFilePath({{"Brand", "brisvane"}}, path));
    // The file holds compact JSON, with no indentation or newline.
    EXPECT_EQ(testsupport::readFile(path), R"({"Brand":"brisvane"})");

    // A value JSON cannot carry: nothing is written and the earlier file stays.
    const QJsonObject notJson{{"Price", std::numeric_limits<double>::infinity()}};
    // Infinity and NaN cannot be written as JSON, at top level or inside an array, so both saves
    // fail and the file keeps its earlier content.
    EXPECT_FALSE(helpers::saveDictionaryToDiskAtFilePath(notJson, path));
    const QJsonObject nestedNotJson{{"List", QJsonArray{1, std::numeric_limits<double>::quiet_NaN()}}};
    EXPECT_FALSE(helpers::saveDictionaryToDiskAtFilePath(nestedNotJson, path));
    EXPECT_EQ(testsupport::readFile(path), R"({"Brand":"brisvane"})");

    // A place that cannot be written answers false instead of pretending.
    const QString inMissingFolder = QDir(kit::Paths::documentsDirectory()).filePath("missing/x.json");
    // A save into a folder that does not exist fails without creating the folder or the file. So
    // does a save to the directory itself or to a null path.
    EXPECT_FALSE(helpers::saveDictionaryToDiskAtFilePath({{"a", 1}}, inMissingFolder));
    EXPECT_FALSE(QFile::exists(inMissingFolder));
    EXPECT_FALSE(helpers::saveJsonDataToDisk("{}", kit::Paths::documentsDirectory()));
    EXPECT_FALSE(helpers::saveJsonDataToDisk("{}", QString()));

    // No temporary file is left beside the saved one.
    EXPECT_EQ(QDir(kit::Paths::documentsDirectory()).entryList(QDir::Files),
              QStringList{"clientConfig.json"});
}

TEST(FileHelpers, DeleteAndRfc822CreationDate) {
    // Before the file exists there is no date: a null QString, not an empty one.
    const QString path = helpers::filePathForFileWithName("strings_4.2.0.json");
    EXPECT_TRUE(helpers::notModifiedSinceDateRfc822StringForFilePath(path).isNull());
    helpers::deleteFileAtPathIfExists(path); // nothing there: no effect, no failure

    ASSERT_TRUE(helpers::saveJsonDataToDisk("{}", path));
    // The date is formatted under a Swedish default locale, and the parse below uses English
    // names, so this fails if day or month names follow the default locale. The default is reset
    // to C straight after.
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    const QString date = helpers::notModifiedSinceDateRfc822StringForFilePath(path);
    QLocale::setDefault(QLocale::c());
    // The format string names the RFC 822 layout with a literal GMT suffix; if parsing fails, the
    // raw text is shown.
    const QDateTime parsed = QLocale(QLocale::English, QLocale::UnitedStates)
                                 .toDateTime(date, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
    ASSERT_TRUE(parsed.isValid()) << date.toStdString();
    EXPECT_TRUE(date.endsWith(" GMT"));
    // The parsed time is rebuilt in UTC before comparing with the file's modification time, and
    // two seconds of difference are allowed for the dropped sub-second part.
    EXPECT_LE(
        std::abs(
            QDateTime(parsed.date(), parsed.time(), QTimeZone::utc()).secsTo(QFileInfo(path).lastModified())),
        2);

    helpers::deleteFileAtPathIfExists(path);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(TextHelpers, AFormatTextGetsItsFirstPlaceholderFilledAndNothingElseInterpreted) {
    // Only the first placeholder takes the value, whether written %d, %@, %ld, %s or positionally
    // as %1$@. Later ones and %n, %x or %08.3f stay as written, %% becomes %, and a lone trailing
    // % stays.
    const std::pair<const char*, const char*> cases[] = {
        {"Ditt kort går ut om %d dagar", "Ditt kort går ut om 12 dagar"},
        {"Slå på notiser för %@.", "Slå på notiser för 12."},
        {"%ld days", "12 days"},
        {"%1$@ first", "12 first"},
        {"%@ and %@", "12 and %@"},
        {"%s %n %x %08.3f", "12 %n %x %08.3f"},
        {"100%% sure: %d", "100% sure: 12"},
        {"no placeholder", "no placeholder"},
        {"trailing %", "trailing %"},
        {"", ""},
    };
    for (const auto& [format, filled] : cases) {
        EXPECT_EQ(helpers::stringByFillingPlaceholder(QString::fromUtf8(format), "12"),
                  QString::fromUtf8(filled))
            << format;
    }
    // The filled-in value is not scanned again, so its own %d, %@ and %% stay literal.
    EXPECT_EQ(helpers::stringByFillingPlaceholder("Hej %@", "%d%@%%"), "Hej %d%@%%");
}

TEST(TextHelpers, SeveralPlaceholdersAreFilledInOrderAndNothingElseInterpreted) {
    // Placeholders take values in order, and %2$@ takes the second value. With more placeholders
    // than values the rest stay as written, and %n, %x and %08.3f are never counted. An
    // out-of-range position, including a very large one, stays as written; in "%3$@ %d" the %d
    // then takes the second value.
    const std::pair<const char*, const char*> cases[] = {
        {"Du fick %lld %@ rabatt", "Du fick 95 SEK rabatt"},
        {"%2$@ %1$d", "SEK 95"},
        {"%d, %@ and %@", "95, SEK and %@"},
        {"100%% of %d %@", "100% of 95 SEK"},
        {"%n %x %08.3f %d", "%n %x %08.3f 95"},
        {"%3$@ %d", "%3$@ SEK"},
        {"%99999999999$@", "%99999999999$@"},
        {"", ""},
    };
    for (const auto& [format, filled] : cases) {
        EXPECT_EQ(helpers::stringByFillingPlaceholders(QString::fromUtf8(format), {"95", "SEK"}),
                  QString::fromUtf8(filled))
            << format;
    }
    // Values are inserted without being reinterpreted, so a value of "%@" is not filled by the
    // next one.
    EXPECT_EQ(helpers::stringByFillingPlaceholders("%@ %@", {"%@", "%d"}), "%@ %d");
}
