#pragma once

#include "kit/ui/controls/Image.h"

#include <QColor>
#include <QString>
#include <optional>

class QObject;

/// Picks the background picture of the branded screens from the application's pictures, by
/// the brand and the screen's class (a subclass matches its base).
class ORVBackgroundImageHelper {
public:
    ORVBackgroundImageHelper() = delete;

    /// The picture for `screen`; null when the application has no such picture.
    static kit::Image backgroundImageForViewController(const QObject* screen);
    /// The colour laid over `screen`'s picture: only light brands have one, and only for some
    /// screens.
    static std::optional<QColor> overlayColorForViewController(const QObject* screen);
    /// `name` with "750" appended on a 667-point phone, otherwise unchanged.
    static QString addBackgroundImageSuffixIfNeeded(const QString& name);
};
