/*
 * Sets a 20 % white selected background once the cell is loaded from a layout, and toggles its
 * assigned separator line; the toggles do nothing when no line is set.
 */
#include "ui/table/ORVWhiteSelectionCell.h"

#include "kit/ui/controls/View.h"

void ORVWhiteSelectionCell::awakeFromNib() {
    auto* highlight = new kit::View;
    QColor white(Qt::white);
    white.setAlphaF(0.2f);
    highlight->setBackgroundColor(white);
    setSelectedBackgroundView(highlight);
}

void ORVWhiteSelectionCell::hideSeparatorLine() {
    if (m_separatorLineView) {
        m_separatorLineView->hide();
    }
}

void ORVWhiteSelectionCell::showSeparatorLine() {
    if (m_separatorLineView) {
        m_separatorLineView->show();
    }
}
