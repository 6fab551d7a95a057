#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

/// Answers the tag-manager container's function-call macros and reads the container's values.
class ORVGTMHelper {
public:
    static inline const QString LocaleMacro = QStringLiteral("Locale");
    static inline const QString AppPrefixMacro = QStringLiteral("AppPrefix");

    static ORVGTMHelper& sharedInstance();

    /// "Locale" gives the current two-letter language, "AppPrefix" the application's localized
    /// prefix (empty when missing); any other macro gives nothing.
    QVariant valueForMacro(const QString& macroName, const QVariantMap& parameters) const;

    /// A value of the application delegate's container; empty while there is no container.
    static QString stringForKey(const QString& key);
    /// A value of the application delegate's container; 0 while there is no container.
    static qint64 int64ForKey(const QString& key);
    /// Pushes `dictionary` onto the tag manager's data layer.
    static void dataLayerPush(const QVariantMap& dictionary);
};
