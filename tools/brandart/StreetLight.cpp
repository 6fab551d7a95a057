/*
 * Renders a soft round glow, lround(diameter * scale) pixels square (34 points at 3 give 102
 * pixels), painted in points. A radial gradient fades from a near-white core at the centre,
 * through lighter `colour` at 0.12 of the radius, to fully transparent `colour` at the rim.
 * Corners outside the disc stay transparent.
 */
#include "StreetLight.h"

#include "BrandColours.h"

#include <QPainter>
#include <QRadialGradient>
#include <cmath>

using namespace BrandColours;

QImage StreetLight::render(qreal diameter, const QColor& colour, qreal scale) {
    const int pixels = static_cast<int>(std::lround(diameter * scale));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);

    const qreal radius = diameter / 2;
    const QPointF centre(radius, radius);
    QRadialGradient halo(centre, radius);
    halo.setColorAt(0.0, withAlpha(Qt::white, 0.95));
    halo.setColorAt(0.12, withAlpha(colour.lighter(140), 0.85));
    halo.setColorAt(0.3, withAlpha(colour, 0.45));
    halo.setColorAt(0.6, withAlpha(colour, 0.12));
    halo.setColorAt(1.0, withAlpha(colour, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(halo);
    painter.drawEllipse(centre, radius, radius);
    return image;
}
