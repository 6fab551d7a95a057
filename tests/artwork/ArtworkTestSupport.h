#pragma once

#include "shell/ORVBaseLibraryImplementation.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <gtest/gtest.h>

namespace artworktest {

/// A brand object whose colour roles are all distinct colours; two seeds give two brands whose
/// every role differs.
class DistinctBrand : public ORVBaseLibraryImplementation {
public:
    explicit DistinctBrand(int seed, bool lightApp = false) : m_seed(seed), m_lightApp(lightApp) {}

    QColor readableAgainstBackgroundColor() const override { return role(0); }
    QColor titleBarTextColor() const override { return role(1); }
    QColor titleBarActionColor() const override { return role(2); }
    QColor titleBarColor() const override { return role(3); }
    QColor primaryButtonColor() const override { return role(4); }
    QColor primaryButtonColorHighlighted() const override { return role(5); }
    QColor primaryButtonTextColor() const override { return role(6); }
    QColor flapperColor() const override { return role(7); }
    QColor primaryIconColor() const override { return role(8); }
    QColor primaryIconColorDark() const override { return role(9); }
    QColor primaryIconColorDarkHighlighted() const override { return role(10); }
    QColor primaryButtonColorDark() const override { return role(11); }
    QColor menuLoginTextColor() const override { return role(12); }
    QColor menuLoginBorderColor() const override { return role(13); }
    QColor menuLoggedInTextColor() const override { return role(14); }
    QColor menuLoggedInBackgroundColor() const override { return role(15); }
    QColor badgeColor() const override { return role(16); }
    QColor textColorDark() const override { return role(17); }
    QColor textColorLight() const override { return role(18); }
    QColor lineColor() const override { return role(19); }
    bool useProduction() const override { return false; }
    bool isLightApp() const override { return m_lightApp; }

private:
    QColor role(int index) const { return QColor::fromHsv((index * 17 + m_seed * 8) % 360, 200, 230); }

    int m_seed;
    bool m_lightApp;
};

/// Installs a `DistinctBrand` of `seed` as the library's brand object.
void installBrand(int seed, bool lightApp = false);

/// Makes `brand` the configured brand ("Brand" of the client configuration) the brand tests read.
void configureBrand(const QString& brand);

/// Makes `scale` the device scale of the images drawn from now on.
void useDeviceScale(qreal scale);

/// The colour, not premultiplied, of the pixel under `point` (in points).
QColor pixelAt(const QImage& image, const QPointF& point);

/// Whether `actual` is `expected` but for rounding (alpha not compared).
bool sameColour(const QColor& actual, const QColor& expected);

/// Every pixel at least half covered shows one of `colours`; antialiased edges aside, no other
/// colour appears.
testing::AssertionResult showsOnly(const QImage& image, const QList<QColor>& colours);

/// The box, in canvas units of `pixelsPerUnit` image pixels, of the pixels with any ink (sharp
/// tips and faint shadows count); empty when nothing is inked.
QRectF inkBoundsInCanvasUnits(const QImage& image, qreal pixelsPerUnit);

/// Whether no pixel of `image` is visible at all.
bool isFullyTransparent(const QImage& image);

} // namespace artworktest
