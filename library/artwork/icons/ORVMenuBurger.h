#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>

/// The menu icon of three bars, optionally with a badge dot; its images always show their own
/// colours, so a bar's tint does not recolour them.
class ORVMenuBurger {
public:
    ORVMenuBurger() = delete;

    /// 23x20 points.
    static QSizeF imageSize();
    static QImage imageWithColor(const QColor& color);
    /// The bars with a dot in `badgeColor` at the top right; a missing badge colour draws the dot
    /// in the bar colour.
    static QImage imageWithColor(const QColor& color, const QColor& badgeColor);

private:
    static void drawBurgerWithColor(const QColor& color);
    static void drawBurgerWithColor(const QColor& color, const QColor& badgeColor);
};
