/*
 * Styles the expiry-warning pill when it is made with a frame, and lets setNarrow swap the title's
 * side room between two fixed insets.
 */
#include "payments/ORVExpiresInXDaysButton.h"

#include "artwork/icons/ORVBrandColor.h"
#include "ui/styling/ORVBrandFont.h"

#include <cmath>

ORVExpiresInXDaysButton::ORVExpiresInXDaysButton(QWidget* parent) : kit::Button(parent) {}

ORVExpiresInXDaysButton::ORVExpiresInXDaysButton(const QRect& frame, QWidget* parent) : kit::Button(parent) {
    setGeometry(frame);
    const QColor accent = ORVBrandColor::color(&OrvantaLibraryDelegate::alertHeaderBackgroundColorError);
    setBorderWidth(1);
    setBorderColor(accent);
    // The radius is half the height, rounded: a 25-point frame gives 13, so the ends are round.
    setCornerRadius(std::round(frame.height() / 2.0));
    setClipsToBounds(true);
    setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, kTitlePointSize));
    setTitleAlignment(Qt::AlignCenter);
    setTitleNumberOfLines(2);
    // Top 1 and bottom −1 move the title one point down without changing its height.
    setTitleEdgeInsets(QMarginsF(kTitleSideInset, 1, kTitleSideInset, -1));
    setTitleColor(accent, kit::Control::Normal);
    setTitle(QStringLiteral("GÅR UT OM XX DAGAR"), kit::Control::Normal);
}

// Only the title insets change; the frame stays as it is.
void ORVExpiresInXDaysButton::setNarrow(bool narrow) {
    m_narrow = narrow;
    const int side = narrow ? kNarrowTitleSideInset : kTitleSideInset;
    setTitleEdgeInsets(QMarginsF(side, 1, side, -1));
}
