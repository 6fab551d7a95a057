/*
 * Holds a tag container's values, macro handlers and refresh bookkeeping, with times kept in
 * milliseconds since the epoch.
 */
#include "kit/services/TagContainer.h"

#include "kit/foundation/Clock.h"

#include <QJsonValue>

namespace kit {

TagContainer::TagContainer(QString containerId)
    : m_containerId(std::move(containerId)), m_lastRefreshTime(Clock::secondsSinceEpoch() * 1000) {}

QString TagContainer::stringForKey(const QString& key) const {
    const QJsonValue value = m_values.value(key);
    // Numbers print with up to 15 significant digits, so 2.0 gives "2"; a missing key, an array or
    // an object gives an empty text.
    if (value.isDouble()) {
        return QString::number(value.toDouble(), 'g', 15);
    }
    if (value.isBool()) {
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    return value.toString(QLatin1String(""));
}

qint64 TagContainer::int64ForKey(const QString& key) const {
    const QJsonValue value = m_values.value(key);
    if (value.isString()) {
        // Text such as " 42 " gives 42, and text that is not a whole number gives 0.
        return value.toString().trimmed().toLongLong();
    }
    // A number with a fraction such as 3.5, a bool, or a missing key gives 0.
    return value.toInteger();
}

void TagContainer::registerFunctionCallMacroHandler(MacroHandler handler, const QString& macroName) {
    m_macroHandlers.insert(macroName, std::move(handler));
}

QVariant TagContainer::valueForMacro(const QString& macroName, const QVariantMap& parameters) const {
    const auto handler = m_macroHandlers.find(macroName);
    // An unknown macro or an empty handler yields an invalid QVariant.
    if (handler == m_macroHandlers.end() || !*handler) {
        return {};
    }
    return (*handler)(macroName, parameters);
}

void TagContainer::refresh() {
    m_lastRefreshTime = Clock::secondsSinceEpoch() * 1000;
    ++m_refreshCount;
}

} // namespace kit
