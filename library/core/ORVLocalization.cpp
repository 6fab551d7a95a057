/*
 * Keeps the current language and its text table. The constructor picks the stored language, or
 * else the device's, falling back to English when no table has it. `setupDictionaryForLocale` then
 * builds that language's table from the built-in strings overlaid with downloaded ones, and passes
 * the language to the API client's Accept-Language header, the user defaults, the analytics
 * session and the bundle's localization. The remote string manager reports a new download through
 * `didUpdateLanguageDictionary`, which rebuilds the table and posts `LanguageChangeNotification`.
 * Lookups, menu titles and price texts all read the current table.
 */
#include "core/ORVLocalization.h"

#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAppUtil.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVTextKeys.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaAPIClient.h"
#include "core/OrvantaLibrary.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/foundation/UserDefaults.h"

#include <QLocale>
#include <QtDebug>
#include <array>
#include <charconv>

namespace {

const QString kEnglish = QStringLiteral("en");
const QString kAcceptLanguage = QStringLiteral("Accept-Language");

// When this holds, `setupDictionaryForLocale` does nothing, so the table stays empty and every
// lookup returns an empty text and is reported as missing.
bool skipsLanguageSetup() {
    const QString displayName = kit::Bundle::mainBundle().displayName();
    return displayName.isEmpty() || displayName.contains(QStringLiteral("Vestibor"));
}

QString deviceLanguage() {
    const QString code = QLocale::languageToCode(QLocale().language(), QLocale::ISO639Part1);
    // A Nynorsk device is given the "nb" table.
    return code == u"nn" ? QStringLiteral("nb") : code;
}

} // namespace

ORVLocalization& ORVLocalization::sharedLocalization() {
    return kit::shared<ORVLocalization>();
}

ORVLocalization::ORVLocalization()
    : m_availableLanguages(availableLanguagesInTranslationStrings()),
      m_remoteFileManager(ORVRemoteStringFileManager::newRemoteStringFileManagerWithDelegate(this)) {
    // `prefferedCurrentLocale` reads the available languages and the remote manager through
    // `allLanguageStringsDictionary`, so it runs here in the body, after both members are
    // initialized.
    m_currentLocale = prefferedCurrentLocale();
    setupDictionaryForLocale();
}

ORVLocalization::~ORVLocalization() = default;

QString ORVLocalization::getStringForKey(const QString& key) const {
    // Keys are looked up in lower case; a missing entry, or one that is not a text, sends an
    // analytics event, logs the key and returns an empty, non-null text.
    const QString lowerCaseKey = key.toLower();
    const QJsonValue text = m_currentLocaleDictionary.value(lowerCaseKey);
    if (text.isString()) {
        return text.toString();
    }
    const kit::Bundle& mainBundle = kit::Bundle::mainBundle();
    ORVGoogleAnalyticsHelper::sendEventWithCategory(
        QStringLiteral("Translation"), QStringLiteral("missing key"),
        QStringLiteral("%1 %2 missing key: %3")
            .arg(mainBundle.bundleIdentifier(), mainBundle.bundleVersion(), lowerCaseKey),
        std::nullopt);
    qInfo().noquote() << QStringLiteral("missing key: ") + lowerCaseKey;
    return QLatin1String("");
}

void ORVLocalization::setCurrentLocale(const QString& locale) {
    m_currentLocale = locale;
    setupDictionaryForLocale();
}

QString ORVLocalization::getCurrentLanguageAndRegionLocale() const {
    const std::pair<const char*, const char*> regions[] = {
        {"nb", "nb_NO"}, {"en", "en_US"}, {"fi", "fi_FI"}, {"nl", "nl_NL"}};
    for (const auto& [language, locale] : regions) {
        if (m_currentLocale == QLatin1String(language)) {
            return QString::fromLatin1(locale);
        }
    }
    // Every other language, "sv" among them, maps to the Swedish locale.
    return QStringLiteral("sv_SE");
}

QString ORVLocalization::titleForMenuItemWithIndexPath(const kit::IndexPath& indexPath) const {
    const int row = indexPath.row;
    if (indexPath.section == 0) {
        const char* keys[] = {"menu_booking", "menu_history", "menu_my_profile"};
        // Section 0 has three rows; in any other section, row 0 is the contract or campaign entry
        // depending on the brand and row 1 is the about entry. Rows outside these give an empty
        // text.
        return row >= 0 && row < 3 ? getStringForKey(QString::fromLatin1(keys[row])) : QLatin1String("");
    }
    if (row == 0) {
        return getStringForKey(ORVAppUtil::isBrisvaneApp() ? ORVTextKeys::MenuContract
                                                           : ORVTextKeys::MenuCampaign);
    }
    return row == 1 ? getStringForKey(QStringLiteral("about_button_title")) : QLatin1String("");
}

QString ORVLocalization::loginLogoutText() const {
    return getStringForKey(ORVUserManager::sharedManager().isLoggedIn() ? ORVTextKeys::SignOut
                                                                        : ORVTextKeys::SignIn);
}

QString ORVLocalization::priceStringForPrice(double price, const QString& currency) {
    // Whole units for the currencies that `stringIsSekNokOrKr` accepts, otherwise two decimals:
    // 12.5 with 0 decimals gives "12", and 1234.5 with 2 gives "1234.50", with no thousands
    // separator.
    const int decimals = NSString_OrvantaLibrary::stringIsSekNokOrKr(currency) ? 0 : 2;
    // Written exactly, whatever the locale: a half goes to the even neighbour, as the
    // platform's formatted printing does.
    std::array<char, 400> buffer{};
    // 400 characters hold the longest fixed-notation double (over 300 integer digits) along with a
    // sign and two decimals.
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), price,
                                       std::chars_format::fixed, decimals);
    const QString amount = QString::fromLatin1(buffer.data(), written.ptr - buffer.data());
    // An empty but non-null currency still adds a trailing space.
    return currency.isNull() ? amount : amount + u' ' + currency;
}

void ORVLocalization::didUpdateLanguageDictionary() {
    setupDictionaryForLocale();
    kit::NotificationCenter::defaultCenter().postNotification(LanguageChangeNotification);
}

QString ORVLocalization::prefferedCurrentLocale() const {
    // A null string means no language has been stored yet. A downloaded-only language is not
    // accepted, because the merged table holds only the built-in languages.
    QString language = kit::UserDefaults::standardUserDefaults().stringForKey(StoredLanguageKey);
    if (language.isNull()) {
        language = deviceLanguage();
    }
    return allLanguageStringsDictionary().contains(language) ? language : kEnglish;
}

QJsonObject ORVLocalization::translationStringsFileAsDictionary() {
    return NSString_OrvantaLibrary::dictionaryFromBundle(OrvantaLibrary::libraryBundle(),
                                                         QStringLiteral("strings"), QStringLiteral("json"))
        .toObject();
}

QStringList ORVLocalization::availableLanguagesInTranslationStrings() {
    return translationStringsFileAsDictionary().keys();
}

QJsonObject ORVLocalization::allLanguageStringsDictionary() const {
    const QJsonObject builtIn = translationStringsFileAsDictionary();
    // The remote manager's downloaded table is used when a manager exists; otherwise the one saved
    // for the current app version is used.
    const QJsonObject downloaded = (m_remoteFileManager ? m_remoteFileManager->downloadedDictionary()
                                                        : lastDownloadedLanguageDictionary())
                                       .value_or(QJsonObject());
    QJsonObject merged;
    for (const QString& language : m_availableLanguages) {
        QJsonObject texts = builtIn.value(language).toObject();
        const QJsonObject newer = downloaded.value(language).toObject();
        for (auto text = newer.begin(); text != newer.end(); ++text) {
            // A downloaded text replaces the built-in text of the same key, and built-in keys not
            // in the download remain.
            texts.insert(text.key(), text.value());
        }
        merged.insert(language, texts);
    }
    return merged;
}

std::optional<QJsonObject> ORVLocalization::lastDownloadedLanguageDictionary() {
    return ORVRemoteStringFileManager::dictionaryForAppVersionIfExists(ORVAppUtil::currentAppVersion());
}

void ORVLocalization::setupDictionaryForLocale() {
    if (skipsLanguageSetup()) {
        return;
    }
    OrvantaAPIClient::sharedClient().requestSerializer().setValue(m_currentLocale, kAcceptLanguage);
    m_currentLocaleDictionary = allLanguageStringsDictionary().value(m_currentLocale).toObject();
    kit::UserDefaults& defaults = kit::UserDefaults::standardUserDefaults();
    // The chosen language is stored on every change, so the next launch picks it before the device
    // language.
    defaults.setString(m_currentLocale, StoredLanguageKey);
    defaults.synchronize();
    ORVGoogleAnalyticsHelper::setSessionLanguage(m_currentLocale);
    // The application's own texts (its strings table) follow the same language.
    kit::Bundle::setPreferredLocalization(m_currentLocale);
}
