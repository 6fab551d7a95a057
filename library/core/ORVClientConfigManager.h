#pragma once

#include "core/NewFromDictionary.h"
#include "core/ORVPassengerOption.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class OrvantaAPIClient;

/// The brand's feature switches and brand values, from the client configuration: the library's
/// "clientConfig" resource, overlaid key by key by the application's own, overlaid by the last
/// copy the booking service sent (kept in the documents folder).
///
/// A key whose value has another JSON kind than its property needs counts as absent; so does a
/// layer whose top level is not an object.
///
/// A new copy is asked for every time the application becomes active, with "If-Modified-Since"
/// the time the stored copy was written (only when that copy can be read, so a damaged copy is
/// replaced); a copy that arrives is stored atomically and applied on its own.
class ORVClientConfigManager : public QObject {
    Q_OBJECT
public:
    /// Posted (no object) when a downloaded copy changed at least one value.
    static inline const QString ClientConfigUpdatedNotification = QStringLiteral("clientConfigUpdated");

    static ORVClientConfigManager& sharedManager();

    /// Builds the merged configuration and applies it (nothing is posted), then downloads a new
    /// copy every time the application becomes active.
    ORVClientConfigManager();
    ~ORVClientConfigManager() override;

    /// The booking-service client the copies come from (the shared one).
    OrvantaAPIClient& apiClient() const;
    /// Asks for a copy newer than the stored one; one that arrives is stored and applied, and
    /// "clientConfigUpdated" is posted when it changed a value. Failures change nothing.
    void updateClientConfigFromRemote();

    // Values ("Brand", "OrderAttributes", ... in the configuration). Until a layer gives them,
    // texts are absent (null), lists empty, switches off and numbers 0.
    QString brand() const { return m_brand; }
    QStringList enabledOrderAddons() const { return m_enabledOrderAddons.value_or(QStringList()); }
    bool smsNotificationsEnabled() const { return m_smsNotificationsEnabled; }
    QString defaultCurrency() const { return m_defaultCurrency; }
    qint64 feedbackMaxIntervalInDays() const { return m_feedbackMaxIntervalInDays; }
    bool facebookSignInEnabled() const { return m_facebookSignInEnabled; }
    bool googleSignInEnabled() const { return m_googleSignInEnabled; }
    bool fixedPriceIsEnabled() const { return m_fixedPriceIsEnabled; }
    QString contactEmail() const { return m_contactEmail; }
    QString contactPhone() const { return m_contactPhone; }
    QString gtmContainerId() const { return m_gtmContainerId; }
    QString gtmEnterpriseContainerId() const { return m_gtmEnterpriseContainerId; }
    bool timeSelectionEnabled() const { return m_timeSelectionEnabled; }
    QList<std::shared_ptr<ORVPassengerOption>> passengerOptions() const {
        return m_passengerOptions.value_or(QList<std::shared_ptr<ORVPassengerOption>>());
    }
    bool creditCardPaymentsEnabled() const { return m_creditCardPaymentsEnabled; }
    QString creditCardPaymentsProvider() const { return m_creditCardPaymentsProvider; }
    bool payPalPaymentsEnabled() const { return m_payPalPaymentsEnabled; }
    QString stripeProductionKey() const { return m_stripeProductionKey; }
    QString stripeTestKey() const { return m_stripeTestKey; }

    /// At least one passenger option is offered.
    bool passengerOptionsEnabled() const { return !passengerOptions().isEmpty(); }
    /// Neither social sign-in is offered.
    bool facebookAndGoogleSignInDisabled() const {
        return !m_facebookSignInEnabled && !m_googleSignInEnabled;
    }
    /// The currency is the euro ("eur" in any case).
    bool prefersDecimalCurrency() const;

    /// Applies the keys `dictionary` holds (a key it lacks keeps its value) and answers whether
    /// any value changed; an absent value is always changed by a present one.
    bool updateClientConfigManagerWithJsonDictionary(const QJsonObject& dictionary);
    /// The same, posting "clientConfigUpdated" once when any value changed.
    void updateClientConfigManagerWithJsonDictionaryAndBroadcastIfChange(const QJsonObject& dictionary);

    /// The layers merged, each overriding the one before key by key.
    static QJsonObject clientConfigDictionary();
    /// The library's copy; nothing when it is missing or not a JSON object.
    static std::optional<QJsonObject> genericClientConfig();
    /// The application's copy; nothing when it is missing or not a JSON object.
    static std::optional<QJsonObject> appSpecificClientConfig();
    /// The last downloaded copy; nothing when it is missing or not a JSON object.
    static std::optional<QJsonObject> lastDownloadedClientConfigDictionary();
    /// Where the downloaded copy is kept: "clientConfig.json" in the documents folder.
    static QString filePath();

    /// For tests: forgets every value, then applies `dictionary`.
    void resetWithJsonDictionaryForTesting(const QJsonObject& dictionary);

private:
    static QString newStringValueWithKey(const QString& key, const QJsonObject& dictionary,
                                         const QString& oldValue, int& changes);
    static std::optional<QStringList> newStringArrayWithKey(const QString& key, const QJsonObject& dictionary,
                                                            const std::optional<QStringList>& oldValue,
                                                            int& changes);
    static bool newBoolValueWithKey(const QString& key, const QJsonObject& dictionary, bool oldValue,
                                    int& changes);
    static qint64 newIntegerValueWithKey(const QString& key, const QJsonObject& dictionary, qint64 oldValue,
                                         int& changes);
    /// A list of objects of class T, each made from one JSON object of the array and compared
    /// by T's own equality.
    template <NewFromDictionary T>
    static std::optional<QList<std::shared_ptr<T>>>
    newObjectArrayWithClass(const QString& key, const QJsonObject& dictionary,
                            const std::optional<QList<std::shared_ptr<T>>>& oldValue, int& changes);

    QString m_brand;
    std::optional<QStringList> m_enabledOrderAddons;
    bool m_smsNotificationsEnabled = false;
    QString m_defaultCurrency;
    qint64 m_feedbackMaxIntervalInDays = 0;
    bool m_facebookSignInEnabled = false;
    bool m_googleSignInEnabled = false;
    bool m_fixedPriceIsEnabled = false;
    QString m_contactEmail;
    QString m_contactPhone;
    QString m_gtmContainerId;
    QString m_gtmEnterpriseContainerId;
    bool m_timeSelectionEnabled = false;
    std::optional<QList<std::shared_ptr<ORVPassengerOption>>> m_passengerOptions;
    bool m_creditCardPaymentsEnabled = false;
    QString m_creditCardPaymentsProvider;
    bool m_payPalPaymentsEnabled = false;
    QString m_stripeProductionKey;
    QString m_stripeTestKey;
};
