#pragma once

#include <QColor>
#include <QImage>

/// A distant light seen out of focus: a bright core in a soft halo of `colour`, transparent
/// around it. The booking screen lets a few of them blink over its background.
class StreetLight {
public:
    StreetLight() = delete;

    static QImage render(qreal diameter, const QColor& colour, qreal scale);
};
