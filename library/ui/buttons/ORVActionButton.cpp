/*
 * Builds the pill-shaped action button in the brand's bold font. Every creation path runs `setup`
 * first for the font and shape, then fills in colours. Both the frame-only path and the nib path
 * take the brand's primary button colours, while the coloured path takes the caller's colours.
 * `applyColors` turns the stored colours into per-state background images and title colours.
 * Titles set through `setTitle` are shown in capitals.
 */
#include "ui/buttons/ORVActionButton.h"

#include "artwork/icons/ORVBrandColor.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"
#include "ui/extensions/UIView_OrvantaLibrary.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/styling/ORVDesignMetrics.h"

ORVActionButton::ORVActionButton(QWidget* parent) : ORVButton(parent) {}

void ORVActionButton::initWithFrame(const QRect& frame) {
    setGeometry(frame);
    setup();
    // The colours must be stored before they are applied, because `applyColors` reads only the
    // stored members.
    setColors();
    applyColors();
}

void ORVActionButton::initWithFrame(const QRect& frame, const QColor& color, const QColor& textColor) {
    setGeometry(frame);
    setup();
    // Only the fill and title colours are replaced; the highlight colour stays as it was, and if
    // it is invalid, no highlighted background is set.
    setColor(color, textColor);
}

void ORVActionButton::awakeFromNib() {
    setup();
    setColors();
    applyColors();
}

void ORVActionButton::setup() {
    setupTitleFontAndShape(
        ORVBrandFont::font(&OrvantaLibraryDelegate::standardBoldFontWithSize, kTitlePointSize), Shape::Pill);
}

void ORVActionButton::setColors() {
    using Delegate = OrvantaLibraryDelegate;
    m_buttonColor = ORVBrandColor::color(&Delegate::primaryButtonColor);
    m_buttonTextColor = ORVBrandColor::color(&Delegate::primaryButtonTextColor);
    m_buttonHighlightColor = ORVBrandColor::color(&Delegate::primaryButtonColorHighlighted);
}

void ORVActionButton::applyColors() {
    const kit::Image fill = UIImage_OrvantaLibrary::backgroundImageFromColor(m_buttonColor);
    setBackgroundImage(fill, Normal);
    // The disabled state keeps the normal fill and differs only by its faded title.
    setBackgroundImage(fill, Disabled);
    // An invalid highlight colour leaves the highlighted state's background untouched.
    if (m_buttonHighlightColor.isValid()) {
        setBackgroundImage(UIImage_OrvantaLibrary::backgroundImageFromColor(m_buttonHighlightColor),
                           Highlighted);
    }
    setTitleColor(m_buttonTextColor, Normal);
    setTitleColor(colorWithAlphaComponent(m_buttonTextColor, kDisabledTitleAlpha), Disabled);
}

void ORVActionButton::setColor(const QColor& color, const QColor& textColor) {
    m_buttonColor = color;
    m_buttonTextColor = textColor;
    applyColors();
}

void ORVActionButton::setTitle(const QString& title, State state) {
    // Every title is uppercased, whatever its state; `setNonCapsTitle` bypasses this for the
    // normal state only.
    ORVButton::setTitle(title.toUpper(), state);
}

void ORVActionButton::setNonCapsTitle(const QString& title) {
    ORVButton::setTitle(title, Normal);
}

int ORVActionButton::bottom() const {
    return UIView_OrvantaLibrary::bottom(*this);
}

void ORVActionButton::setupTitleFontAndShape(const QFont& titleFont, Shape shape) {
    setFont(titleFont);
    if (shape == Shape::Pill) {
        // Half the height gives round ends, with integer division: a height of 44 gives a radius
        // of 22, and 45 also gives 22. In this file, the radius is set only here, so a later
        // height change does not update it.
        setCornerRadius(ORVDesignMetrics::designSize(*this).height() / 2);
        setClipsToBounds(true);
    } else {
        setCornerRadius(0);
        setClipsToBounds(false);
    }
}
