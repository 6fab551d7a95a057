/*
 * Tests ORVLocalization: the language chosen at launch and stored, the built-in tables, lookup
 * with downloaded texts laid over the built-in ones, and the analytics event for a missing key. It
 * also covers change notification and storage, and the menu, price and region helpers.
 * launchLocalization swaps a new instance into the shared registry, and DeviceLanguage sets the
 * default QLocale for one scope. Each test therefore prepares the stored language, device language
 * and downloaded file before the instance is built.
 */
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAppUtil.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVLocalization.h"
#include "core/ORVRemoteStringFileManager.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/AnalyticsFields.h"
#include "kit/services/WebAnalytics.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

/// Sets the device language for one test.
class DeviceLanguage {
public:
    // The previous default locale is kept so the destructor can restore it for later tests, also
    // when an ASSERT leaves early.
    explicit DeviceLanguage(const char* language) : m_previous(QLocale()) {
        QLocale::setDefault(QLocale(QString::fromLatin1(language)));
    }
    ~DeviceLanguage() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

QString downloadedTextsPath() {
    // The downloaded file is named after the current app version, so a localization built
    // afterwards reads what the tests write here.
    return ORVRemoteStringFileManager::filePathForAppVersion(ORVAppUtil::currentAppVersion());
}

void writeDownloadedTexts(const QJsonObject& tables) {
    // An ASSERT in a void helper only returns from the helper; the calling test carries on after a
    // failed save.
    ASSERT_TRUE(NSString_OrvantaLibrary::saveDictionaryToDiskAtFilePath(tables, downloadedTextsPath()));
}

/// A fresh localization, as at the next launch.
ORVLocalization& launchLocalization() {
    // The constructor reads stored defaults, device locale and files, so those must be set up
    // before this call.
    return kit::SharedRegistry::instance().replace(std::make_unique<ORVLocalization>());
}

// Only hits in the Translation category are collected, so other analytics traffic does not change
// the counts.
QList<kit::AnalyticsHit> missingKeyEvents() {
    QList<kit::AnalyticsHit> events;
    for (const kit::AnalyticsHit& hit : kit::WebAnalytics::sharedInstance().hits()) {
        if (hit.value(kit::AnalyticsFields::EventCategory) == "Translation") {
            events.append(hit);
        }
    }
    return events;
}

} // namespace

TEST(ORVLocalization, TheLanguageIsTheStoredOneElseTheDevicesElseEnglishAndIsStored) {
    struct Case {
        const char* stored;
        const char* device;
        const char* language;
    };
    // With nothing stored, the device language is used if supported: nn maps to nb, and de falls
    // back to en. A stored supported language wins over the device's. A stored unsupported one
    // such as fi gives en, not the device's sv.
    const Case cases[] = {
        {nullptr, "sv", "sv"}, {nullptr, "nn", "nb"}, {nullptr, "nb", "nb"}, {nullptr, "de", "en"},
        {"fi", "sv", "en"},    {"nb", "sv", "nb"},    {"sv", "en", "sv"},
    };
    for (const Case& c : cases) {
        kit::UserDefaults& defaults = kit::UserDefaults::standardUserDefaults();
        if (c.stored != nullptr) {
            defaults.setString(c.stored, ORVLocalization::StoredLanguageKey);
        } else {
            defaults.removeObjectForKey(ORVLocalization::StoredLanguageKey);
        }
        DeviceLanguage device(c.device);
        const ORVLocalization& localization = launchLocalization();
        EXPECT_EQ(localization.currentLocale(), c.language) << c.device;
        EXPECT_EQ(defaults.stringForKey(ORVLocalization::StoredLanguageKey), c.language) << c.device;
        // A fresh UserDefaults read from the file shows the choice reached disk, not only memory.
        EXPECT_EQ(kit::UserDefaults(kit::Paths::inDataRoot("defaults.json"))
                      .stringForKey(ORVLocalization::StoredLanguageKey),
                  c.language)
            << "written through";
    }
}

TEST(ORVLocalization, AfterTheFirstRunTheDeviceLanguageNoLongerMatters) {
    {
        DeviceLanguage device("nb");
        // The first launch stores nb, so the second launch reads it back despite the device now
        // being sv.
        EXPECT_EQ(launchLocalization().currentLocale(), "nb");
    }
    DeviceLanguage device("sv");
    EXPECT_EQ(launchLocalization().currentLocale(), "nb");
}

TEST(ORVLocalization, EveryKeyOfTheBuiltInTableHasATextInEachLanguage) {
    const QJsonObject tables = ORVLocalization::translationStringsFileAsDictionary();
    QStringList languages = tables.keys();
    languages.sort();
    // Exactly three languages are built in.
    EXPECT_EQ(languages, (QStringList{"en", "nb", "sv"}));
    const QStringList keys = tables.value("sv").toObject().keys();
    for (const QString& language : tables.keys()) {
        const QJsonObject texts = tables.value(language).toObject();
        // Every language must have the same key set as sv, all keys lower case and every text
        // non-empty.
        EXPECT_EQ(texts.keys(), keys) << language.toStdString();
        for (const QString& key : keys) {
            EXPECT_EQ(key, key.toLower());
            EXPECT_FALSE(texts.value(key).toString().isEmpty())
                << language.toStdString() << " " << key.toStdString();
        }
    }
}

TEST(ORVLocalization, LookupIsInLowerCaseAndAMissingTextIsEmptyWithOneEventAndNoOtherLanguage) {
    kit::WebAnalytics::sharedInstance().trackerWithTrackingId("UA-1");
    // The downloaded sv table puts a number under menu_booking, en has a key sv lacks, and nb is
    // empty.
    writeDownloadedTexts({{"sv", QJsonObject{{"menu_booking", 5}}},
                          {"en", QJsonObject{{"only_in_english", "English"}}},
                          {"nb", QJsonObject{}}});
    kit::UserDefaults::standardUserDefaults().setString("sv", ORVLocalization::StoredLanguageKey);
    const ORVLocalization& localization = launchLocalization();

    // The key is lowered before lookup, so Sign_In finds the built-in sign_in text, and found keys
    // send no event.
    EXPECT_EQ(localization.getStringForKey("Sign_In"), "Logga in");
    EXPECT_EQ(localization.getStringForKey("SIGN_IN"), localization.getStringForKey("sign_in"));
    EXPECT_TRUE(missingKeyEvents().isEmpty());

    struct Case {
        const char* key;
        const char* loweredKey;
    };
    const Case missing[] = {
        {"No_Such_Key", "no_such_key"},         // absent
        {"menu_booking", "menu_booking"},       // a number, not a text
        {"only_in_english", "only_in_english"}, // another language has it
        {"", ""},
    };
    for (const Case& c : missing) {
        const int before = missingKeyEvents().size();
        const QString text = localization.getStringForKey(c.key);
        // A missing text is empty but not null.
        EXPECT_TRUE(text.isEmpty() && !text.isNull()) << c.key;
        // Each miss sends exactly one event.
        ASSERT_EQ(missingKeyEvents().size(), before + 1) << c.key;
        const kit::AnalyticsHit event = missingKeyEvents().last();
        EXPECT_EQ(event.value(kit::AnalyticsFields::EventAction), "missing key");
        // The label ends with the lowered key; the test fixes its prefix as it stands.
        EXPECT_EQ(event.value(kit::AnalyticsFields::EventLabel),
                  QStringLiteral("se.brisvane.taxi 420 missing key: %1").arg(c.loweredKey));
        EXPECT_FALSE(event.contains(kit::AnalyticsFields::EventValue));
    }
}

TEST(ORVLocalization, DownloadedTextsOverlayTheBuiltInOnesPerLanguageAndKey) {
    // Downloaded texts replace or add single keys within a language: sv menu_booking is replaced,
    // brand_new added, and the built-in menu_history kept. A language with no built-in table, de,
    // is not offered.
    writeDownloadedTexts({{"sv", QJsonObject{{"menu_booking", "Beställ taxi"}, {"brand_new", "Ny"}}},
                          {"en", QJsonObject{}},
                          {"nb", QJsonObject{}},
                          {"de", QJsonObject{{"menu_booking", "Taxi bestellen"}}}});
    kit::UserDefaults::standardUserDefaults().setString("sv", ORVLocalization::StoredLanguageKey);
    ORVLocalization& localization = launchLocalization();
    EXPECT_EQ(localization.getStringForKey("menu_booking"), "Beställ taxi");
    EXPECT_EQ(localization.getStringForKey("brand_new"), "Ny");
    EXPECT_EQ(localization.getStringForKey("menu_history"), "Mina resor");
    EXPECT_FALSE(localization.getAvailableLanguages().contains("de"));

    // Switching to an unoffered language gives empty texts rather than falling back to English.
    localization.setLanguageToLocale("de");
    EXPECT_EQ(localization.getStringForKey("menu_booking"), "");
    EXPECT_FALSE(localization.allLanguageStringsDictionary().contains("de"));
}

TEST(ORVLocalization, ANewDownloadSetsTheTextsUpAgainAndPostsLanguageChangeOnce) {
    kit::UserDefaults::standardUserDefaults().setString("en", ORVLocalization::StoredLanguageKey);
    ORVLocalization& localization = launchLocalization();
    QObject observer;
    int posts = 0;
    kit::NotificationCenter::defaultCenter().addObserver(
        &observer, ORVLocalization::LanguageChangeNotification, [&](const kit::Notification&) { ++posts; });
    const QJsonObject texts{{"menu_booking", "Order a cab"}};
    // Saving through the localization's own remote file manager reloads the texts, which then
    // override the built-in English one.
    ASSERT_TRUE(localization.remoteFileManager().saveDictionary({{"sv", texts}, {"en", texts}, {"nb", texts}},
                                                                downloadedTextsPath()));
    // The notification must be posted once, not once per language or key.
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(localization.getStringForKey("menu_booking"), "Order a cab");
}

TEST(ORVLocalization, ChangingTheLanguageStoresItAndTellsWebAnalytics) {
    kit::WebAnalytics::sharedInstance().trackerWithTrackingId("UA-1");
    // This is the shared instance, so the language set here stays for later code in the process.
    ORVLocalization& localization = ORVLocalization::sharedLocalization();
    localization.setLanguageToLocale("nb");
    EXPECT_TRUE(localization.currentLocaleIsEqualTo("nb"));
    // The comparison is case-sensitive.
    EXPECT_FALSE(localization.currentLocaleIsEqualTo("NB"));
    EXPECT_EQ(localization.getStringForKey("menu_booking"), "Bestill taxi");
    EXPECT_EQ(kit::UserDefaults::standardUserDefaults().stringForKey(ORVLocalization::StoredLanguageKey),
              "nb");
    // Custom dimension 1 of the default tracker carries the language code.
    EXPECT_EQ(
        kit::WebAnalytics::sharedInstance().defaultTracker()->get(kit::AnalyticsFields::customDimension(1)),
        "nb");
}

TEST(ORVLocalization, TheApplicationsOwnTextsFollowTheLanguage) {
    const struct {
        const char* language;
        const char* cancel;
    } cases[] = {{"en", "Cancel"}, {"sv", "Avbryt"}, {"nb", "Avbryt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ORVLocalization::sharedLocalization().setLanguageToLocale(QString::fromLatin1(c.language));
        // The main bundle's localized strings follow the chosen language, while AppName reads the
        // same in every language.
        EXPECT_EQ(kit::Bundle::mainBundle().localizedString("Cancel"), c.cancel);
        EXPECT_EQ(kit::Bundle::mainBundle().localizedString("AppName"), "Brisvane");
    }
}

TEST(ORVLocalization, AnEditionWithoutLanguageSetUpStoresNothingAndHasNoTexts) {
    // For each display name the main bundle is pointed at a freshly written Info.json and the
    // stored language is removed. The localization then built must give empty texts and store no
    // language.
    for (const char* displayName : {"Vestibor Taxi", ""}) {
        QDir root(testsupport::dataRoot());
        root.mkpath("bundle");
        QFile info(root.filePath("bundle/Info.json"));
        ASSERT_TRUE(info.open(QIODevice::WriteOnly | QIODevice::Truncate));
        info.write(QJsonDocument(QJsonObject{{"CFBundleDisplayName", displayName}}).toJson());
        info.close();
        kit::Bundle::setMainBundleRoot(root.filePath("bundle"));
        kit::UserDefaults::standardUserDefaults().removeObjectForKey(ORVLocalization::StoredLanguageKey);

        const ORVLocalization& localization = launchLocalization();
        EXPECT_EQ(localization.getStringForKey("ok"), "") << displayName;
        EXPECT_FALSE(kit::UserDefaults::standardUserDefaults().contains(ORVLocalization::StoredLanguageKey));
    }
}

TEST(ORVLocalization, TheMenuOffersSignInOrSignOut) {
    ORVLocalization& localization = ORVLocalization::sharedLocalization();
    localization.setLanguageToLocale("sv");
    // No persisted user gives sign in, an anonymous user still gives sign in, and a named user
    // gives sign out.
    EXPECT_EQ(localization.loginLogoutText(), "Logga in");
    ORVUser anonymous;
    anonymous.setUsername("ANON-1");
    anonymous.setIsAnonymous(true);
    ORVUserManager::sharedManager().persistUser(anonymous);
    EXPECT_EQ(localization.loginLogoutText(), "Logga in");
    ORVUser eva;
    eva.setUsername("eva.lind@brisvane.se");
    ORVUserManager::sharedManager().persistUser(eva);
    EXPECT_EQ(localization.loginLogoutText(), "Logga ut");
}

TEST(ORVLocalization, RegionLocalesMenuTitlesAndPrices) {
    ORVLocalization& localization = ORVLocalization::sharedLocalization();
    // Known two-letter codes map to a region locale; an unknown code such as de and the upper-case
    // NB both give sv_SE.
    const std::pair<const char*, const char*> regions[] = {{"nb", "nb_NO"}, {"en", "en_US"}, {"fi", "fi_FI"},
                                                           {"nl", "nl_NL"}, {"sv", "sv_SE"}, {"de", "sv_SE"},
                                                           {"NB", "sv_SE"}};
    for (const auto& [language, locale] : regions) {
        localization.setCurrentLocale(language);
        EXPECT_EQ(localization.getCurrentLanguageAndRegionLocale(), locale) << language;
    }

    localization.setCurrentLocale("en");
    struct Menu {
        const char* brand;
        int section;
        int row;
        const char* title;
    };
    // Menus differ by brand, and a row past the end of a section gives an empty title.
    const Menu menu[] = {
        {"brisvane", 0, 0, "Book a taxi"},
        {"brisvane", 0, 1, "My trips"},
        {"brisvane", 0, 2, "My profile"},
        {"brisvane", 0, 3, ""},
        {"brisvane", 1, 0, "Business account"},
        {"orvanta", 1, 0, "Offers"},
        {"orvanta", 1, 1, "About the app"},
        {"orvanta", 1, 2, ""},
        {"orvanta", 2, 0, "Offers"},
    };
    for (const Menu& m : menu) {
        // The brand is reset per row, since the menu reads it from the shared configuration
        // manager.
        ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting({{"Brand", m.brand}});
        EXPECT_EQ(localization.titleForMenuItemWithIndexPath(kit::IndexPath::forRow(m.row, m.section)),
                  m.title)
            << m.brand << " " << m.section << "," << m.row;
    }

    struct Price {
        double price;
        QString currency;
        const char* text;
    };
    // SEK, NOK and Kr prices are whole numbers: 99.5 NOK gives 100, while 12.5 Kr gives 12. Other
    // currencies get two decimals. A null currency gives no space, while an empty one leaves a
    // trailing space, as in "0.00 ".
    const Price prices[] = {
        {125.0, "SEK", "125 SEK"},    {125.4, "sek", "125 sek"}, {99.5, "NOK", "100 NOK"},
        {12.5, "EUR", "12.50 EUR"},   {12.5, "Kr", "12 Kr"},     {7, "usd", "7.00 usd"},
        {12.345, QString(), "12.35"}, {0, "", "0.00 "},
    };
    for (const Price& p : prices) {
        EXPECT_EQ(ORVLocalization::priceStringForPrice(p.price, p.currency), p.text) << p.text;
    }
}
