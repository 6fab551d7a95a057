#pragma once

#include <QImage>
#include <QSizeF>

/// The profile menu's outlined icons in the brand's icon colour: personal data, favourites,
/// settings and payments.
class ORVProfileMenuItems {
public:
    ORVProfileMenuItems() = delete;

    /// 18x18 points.
    static QSizeF imageSize();
    static QImage personalImage();
    static QImage favoriteImage();
    static QImage settingsImage();
    static QImage paymentsImage();

private:
    static void drawPersonalCanvas();
    static void drawFavoritesCanvas();
    static void drawSettingsCanvas();
    static void drawPaymentsCanvas();
};
