/*
 * Keeps the client configuration's values as typed fields, built from three JSON layers and
 * refreshed from the booking service. The constructor merges the layers and applies them silently.
 * Each activation requests a newer copy, stores it, and applies it through the broadcasting path.
 * Each `new...WithKey` helper returns either the old value or a parsed new one, and bumps a shared
 * change counter. That counter alone decides whether `ClientConfigUpdatedNotification` is posted.
 */
#include "core/ORVClientConfigManager.h"

#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVLenientJson.h"
#include "core/OrvantaAPIClient.h"
#include "core/OrvantaLibrary.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/PrivateFiles.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"

#include <QFile>
#include <QJsonArray>
#include <QPointer>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {

const QString kClientConfigResource = QStringLiteral("clientConfig");
const QString kJsonType = QStringLiteral("json");

std::optional<QJsonObject> objectOrNothing(const QJsonValue& value) {
    // Arrays, scalars, null and undefined all give nothing, so such a layer is skipped entirely.
    return value.isObject() ? std::optional<QJsonObject>(value.toObject()) : std::nullopt;
}

std::optional<QJsonObject> clientConfigIn(const kit::Bundle* bundle) {
    return objectOrNothing(
        NSString_OrvantaLibrary::dictionaryFromBundle(bundle, kClientConfigResource, kJsonType));
}

/// Booleans and numbers come as JSON booleans, numbers or texts; anything else is no value.
bool isScalar(const QJsonValue& value) {
    return value.isBool() || value.isDouble() || value.isString();
}

/// The leading whole number of a text, or a number cut toward zero, kept within 64 bits.
qint64 integerValue(const QJsonValue& value) {
    if (value.isBool()) {
        // Booleans read as 1 or 0.
        return value.toBool() ? 1 : 0;
    }
    if (value.isDouble()) {
        const double number = value.toDouble();
        // NaN and infinities read as 0 instead of reaching the cast.
        if (!std::isfinite(number)) {
            return 0;
        }
        // Clamping stays just inside the 64-bit range so the cast cannot overflow; the cast cuts
        // toward zero, for example 3.9 gives 3 and -3.9 gives -3.
        return static_cast<qint64>(std::clamp(number, -9.2e18, 9.2e18));
    }
    // Only leading digits count: "  42 days" gives "42", and "abc" gives an empty match, which
    // `toLongLong` turns into 0.
    static const QRegularExpression leadingInteger(QStringLiteral("^\\s*[+-]?\\d+"));
    const QString digits = leadingInteger.match(value.toString()).captured().trimmed();
    bool fits = false;
    const qint64 number = digits.toLongLong(&fits);
    if (fits || digits.isEmpty()) {
        return number;
    }
    // Digits too long for 64 bits saturate: "99999999999999999999" gives the maximum, and the same
    // with a leading "-" gives the minimum.
    return digits.startsWith(u'-') ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

template <class T>
bool sameObjects(const QList<std::shared_ptr<T>>& left, const QList<std::shared_ptr<T>>& right) {
    // Lists of different lengths are unequal; elements are compared by the left object's
    // `isEqual`, and a null left element never matches.
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [](const auto& a, const auto& b) { return a && a->isEqual(b.get()); });
}

} // namespace

ORVClientConfigManager& ORVClientConfigManager::sharedManager() {
    return kit::shared<ORVClientConfigManager>();
}

ORVClientConfigManager::ORVClientConfigManager() {
    // Runs before the observer is added, so the first application never triggers a download or a
    // notification.
    updateClientConfigManagerWithJsonDictionary(clientConfigDictionary());
    // The observer is keyed by `this` and removed in the destructor, so the lambda's raw `this` is
    // never used after destruction.
    kit::NotificationCenter::defaultCenter().addObserver(
        this, kit::Application::DidBecomeActiveNotification,
        [this](const kit::Notification&) { updateClientConfigFromRemote(); });
}

ORVClientConfigManager::~ORVClientConfigManager() {
    kit::NotificationCenter::defaultCenter().removeObserver(this);
}

OrvantaAPIClient& ORVClientConfigManager::apiClient() const {
    return OrvantaAPIClient::sharedClient();
}

void ORVClientConfigManager::updateClientConfigFromRemote() {
    // The date is sent only when the stored copy reads as a JSON object; otherwise a null string
    // goes to the fetch.
    const QString storedCopyDate =
        lastDownloadedClientConfigDictionary()
            ? NSString_OrvantaLibrary::notModifiedSinceDateRfc822StringForFilePath(filePath())
            : QString();
    // `QPointer` clears itself when the manager is destroyed, so a late response is dropped
    // instead of touching freed memory.
    const QPointer<ORVClientConfigManager> manager(this);
    apiClient().fetchClientConfigIfModifiedSince(
        storedCopyDate,
        [manager](kit::HTTPRequestOperation&, const QJsonValue& responseObject) {
            // A response that is not a JSON object is neither stored nor applied.
            if (!manager || !responseObject.isObject()) {
                return;
            }
            // A parsed download is applied even when its copy cannot be written (a full disk):
            // the earlier copy then stays whole, and the next activation asks again.
            const QJsonObject downloaded = responseObject.toObject();
            if (!NSString_OrvantaLibrary::saveDictionaryToDiskAtFilePath(downloaded, filePath())) {
                qWarning("failed to save");
            }
            manager->updateClientConfigManagerWithJsonDictionaryAndBroadcastIfChange(downloaded);
        },
        [](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) {});
}

bool ORVClientConfigManager::prefersDecimalCurrency() const {
    // Lowercasing lets "EUR" and "Eur" match; a null currency gives false.
    return m_defaultCurrency.toLower() == u"eur";
}

std::optional<QJsonObject> ORVClientConfigManager::genericClientConfig() {
    return clientConfigIn(OrvantaLibrary::libraryBundle());
}

std::optional<QJsonObject> ORVClientConfigManager::appSpecificClientConfig() {
    return clientConfigIn(&kit::Bundle::mainBundle());
}

QString ORVClientConfigManager::filePath() {
    return NSString_OrvantaLibrary::filePathForFileWithName(kClientConfigResource + u'.' + kJsonType);
}

std::optional<QJsonObject> ORVClientConfigManager::lastDownloadedClientConfigDictionary() {
    // A missing or unreadable file gives no layer rather than an empty object.
    const std::optional<QByteArray> bytes = kit::PrivateFiles::read(filePath());
    if (!bytes) {
        return std::nullopt;
    }
    return objectOrNothing(NSString_OrvantaLibrary::jsonDictionary(*bytes));
}

QJsonObject ORVClientConfigManager::clientConfigDictionary() {
    QJsonObject merged;
    // Order decides precedence. If the library says "Brand": "a" and the application says "b", the
    // result is "b", and a downloaded value beats both. The merge is one level deep, so a nested
    // object is replaced whole.
    for (const std::optional<QJsonObject>& layer :
         {genericClientConfig(), appSpecificClientConfig(), lastDownloadedClientConfigDictionary()}) {
        if (!layer) {
            continue;
        }
        for (auto entry = layer->begin(); entry != layer->end(); ++entry) {
            // `insert` overwrites an existing key, which is how a later layer wins.
            merged.insert(entry.key(), entry.value());
        }
    }
    return merged;
}

bool ORVClientConfigManager::updateClientConfigManagerWithJsonDictionary(const QJsonObject& dictionary) {
    // Shared by every helper below; each key whose value differs from the old one adds one.
    int changes = 0;
    const QJsonObject& d = dictionary;
    m_brand = newStringValueWithKey(QStringLiteral("Brand"), d, m_brand, changes);
    m_enabledOrderAddons =
        newStringArrayWithKey(QStringLiteral("OrderAttributes"), d, m_enabledOrderAddons, changes);
    m_smsNotificationsEnabled =
        newBoolValueWithKey(QStringLiteral("SMSNotificationsEnabled"), d, m_smsNotificationsEnabled, changes);
    m_defaultCurrency =
        newStringValueWithKey(QStringLiteral("DefaultCurrency"), d, m_defaultCurrency, changes);
    m_feedbackMaxIntervalInDays = newIntegerValueWithKey(QStringLiteral("FeedbackMaxIntervalInDays"), d,
                                                         m_feedbackMaxIntervalInDays, changes);
    m_facebookSignInEnabled =
        newBoolValueWithKey(QStringLiteral("FacebookSignInEnabled"), d, m_facebookSignInEnabled, changes);
    m_googleSignInEnabled =
        newBoolValueWithKey(QStringLiteral("GoogleSignInEnabled"), d, m_googleSignInEnabled, changes);
    m_fixedPriceIsEnabled =
        newBoolValueWithKey(QStringLiteral("FixedPriceEnabled"), d, m_fixedPriceIsEnabled, changes);
    m_contactEmail = newStringValueWithKey(QStringLiteral("ContactEmail"), d, m_contactEmail, changes);
    m_contactPhone = newStringValueWithKey(QStringLiteral("ContactPhone"), d, m_contactPhone, changes);
    m_gtmContainerId = newStringValueWithKey(QStringLiteral("GtmContainerId"), d, m_gtmContainerId, changes);
    m_gtmEnterpriseContainerId = newStringValueWithKey(QStringLiteral("GtmEnterpriseContainerId"), d,
                                                       m_gtmEnterpriseContainerId, changes);
    m_timeSelectionEnabled =
        newBoolValueWithKey(QStringLiteral("TimeSelectionEnabled"), d, m_timeSelectionEnabled, changes);
    m_passengerOptions = newObjectArrayWithClass<ORVPassengerOption>(QStringLiteral("PassengersOptions"), d,
                                                                     m_passengerOptions, changes);
    m_creditCardPaymentsEnabled = newBoolValueWithKey(QStringLiteral("CreditCardPaymentsEnabled"), d,
                                                      m_creditCardPaymentsEnabled, changes);
    m_creditCardPaymentsProvider = newStringValueWithKey(QStringLiteral("CreditCardPaymentsProvider"), d,
                                                         m_creditCardPaymentsProvider, changes);
    m_payPalPaymentsEnabled =
        newBoolValueWithKey(QStringLiteral("PayPalPaymentsEnabled"), d, m_payPalPaymentsEnabled, changes);
    m_stripeProductionKey =
        newStringValueWithKey(QStringLiteral("StripeProductionKey"), d, m_stripeProductionKey, changes);
    m_stripeTestKey = newStringValueWithKey(QStringLiteral("StripeTestKey"), d, m_stripeTestKey, changes);
    // Any nonzero count means at least one property changed.
    return changes > 0;
}

void ORVClientConfigManager::updateClientConfigManagerWithJsonDictionaryAndBroadcastIfChange(
    const QJsonObject& dictionary) {
    if (updateClientConfigManagerWithJsonDictionary(dictionary)) {
        // One notification is posted per update, however many values changed.
        kit::NotificationCenter::defaultCenter().postNotification(ClientConfigUpdatedNotification);
    }
}

void ORVClientConfigManager::resetWithJsonDictionaryForTesting(const QJsonObject& dictionary) {
    // Everything returns to the constructor's defaults, so only `dictionary` decides the new
    // state; its change count is ignored and nothing is posted.
    m_brand = QString();
    m_enabledOrderAddons.reset();
    m_smsNotificationsEnabled = false;
    m_defaultCurrency = QString();
    m_feedbackMaxIntervalInDays = 0;
    m_facebookSignInEnabled = false;
    m_googleSignInEnabled = false;
    m_fixedPriceIsEnabled = false;
    m_contactEmail = QString();
    m_contactPhone = QString();
    m_gtmContainerId = QString();
    m_gtmEnterpriseContainerId = QString();
    m_timeSelectionEnabled = false;
    m_passengerOptions.reset();
    m_creditCardPaymentsEnabled = false;
    m_creditCardPaymentsProvider = QString();
    m_payPalPaymentsEnabled = false;
    m_stripeProductionKey = QString();
    m_stripeTestKey = QString();
    updateClientConfigManagerWithJsonDictionary(dictionary);
}

QString ORVClientConfigManager::newStringValueWithKey(const QString& key, const QJsonObject& dictionary,
                                                      const QString& oldValue, int& changes) {
    const QJsonValue value = dictionary.value(key);
    // Only JSON strings are read; a number under a text key leaves the old value.
    if (!value.isString()) {
        return oldValue;
    }
    const QString newValue = value.toString();
    // A null old value counts as a change even against "", because Qt treats a null and an empty
    // `QString` as equal.
    if (oldValue.isNull() || oldValue != newValue) {
        ++changes;
    }
    return newValue;
}

std::optional<QStringList>
ORVClientConfigManager::newStringArrayWithKey(const QString& key, const QJsonObject& dictionary,
                                              const std::optional<QStringList>& oldValue, int& changes) {
    const QJsonValue value = dictionary.value(key);
    if (!value.isArray()) {
        return oldValue;
    }
    QStringList newValue;
    // Non-text elements are dropped: ["a", 1, "b"] gives ["a", "b"], and an empty array still
    // yields a present empty list.
    for (const QJsonValue& element : value.toArray()) {
        if (element.isString()) {
            newValue.append(element.toString());
        }
    }
    // An absent list is always changed by a present one, even an empty one.
    if (!oldValue || *oldValue != newValue) {
        ++changes;
    }
    return newValue;
}

bool ORVClientConfigManager::newBoolValueWithKey(const QString& key, const QJsonObject& dictionary,
                                                 bool oldValue, int& changes) {
    const QJsonValue value = dictionary.value(key);
    // Arrays, objects and null leave the old value; booleans, numbers and texts are converted.
    if (!isScalar(value)) {
        return oldValue;
    }
    const bool newValue = ORVLenientJson::boolValue(value);
    // Switches have no absent state, so a first value of false, equal to the default, counts as no
    // change.
    if (newValue != oldValue) {
        ++changes;
    }
    return newValue;
}

qint64 ORVClientConfigManager::newIntegerValueWithKey(const QString& key, const QJsonObject& dictionary,
                                                      qint64 oldValue, int& changes) {
    const QJsonValue value = dictionary.value(key);
    if (!isScalar(value)) {
        return oldValue;
    }
    // Example: "7", 7 and 7.9 all read as 7.
    const qint64 newValue = integerValue(value);
    if (newValue != oldValue) {
        ++changes;
    }
    return newValue;
}

template <NewFromDictionary T>
std::optional<QList<std::shared_ptr<T>>>
ORVClientConfigManager::newObjectArrayWithClass(const QString& key, const QJsonObject& dictionary,
                                                const std::optional<QList<std::shared_ptr<T>>>& oldValue,
                                                int& changes) {
    const QJsonValue value = dictionary.value(key);
    if (!value.isArray()) {
        return oldValue;
    }
    // Each element is built by T's own factory from the JSON array.
    QList<std::shared_ptr<T>> newValue = T::newArrayFromDictionaryArray(value.toArray());
    // An absent old list always counts as changed; otherwise element-wise equality decides.
    if (!oldValue || !sameObjects(*oldValue, newValue)) {
        ++changes;
    }
    return newValue;
}
