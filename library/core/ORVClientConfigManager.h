#pragma once

#include <QJsonObject>
#include <QString>

/// The brand's feature switches and brand values, from the client configuration: the library's
/// "clientConfig" resource overlaid key by key by the application's own.
class ORVClientConfigManager {
public:
    static ORVClientConfigManager& sharedManager();

    /// Builds the merged configuration and applies it.
    ORVClientConfigManager();

    /// The running brand's identifier ("Brand"); absent when no layer names one.
    QString brand() const { return m_brand; }

    /// Applies the keys `dictionary` holds (a key it lacks keeps its value) and answers whether
    /// any value changed. A value of another JSON kind than expected counts as absent.
    bool updateClientConfigManagerWithJsonDictionary(const QJsonObject& dictionary);

    /// The layers merged, each overriding the one before key by key.
    static QJsonObject clientConfigDictionary();
    /// The library's copy; empty when it is missing or not a JSON object.
    static QJsonObject genericClientConfig();
    /// The application's copy; empty when it is missing or not a JSON object.
    static QJsonObject appSpecificClientConfig();

    /// For tests: forgets every value, then applies `dictionary`.
    void resetWithJsonDictionaryForTesting(const QJsonObject& dictionary);

private:
    static QString newStringValueWithKey(const QString& key, const QJsonObject& dictionary,
                                         const QString& oldValue, int& changes);

    QString m_brand;
};
