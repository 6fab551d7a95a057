/*
 * Swaps the background to the touch colour when a touch begins, and puts the saved colour back
 * when the touch ends or is cancelled.
 */
#include "ui/views/ORVChangeBackgroundColorOnTouchView.h"

#include "artwork/icons/ORVBrandColor.h"

void ORVChangeBackgroundColorOnTouchView::awakeFromNib() {
    // This overwrites any touch colour that was set before the layout loaded.
    m_touchColor = ORVBrandColor::color(&OrvantaLibraryDelegate::headerColor);
}

void ORVChangeBackgroundColorOnTouchView::touchesBegan(const kit::Touch&) {
    m_beingTouched = true;
    m_originalColor = backgroundColor();
    setBackgroundColor(m_touchColor.isValid() ? m_touchColor : QColor(Qt::white));
}

void ORVChangeBackgroundColorOnTouchView::touchesEnded(const kit::Touch&) {
    resetBackgroundColor();
}

void ORVChangeBackgroundColorOnTouchView::touchesCancelled(const kit::Touch&) {
    resetBackgroundColor();
}

void ORVChangeBackgroundColorOnTouchView::resetBackgroundColor() {
    // An end or cancel without a begin leaves the background untouched.
    if (!m_beingTouched) {
        return;
    }
    setBackgroundColor(m_originalColor);
    m_beingTouched = false;
}
