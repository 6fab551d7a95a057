#include "addresses/ORVMapButton.h"

#include "artwork/icons/ORVBrandColor.h"
#include "core/OrvantaLibraryDelegate.h"
#include "ui/styling/ORVBrandFont.h"

#include <QResizeEvent>

ORVMapButton::ORVMapButton(QWidget* parent) : kit::Button(parent) {
    setClipsToBounds(false);
    setBackgroundColor(Qt::white);
    setTitleColor(ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark), Normal);
    setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardBoldFontWithSize, 13));
    setTitleEdgeInsets(QMarginsF(kTitleInset, 0, kTitleInset, 0));
    // A hairline in the shadow's colour stands in for the shadow: the button fades with the map
    // strip, and a widget carries only one graphics effect.
    setBorderColor(QColor(0, 0, 0, int(0.15 * 255)));
    setBorderWidth(0.5);
}

QSize ORVMapButton::sizeHint() const {
    const QSize base = kit::Button::sizeHint();
    return {base.width() + int(2 * kTitleInset), base.height()};
}

void ORVMapButton::resizeEvent(QResizeEvent* event) {
    kit::Button::resizeEvent(event);
    setCornerRadius(event->size().height() / 2.0);
}
