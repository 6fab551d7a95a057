#include "core/ORVClientConfigManager.h"

#include "core/NSString_OrvantaLibrary.h"
#include "core/OrvantaLibrary.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/SharedRegistry.h"

namespace {

const QString kClientConfigResource = QStringLiteral("clientConfig");
const QString kJsonType = QStringLiteral("json");
const QString kBrandKey = QStringLiteral("Brand");

QJsonObject clientConfigIn(const kit::Bundle* bundle) {
    return NSString_OrvantaLibrary::dictionaryFromBundle(bundle, kClientConfigResource, kJsonType).toObject();
}

} // namespace

ORVClientConfigManager& ORVClientConfigManager::sharedManager() {
    return kit::shared<ORVClientConfigManager>();
}

ORVClientConfigManager::ORVClientConfigManager() {
    updateClientConfigManagerWithJsonDictionary(clientConfigDictionary());
}

QJsonObject ORVClientConfigManager::genericClientConfig() {
    return clientConfigIn(OrvantaLibrary::libraryBundle());
}

QJsonObject ORVClientConfigManager::appSpecificClientConfig() {
    return clientConfigIn(&kit::Bundle::mainBundle());
}

QJsonObject ORVClientConfigManager::clientConfigDictionary() {
    QJsonObject merged;
    for (const QJsonObject& layer : {genericClientConfig(), appSpecificClientConfig()}) {
        for (auto entry = layer.begin(); entry != layer.end(); ++entry) {
            merged.insert(entry.key(), entry.value());
        }
    }
    return merged;
}

bool ORVClientConfigManager::updateClientConfigManagerWithJsonDictionary(const QJsonObject& dictionary) {
    int changes = 0;
    m_brand = newStringValueWithKey(kBrandKey, dictionary, m_brand, changes);
    return changes > 0;
}

void ORVClientConfigManager::resetWithJsonDictionaryForTesting(const QJsonObject& dictionary) {
    m_brand = QString();
    updateClientConfigManagerWithJsonDictionary(dictionary);
}

QString ORVClientConfigManager::newStringValueWithKey(const QString& key, const QJsonObject& dictionary,
                                                      const QString& oldValue, int& changes) {
    const QJsonValue value = dictionary.value(key);
    if (!value.isString()) {
        return oldValue;
    }
    const QString newValue = value.toString();
    if (oldValue.isNull() || oldValue != newValue) {
        ++changes;
    }
    return newValue;
}
