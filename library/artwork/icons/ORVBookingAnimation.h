#pragma once

#include <QColor>
#include <QtGlobal>

class QPainter;

/// One frame of the booking-progress animation: a ring grows in, an arc sweeps once around it
/// while a taxi seen from the front sits in the middle, the taxi drops away and fades, then the
/// ring swells and shrinks around a check mark. It makes no image: it draws into the painter
/// its caller hands over.
class ORVBookingAnimation {
public:
    ORVBookingAnimation() = delete;

    /// Draws the frame of `progress` (0 to 1), 240x240 units centred at (120, 120), at the
    /// painter's current transform; the caller scales the painter to its size. Progress outside
    /// 0 to 1 draws the nearer end's frame, and not a number the frame of 0. The painter is left
    /// as it was found, and nothing is cleared.
    static void drawCanvas1WithProgress(qreal progress, QPainter* context);

    /// The one colour of every frame, by brand: the grey 105 of 255 for the dunstave, gondrel and
    /// pellucy brands, else the grey 168 of 255 for a light brand, else white.
    static QColor baseColor();
};
