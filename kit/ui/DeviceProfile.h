#pragma once

#include <QList>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace kit {

/// The phone or tablet the window stands for: its logical screen size in points (one point is
/// one logical pixel) and its scale (device pixels per point).
struct DeviceProfile {
    enum class Idiom { Phone, Tablet };

    QString name; // "375x667", "tablet", ...
    int width = 375;
    int height = 667;
    qreal scale = 2;
    Idiom idiom = Idiom::Phone;

    QSize size() const { return {width, height}; }
    /// The screen in device pixels.
    QSize pixelSize() const { return (QSizeF(width, height) * scale).toSize(); }
    bool isTablet() const { return idiom == Idiom::Tablet; }

    /// Every profile the application can take.
    static QList<DeviceProfile> all();
    /// The profile of that name ("320x480", "320x568", "375x667", "414x736", "tablet"), or
    /// the default (375x667) for an unknown name.
    static DeviceProfile named(const QString& name);
    static bool isKnownName(const QString& name);
    static DeviceProfile defaultProfile();

    /// The profile the application runs on: set with `setCurrent`, else from ORV_DEVICE, else
    /// the default.
    static DeviceProfile current();
    static void setCurrent(const DeviceProfile& profile);
};

} // namespace kit
