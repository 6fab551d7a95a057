#pragma once

#include <QImage>
#include <QSizeF>

class QPainter;
class DeterministicRandom;

/// A city at night seen from the middle of a wide street: a deep sky that lightens towards a
/// glowing horizon, two rows of towers with a few lit floors, the street running to the
/// horizon with the long-exposure trails of its traffic and the lamps along it, and
/// out-of-focus lights in front. Everything is laid out relative to the canvas, so one scene
/// draws well on every phone size.
class NightScene {
public:
    struct Options {
        QSizeF points{320, 568};
        qreal scale = 2;
        /// Where the skyline stands, as a fraction of the height.
        qreal horizon = 0.6;
        quint64 seed = 1;
        /// How many out-of-focus lights float in front of the street.
        int bokehCount = 14;
    };

    explicit NightScene(Options options);

    /// The scene, opaque, `points` x `scale` pixels large.
    QImage render() const;

private:
    qreal width() const { return m_options.points.width(); }
    qreal height() const { return m_options.points.height(); }
    qreal horizonY() const { return height() * m_options.horizon; }
    QPointF vanishingPoint() const;

    void paintSky(QPainter& painter) const;
    void paintClouds(QPainter& painter, DeterministicRandom& random) const;
    void paintTowerRow(QPainter& painter, DeterministicRandom& random, bool near) const;
    void paintHaze(QPainter& painter) const;
    void paintStreet(QPainter& painter) const;
    void paintLamps(QPainter& painter) const;
    void paintTrails(QPainter& painter, DeterministicRandom& random) const;
    void paintBokeh(QPainter& painter, DeterministicRandom& random) const;
    void paintVignette(QPainter& painter) const;

    Options m_options;
};
