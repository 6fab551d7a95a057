#include "NightScene.h"

#include "BrandColours.h"
#include "DeterministicRandom.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <cmath>

using namespace BrandColours;

namespace {

/// A round glow: bright in the middle, fading to nothing at `radius`.
void paintGlow(QPainter& painter, const QPointF& centre, qreal radius, const QColor& colour, qreal alpha) {
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0.0, withAlpha(colour, alpha));
    glow.setColorAt(0.25, withAlpha(colour, alpha * 0.45));
    glow.setColorAt(1.0, withAlpha(colour, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, radius, radius);
}

/// A disc of light as an open lens shows a point light: an even fill with a slightly brighter
/// rim and a soft edge.
void paintBokehDisc(QPainter& painter, const QPointF& centre, qreal radius, const QColor& colour,
                    qreal alpha) {
    QRadialGradient disc(centre, radius);
    disc.setColorAt(0.0, withAlpha(colour, alpha * 0.7));
    disc.setColorAt(0.75, withAlpha(colour, alpha * 0.8));
    disc.setColorAt(0.9, withAlpha(colour, alpha));
    disc.setColorAt(1.0, withAlpha(colour, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(centre, radius, radius);
}

/// The outline of a stroke along `path` that narrows evenly from `startWidth` to `endWidth`.
QPainterPath taperedRibbon(const QPainterPath& path, qreal startWidth, qreal endWidth) {
    constexpr int kSteps = 48;
    QList<QPointF> left;
    QList<QPointF> right;
    for (int step = 0; step <= kSteps; ++step) {
        const qreal t = static_cast<qreal>(step) / kSteps;
        const QPointF point = path.pointAtPercent(t);
        const qreal angle = qDegreesToRadians(path.angleAtPercent(t));
        const QPointF normal(std::sin(angle), std::cos(angle));
        const qreal half = (startWidth + (endWidth - startWidth) * t) / 2;
        left << point + normal * half;
        right.prepend(point - normal * half);
    }
    QPainterPath ribbon;
    ribbon.addPolygon(QPolygonF(left + right));
    ribbon.closeSubpath();
    return ribbon;
}

/// A point of the way from `from` to `to`, `t` from 0 to 1.
QPointF along(const QPointF& from, const QPointF& to, qreal t) {
    return from + (to - from) * t;
}

} // namespace

NightScene::NightScene(Options options) : m_options(options) {}

QPointF NightScene::vanishingPoint() const {
    return {width() * 0.52, horizonY() + height() * 0.01};
}

QImage NightScene::render() const {
    const QSize pixels = (m_options.points * m_options.scale).toSize();
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(nightTop());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(m_options.scale, m_options.scale);

    DeterministicRandom random(m_options.seed);
    paintSky(painter);
    paintClouds(painter, random);
    paintTowerRow(painter, random, false);
    paintHaze(painter);
    paintTowerRow(painter, random, true);
    paintStreet(painter);
    painter.setCompositionMode(QPainter::CompositionMode_Screen);
    paintLamps(painter);
    paintTrails(painter, random);
    paintBokeh(painter, random);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    paintVignette(painter);
    return image;
}

void NightScene::paintSky(QPainter& painter) const {
    QLinearGradient sky(0, 0, 0, horizonY());
    sky.setColorAt(0.0, nightTop());
    sky.setColorAt(0.45, nightMiddle());
    sky.setColorAt(0.85, nightLow());
    sky.setColorAt(1.0, accent());
    painter.fillRect(QRectF(0, 0, width(), horizonY() + 2), sky);

    // The city's own light, thrown back by the low haze above it: a wide flat ellipse.
    painter.save();
    painter.setClipRect(QRectF(0, 0, width(), horizonY() + 2));
    painter.translate(width() * 0.5, horizonY());
    painter.scale(1.0, 0.3);
    QRadialGradient glow(QPointF(0, 0), width() * 0.95);
    glow.setColorAt(0.0, withAlpha(primary(), 0.32));
    glow.setColorAt(0.45, withAlpha(primary(), 0.1));
    glow.setColorAt(1.0, withAlpha(primary(), 0));
    painter.fillRect(QRectF(-width() * 1.5, -height() * 4, width() * 3, height() * 8), glow);
    painter.restore();
}

void NightScene::paintClouds(QPainter& painter, DeterministicRandom& random) const {
    // Thin banks of cloud, faintly lit from the city below.
    for (int index = 0; index < 6; ++index) {
        const QPointF centre(random.between(-0.1, 1.1) * width(), horizonY() * random.between(0.25, 0.85));
        const qreal radius = width() * random.between(0.35, 0.7);
        const qreal nearHorizon = centre.y() / horizonY();
        painter.save();
        painter.translate(centre);
        painter.scale(1.0, random.between(0.08, 0.14));
        QRadialGradient bank(QPointF(0, 0), radius);
        bank.setColorAt(0.0, withAlpha(QColor(0x2A, 0x55, 0x66), 0.22 * nearHorizon + 0.05));
        bank.setColorAt(1.0, withAlpha(QColor(0x2A, 0x55, 0x66), 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(bank);
        painter.drawEllipse(QPointF(0, 0), radius, radius);
        painter.restore();
    }
}

void NightScene::paintTowerRow(QPainter& painter, DeterministicRandom& random, bool near) const {
    const qreal base = horizonY() + 2;
    const QColor body = near ? nearBuilding() : hazeBuilding();
    qreal x = -random.between(0, 16);
    while (x < width() + 10) {
        const qreal towerWidth = near ? random.between(20, 44) : random.between(12, 30);
        // Taller towers gather a little left of the middle, as in a city centre; the street
        // opens a gap in the near row.
        const qreal middle = (x + towerWidth / 2) / width();
        const qreal centreness = 1.0 - std::min(1.0, std::abs(middle - 0.4) * 1.9);
        if (near && std::abs(middle - 0.52) < 0.09) {
            x += towerWidth * 0.6;
            continue;
        }
        const qreal tallest = height() * (near ? 0.07 + 0.2 * centreness : 0.08 + 0.16 * centreness);
        const qreal towerHeight = random.between(height() * 0.035, std::max(height() * 0.05, tallest));
        const QRectF tower(x, base - towerHeight, towerWidth, towerHeight);

        QPainterPath outline;
        outline.addRect(tower);
        if (random.chance(0.35)) {
            // A set-back crown on top.
            const qreal inset = towerWidth * random.between(0.15, 0.3);
            outline.addRect(QRectF(tower.left() + inset, tower.top() - towerHeight * 0.08,
                                   towerWidth - 2 * inset, towerHeight * 0.08 + 1));
        }
        painter.fillPath(outline.simplified(), body);
        // A thin edge caught by the glow of the city.
        painter.fillRect(QRectF(tower.right() - 0.8, tower.top(), 0.8, towerHeight),
                         withAlpha(primary(), near ? 0.10 : 0.06));

        if (near && towerHeight > height() * 0.2 && random.chance(0.7)) {
            // A mast with its red warning light.
            const qreal mastX = tower.center().x();
            painter.fillRect(QRectF(mastX - 0.5, tower.top() - towerHeight * 0.08 - 12, 1, 12), body);
            paintGlow(painter, QPointF(mastX, tower.top() - towerHeight * 0.08 - 12), 4, tailLight(), 0.9);
        }

        // Lit floors: each floor is dark, partly lit or fully lit, in one tone per tower.
        const QColor tone = random.chance(0.6) ? QColor(0xFF, 0xE2, 0xA8) : primaryLight();
        const qreal floorHeight = near ? 4.0 : 3.2;
        for (qreal floorTop = tower.top() + 4; floorTop < base - 4; floorTop += floorHeight) {
            const qreal lit = random.uniform();
            if (lit > (near ? 0.3 : 0.22)) {
                continue;
            }
            const qreal alpha = near ? random.between(0.3, 0.6) : random.between(0.14, 0.3);
            for (qreal wx = tower.left() + 2.5; wx < tower.right() - 3; wx += 3.2) {
                if (random.chance(lit < 0.12 ? 0.9 : 0.45)) {
                    painter.fillRect(QRectF(wx, floorTop, 1.6, floorHeight * 0.5), withAlpha(tone, alpha));
                }
            }
        }
        x += towerWidth + (near ? random.between(0, 5) : random.between(-3, 2));
    }
}

void NightScene::paintHaze(QPainter& painter) const {
    // Low mist over the far row, lit from below by the streets.
    const qreal top = horizonY() - height() * 0.12;
    QLinearGradient haze(0, top, 0, horizonY() + 2);
    haze.setColorAt(0.0, withAlpha(accent(), 0));
    haze.setColorAt(1.0, withAlpha(QColor(0x3C, 0x6E, 0x82), 0.55));
    painter.fillRect(QRectF(0, top, width(), horizonY() + 2 - top), haze);
}

void NightScene::paintStreet(QPainter& painter) const {
    const qreal top = horizonY() + 2;
    QLinearGradient ground(0, top, 0, height());
    ground.setColorAt(0.0, QColor(0x1A, 0x36, 0x42));
    ground.setColorAt(0.12, QColor(0x0B, 0x1C, 0x24));
    ground.setColorAt(0.4, street());
    ground.setColorAt(1.0, nightTop());
    painter.fillRect(QRectF(0, top, width(), height() - top), ground);

    // The wet asphalt mirrors the skyline's glow.
    painter.save();
    painter.setClipRect(QRectF(0, top, width(), height() - top));
    painter.translate(vanishingPoint());
    painter.scale(1.0, 0.5);
    QRadialGradient sheen(QPointF(0, 0), width() * 0.75);
    sheen.setColorAt(0.0, withAlpha(primary(), 0.16));
    sheen.setColorAt(1.0, withAlpha(primary(), 0));
    painter.fillRect(QRectF(-width() * 1.5, 0, width() * 3, height() * 4), sheen);
    painter.restore();

    // Kerbs running to the horizon.
    const QPointF vanishing = vanishingPoint();
    painter.setPen(QPen(withAlpha(QColor(0x5A, 0x8A, 0x9C), 0.16), 1));
    painter.drawLine(vanishing, QPointF(-width() * 0.45, height()));
    painter.drawLine(vanishing, QPointF(width() * 1.5, height()));
}

void NightScene::paintLamps(QPainter& painter) const {
    // Street lamps down both sides, smaller and closer together towards the horizon.
    const QPointF vanishing = vanishingPoint();
    const QPointF leftFoot(-width() * 0.2, height() * 1.05);
    const QPointF rightFoot(width() * 1.25, height() * 1.05);
    for (int index = 0; index < 9; ++index) {
        const qreal t = 1.0 - std::pow(0.72, index + 1); // 0 near, 1 at the horizon
        const qreal nearness = 1.0 - t;
        const qreal lift = height() * 0.34 * nearness;
        for (const QPointF& foot : {leftFoot, rightFoot}) {
            const QPointF lamp = along(foot, vanishing, t) - QPointF(0, lift);
            paintGlow(painter, lamp, 3 + 26 * nearness, amber(), 0.35 + 0.25 * nearness);
            paintGlow(painter, lamp, 0.8 + 3 * nearness, QColor(0xFF, 0xF1, 0xD6), 0.9);
        }
    }
}

void NightScene::paintTrails(QPainter& painter, DeterministicRandom& random) const {
    // Long-exposure traffic: white-blue headlights coming on the left lanes, red tail lights
    // going on the right, each lane a streak from the bottom edge to the vanishing point that
    // thins and fades with the distance.
    const QPointF vanishing = vanishingPoint();
    struct Lane {
        qreal bottomX; // fraction of the width where the lane leaves the picture
        QColor colour;
    };
    const Lane lanes[] = {
        {-0.05, primaryLight()}, {0.16, primary()},   {0.3, QColor(0xE8, 0xF7, 0xFF)},
        {0.78, tailLight()},     {0.95, tailLight()}, {1.12, amber()},
    };
    for (const Lane& lane : lanes) {
        const QPointF start(width() * lane.bottomX + random.between(-8, 8), height() + 4);
        const QPointF end = vanishing + QPointF(random.between(-3, 3), 0);
        QPainterPath path;
        path.moveTo(start);
        path.quadTo(along(start, end, 0.5) + QPointF(random.between(-0.05, 0.05) * width(), 0), end);
        QLinearGradient fade(start, end);
        struct Layer {
            qreal nearWidth;
            qreal alpha;
        };
        for (const Layer& layer : {Layer{18, 0.1}, Layer{7, 0.22}, Layer{2.6, 0.8}}) {
            fade.setColorAt(0.0, withAlpha(lane.colour, layer.alpha));
            fade.setColorAt(1.0, withAlpha(lane.colour, layer.alpha * 0.35));
            painter.fillPath(taperedRibbon(path, layer.nearWidth, 0.3), fade);
        }
    }
}

void NightScene::paintBokeh(QPainter& painter, DeterministicRandom& random) const {
    const QColor colours[] = {primary(), amber(), tailLight(), primaryLight(), QColor(0x4F, 0x7F, 0x93)};
    const qreal weights[] = {0.3, 0.28, 0.14, 0.14, 0.14};
    const qreal top = horizonY() + height() * 0.1;
    for (int index = 0; index < m_options.bokehCount; ++index) {
        const qreal depth = random.uniform(); // 0 far, 1 near
        const qreal y = top + (height() - top) * (0.05 + 0.95 * depth) + random.between(-12, 12);
        const qreal radius = 5 + depth * depth * 26 + random.between(0, 4);
        // Keep clear of the middle of the street, where the trails meet.
        qreal x = random.between(-10, width() + 10);
        if (std::abs(x - width() * 0.52) < width() * 0.12) {
            x += (x < width() * 0.52 ? -1 : 1) * width() * 0.2;
        }
        qreal pick = random.uniform();
        int colour = 0;
        while (colour < 4 && pick > weights[colour]) {
            pick -= weights[colour];
            ++colour;
        }
        paintBokehDisc(painter, QPointF(x, y), radius, colours[colour], random.between(0.14, 0.3));
    }
}

void NightScene::paintVignette(QPainter& painter) const {
    const QPointF centre(width() * 0.5, height() * 0.5);
    QRadialGradient vignette(centre, std::hypot(width(), height()) * 0.6);
    vignette.setColorAt(0.0, withAlpha(Qt::black, 0));
    vignette.setColorAt(0.6, withAlpha(Qt::black, 0.1));
    vignette.setColorAt(1.0, withAlpha(Qt::black, 0.5));
    painter.fillRect(QRectF(0, 0, width(), height()), vignette);
}
