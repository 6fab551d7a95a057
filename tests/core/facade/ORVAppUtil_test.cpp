/*
 * Tests the ORVAppUtil facade: the brand predicates, the time zone, the phone prefix and country
 * code, screen metrics from the current device profile, and the bundle's version. Brand-dependent
 * answers come from the configuration's Brand, and the prefix comes from the localized
 * local_phone_digits text. setBrand replaces the shared configuration with one that holds only the
 * given Brand, or none, through resetWithJsonDictionaryForTesting. setLocalPhoneDigits saves a
 * texts file for the current app version and tells the localization it changed. passingBrandTests
 * runs all ten predicates, so a case can require exactly one match or none.
 */
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAppUtil.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVLocalization.h"
#include "core/ORVRemoteStringFileManager.h"
#include "kit/ui/DeviceProfile.h"

#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// An undefined brand leaves the key out entirely, whereas Null and 42 are stored as non-text
// values; all three must match no brand.
void setBrand(const QJsonValue& brand) {
    QJsonObject config;
    if (!brand.isUndefined()) {
        config.insert("Brand", brand);
    }
    ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(config);
}

/// Lays a downloaded text for "local_phone_digits" over the built-in ones.
void setLocalPhoneDigits(const QString& prefix) {
    ORVLocalization& localization = ORVLocalization::sharedLocalization();
    const QJsonObject texts{{"local_phone_digits", prefix}};
    // The same text goes to all three languages, so the prefix does not depend on which language
    // is current.
    NSString_OrvantaLibrary::saveDictionaryToDiskAtFilePath(
        {{"sv", texts}, {"en", texts}, {"nb", texts}},
        ORVRemoteStringFileManager::filePathForAppVersion(ORVAppUtil::currentAppVersion()));
    // Tells the localization its dictionary changed, so later lookups see the saved text.
    localization.didUpdateLanguageDictionary();
}

/// Which of the ten brand tests answer true.
QStringList passingBrandTests() {
    // Each predicate paired with the identifier it must accept, so a result is a list of names.
    const std::pair<const char*, bool (*)()> tests[] = {
        {"orvanta", ORVAppUtil::isOrvantaApp},     {"dunstave", ORVAppUtil::isDunstaveApp},
        {"velmora", ORVAppUtil::isVelmoraApp},     {"brisvane", ORVAppUtil::isBrisvaneApp},
        {"quillet", ORVAppUtil::isQuilletApp},     {"tellano", ORVAppUtil::isTellanoApp},
        {"ambreth", ORVAppUtil::isAmbrethApp},     {"pellucy", ORVAppUtil::isPellucyApp},
        {"marrowind", ORVAppUtil::isMarrowindApp}, {"gondrel", ORVAppUtil::isGondrelApp},
    };
    QStringList passing;
    for (const auto& [name, test] : tests) {
        if (test()) {
            passing << name;
        }
    }
    return passing;
}

} // namespace

TEST(ORVAppUtil, TheApplicationsOwnConfigurationMakesThisBuildBrisvane) {
    // Exactly one predicate passes for the configuration the build starts with.
    EXPECT_EQ(passingBrandTests(), QStringList{"brisvane"});
}

TEST(ORVAppUtil, EachBrandTestMatchesOnlyItsExactIdentifier) {
    struct Case {
        QJsonValue brand;
        QStringList passing;
    };
    // The first ten cases are the exact identifiers; the rest show matching is case-sensitive,
    // does not trim spaces, and rejects empty, missing, null and numeric values.
    const Case cases[] = {
        {"orvanta", {"orvanta"}},
        {"dunstave", {"dunstave"}},
        {"velmora", {"velmora"}},
        {"brisvane", {"brisvane"}},
        {"quillet", {"quillet"}},
        {"tellano", {"tellano"}},
        {"ambreth", {"ambreth"}},
        {"pellucy", {"pellucy"}},
        {"marrowind", {"marrowind"}},
        {"gondrel", {"gondrel"}},
        {"Brisvane", {}},
        {"BRISVANE", {}},
        {" brisvane", {}},
        {"", {}},
        {QJsonValue::Undefined, {}},
        {QJsonValue::Null, {}},
        {42, {}},
    };
    for (const Case& c : cases) {
        setBrand(c.brand);
        EXPECT_EQ(passingBrandTests(), c.passing) << c.brand.toVariant().toString().toStdString();
    }
}

TEST(ORVAppUtil, TimeZoneAndPhonePrefixFollowTheBrand) {
    // The text prefix is fixed at +46, so any other prefix in the table comes from a brand
    // override.
    setLocalPhoneDigits("+46");
    struct Case {
        QJsonValue brand;
        const char* zone;
        const char* prefix;
        const char* countryCode;
    };
    // Without a Brand the zone is Stockholm; one brand moves only the zone to Helsinki and keeps
    // the text's +46, another also replaces the prefix with +358 (code 358), and a capitalised
    // identifier counts as no brand.
    const Case cases[] = {
        {QJsonValue::Undefined, "Europe/Stockholm", "+46", "46"},
        {"brisvane", "Europe/Stockholm", "+46", "46"},
        {"tellano", "Europe/Helsinki", "+46", "46"},
        {"pellucy", "Europe/Helsinki", "+358", "358"},
        {"Pellucy", "Europe/Stockholm", "+46", "46"},
    };
    for (const Case& c : cases) {
        setBrand(c.brand);
        // toString of an undefined value is empty, so that case is labelled with an empty string.
        const std::string brand = c.brand.toString().toStdString();
        // Asserting validity first keeps an invalid zone from being compared by id.
        ASSERT_TRUE(ORVAppUtil::timeZoneForApp().isValid()) << brand;
        EXPECT_EQ(ORVAppUtil::timeZoneForApp().id(), c.zone) << brand;
        EXPECT_EQ(ORVAppUtil::phoneNumberPrefix(), c.prefix) << brand;
        EXPECT_EQ(ORVAppUtil::defaultCountryCode(), c.countryCode) << brand;
    }
}

TEST(ORVAppUtil, DefaultCountryCodeRemovesEveryPlusOnly) {
    // Only plus signs are removed, wherever they are: "+4+7" gives "47", and an empty prefix gives
    // an empty code.
    const std::pair<const char*, const char*> cases[] = {
        {"+46", "46"}, {"47", "47"}, {"+4+7", "47"}, {"", ""}};
    for (const auto& [prefix, code] : cases) {
        setLocalPhoneDigits(prefix);
        EXPECT_EQ(ORVAppUtil::defaultCountryCode(), code) << prefix;
    }
}

TEST(ORVAppUtil, ThePrefixIsTheTextOfTheCurrentLanguage) {
    // With "de" the prefix must be an empty, non-null string, while nb shows its own text, +47.
    const std::pair<const char*, const char*> cases[] = {
        {"sv", "+46"}, {"en", "+46"}, {"nb", "+47"}, {"de", ""}};
    for (const auto& [language, prefix] : cases) {
        ORVLocalization::sharedLocalization().setLanguageToLocale(language);
        EXPECT_EQ(ORVAppUtil::phoneNumberPrefix(), prefix) << language;
        EXPECT_FALSE(ORVAppUtil::phoneNumberPrefix().isNull()) << language;
    }
}

TEST(ORVAppUtil, LeadingZeroOnlyForCountryCode46) {
    EXPECT_TRUE(ORVAppUtil::shouldAddLeadingZeroToNumberWithCountryCode(46));
    // A double 46.0 counts as 46, and an absent code gives false.
    EXPECT_TRUE(ORVAppUtil::shouldAddLeadingZeroToNumberWithCountryCode(46.0));
    EXPECT_FALSE(ORVAppUtil::shouldAddLeadingZeroToNumberWithCountryCode(47));
    EXPECT_FALSE(ORVAppUtil::shouldAddLeadingZeroToNumberWithCountryCode(358));
    EXPECT_FALSE(ORVAppUtil::shouldAddLeadingZeroToNumberWithCountryCode(std::nullopt));
}

TEST(ORVAppUtil, ScreenMetricsAndPaddingsFollowTheDevice) {
    struct Case {
        kit::DeviceProfile profile;
        qint64 width, height, scale;
        int modalPadding, cardPadding;
    };
    // Modal padding is 48 at width 414, 32 at 375, and 16 for narrower phones and for every
    // tablet, even one sized like the 414 phone; card padding is 32 on the two larger phones and
    // 16 elsewhere.
    const Case cases[] = {
        {kit::DeviceProfile::named("414x736"), 414, 736, 3, 48, 32},
        {kit::DeviceProfile::named("375x667"), 375, 667, 2, 32, 32},
        {kit::DeviceProfile::named("320x568"), 320, 568, 2, 16, 16},
        {kit::DeviceProfile::named("320x480"), 320, 480, 2, 16, 16},
        {kit::DeviceProfile::named("tablet"), 768, 1024, 2, 16, 16},
        // A tablet as tall as a large phone still takes the narrow paddings.
        {{"tall tablet", 414, 736, 3, kit::DeviceProfile::Idiom::Tablet}, 414, 736, 3, 16, 16},
        // A fractional scale is truncated, never rounded up.
        {{"odd", 360, 640, 2.75, kit::DeviceProfile::Idiom::Phone}, 360, 640, 2, 16, 16},
    };
    for (const Case& c : cases) {
        kit::DeviceProfile::setCurrent(c.profile);
        const std::string name = c.profile.name.toStdString();
        EXPECT_EQ(ORVAppUtil::screenWidth(), c.width) << name;
        EXPECT_EQ(ORVAppUtil::screenHeight(), c.height) << name;
        EXPECT_EQ(ORVAppUtil::scale(), c.scale) << name;
        EXPECT_EQ(ORVAppUtil::modalPaddingForDevice(), c.modalPadding) << name;
        EXPECT_EQ(ORVAppUtil::cardPaddingForDevice(), c.cardPadding) << name;
    }
}

TEST(ORVAppUtil, CurrentAppVersionIsTheBundlesShortVersion) {
    // The short version string of the bundle the tests run with.
    EXPECT_EQ(ORVAppUtil::currentAppVersion(), "4.2.0");
}
