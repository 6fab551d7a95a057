#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

namespace kit {

/// One opened tag-manager container: its values by key, the function-call macros the
/// application answers, and when it was last refreshed.
class TagContainer {
public:
    /// Answers a function-call macro: the macro's name and its parameters give its value.
    using MacroHandler = std::function<QVariant(const QString& macroName, const QVariantMap& parameters)>;

    explicit TagContainer(QString containerId);

    QString containerId() const { return m_containerId; }

    /// The container's values (what the published container holds).
    void setValues(const QJsonObject& values) { m_values = values; }
    /// A value as text; empty when the key is missing.
    QString stringForKey(const QString& key) const;
    /// A value as a whole number; 0 when the key is missing or not a number.
    qint64 int64ForKey(const QString& key) const;

    /// Lets `handler` answer the macro `macroName` (replacing an earlier handler of it).
    void registerFunctionCallMacroHandler(MacroHandler handler, const QString& macroName);
    /// What the container's tags get for the macro; invalid when no handler answers it.
    QVariant valueForMacro(const QString& macroName, const QVariantMap& parameters = {}) const;

    /// Loads the newest version of the container; here it only notes the time.
    void refresh();
    /// When the container was last loaded or refreshed, in milliseconds since 1970.
    double lastRefreshTime() const { return m_lastRefreshTime; }
    int refreshCount() const { return m_refreshCount; }

private:
    QString m_containerId;
    QJsonObject m_values;
    QMap<QString, MacroHandler> m_macroHandlers;
    double m_lastRefreshTime = 0;
    int m_refreshCount = 0;
};

} // namespace kit
