#pragma once

#include "core/ORVRemoteStringFileManager.h"
#include "core/ORVRemoteStringFileManagerDelegate.h"
#include "kit/ui/table/IndexPath.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

/// Every visible text of the library, by lower-case key, in the passenger's language; and the
/// choice of that language.
///
/// The texts are the library's "strings" table (one table per two-letter language) with the
/// booking service's last download laid over it per language and key. The language is the one
/// stored under "stored_language_key", else the device's, else English; it is stored from the
/// first run on, told to the booking service ("Accept-Language") and to web analytics.
class ORVLocalization : public QObject, public ORVRemoteStringFileManagerDelegate {
    Q_OBJECT
public:
    /// Posted (no object) when the texts changed; every screen applies its texts again.
    static inline const QString LanguageChangeNotification = QStringLiteral("languagechange");
    /// The user-defaults key of the chosen language.
    static inline const QString StoredLanguageKey = QStringLiteral("stored_language_key");

    static ORVLocalization& sharedLocalization();

    /// Chooses the language and sets up its texts.
    ORVLocalization();
    ~ORVLocalization() override;

    /// The text of `key` (looked up in lower case) in the current language. A key without a
    /// text gives the empty text, one "missing key" analytics event and one console line;
    /// there is no falling back to another language.
    QString getStringForKey(const QString& key) const;

    /// The current two-letter language.
    QString currentLocale() const { return m_currentLocale; }
    /// Changes the language and sets up its texts; the caller posts "languagechange".
    void setCurrentLocale(const QString& locale);
    void setLanguageToLocale(const QString& locale) { setCurrentLocale(locale); }
    bool currentLocaleIsEqualTo(const QString& locale) const { return m_currentLocale == locale; }

    /// The texts of the current language; empty when there is no table for it.
    QJsonObject currentLocaleDictionary() const { return m_currentLocaleDictionary; }
    /// The languages of the library's table, in no particular order; fixed at creation.
    QStringList availableLanguages() const { return m_availableLanguages; }
    QStringList getAvailableLanguages() const { return m_availableLanguages; }

    /// A locale identifier for the current language: "nb_NO", "en_US", "fi_FI", "nl_NL", else
    /// "sv_SE".
    QString getCurrentLanguageAndRegionLocale() const;
    /// The side menu's titles by section and row ("" where there is no entry).
    QString titleForMenuItemWithIndexPath(const kit::IndexPath& indexPath) const;
    /// The text of "sign_out" while a passenger is signed in, else of "sign_in".
    QString loginLogoutText() const;
    /// "125 SEK", "12.50 EUR": whole units for "sek", "nok" and "kr" (any case), else two
    /// decimals, always with "." and the currency as given; the amount alone without one.
    static QString priceStringForPrice(double price, const QString& currency);

    /// The downloaded table was stored: set the texts up again and post "languagechange".
    void didUpdateLanguageDictionary() override;

    ORVRemoteStringFileManager& remoteFileManager() { return *m_remoteFileManager; }

    // The steps of the set-up.

    /// The stored language, else the device's ("nn" read as "nb"); English when the tables
    /// have no such language.
    QString prefferedCurrentLocale() const;
    /// The library's table; empty when it is missing or not a JSON object.
    static QJsonObject translationStringsFileAsDictionary();
    static QStringList availableLanguagesInTranslationStrings();
    /// For each language of the library's table, its texts with the downloaded texts of the
    /// same language laid over them.
    QJsonObject allLanguageStringsDictionary() const;
    /// The downloaded table of this application version; nothing when there is none.
    static std::optional<QJsonObject> lastDownloadedLanguageDictionary();
    /// Tells the booking service and web analytics the language, takes its texts and stores
    /// it. An edition whose display name holds "Vestibor" (or that has no display name) does
    /// none of this.
    void setupDictionaryForLocale();

private:
    QString m_currentLocale;
    QJsonObject m_currentLocaleDictionary;
    QStringList m_availableLanguages;
    std::unique_ptr<ORVRemoteStringFileManager> m_remoteFileManager;
};
