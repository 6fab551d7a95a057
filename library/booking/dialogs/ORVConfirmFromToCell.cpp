/*
 * Builds the from and to rows of the confirmation screen from a layout file, filling each part it
 * finds by object name and leaving any part the layout lacks untouched.
 */
#include "booking/dialogs/ORVConfirmFromToCell.h"

#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LayoutConstraint.h"

ORVConfirmFromToCell::ORVConfirmFromToCell(QWidget* parent) : ORVInstanceableCell(parent) {}

ORVConfirmFromToCell*
ORVConfirmFromToCell::newConfirmFromToCellWithTitle(const QString& title, const QString& address,
                                                    const QString& time, bool showThinLine,
                                                    double extraPaddingToLeadingContraint) {
    // Null when the layout cannot be instantiated, and the caller then gets null too.
    auto* cell = newCellFromNib<ORVConfirmFromToCell>();
    if (!cell) {
        return nullptr;
    }
    if (kit::Label* label = cell->titleLabel()) {
        label->setText(title);
    }
    if (kit::Label* label = cell->addressLabel()) {
        label->setText(address);
    }
    if (kit::Label* label = cell->timeLabel()) {
        label->setText(time);
    }
    if (kit::View* line = cell->thinLine()) {
        line->setHidden(!showThinLine);
    }
    // Adds to the layout's own constant instead of replacing it: a constant of 16 with 12 extra
    // becomes 28.
    if (kit::LayoutConstraint* margin = cell->addressLeadingSpaceMargin()) {
        margin->setConstant(margin->constant() + extraPaddingToLeadingContraint);
    }
    return cell;
}

// Each accessor searches the children by object name on every call (recursively, as Qt does by
// default) and returns null when none matches.
kit::Label* ORVConfirmFromToCell::titleLabel() const {
    return findChild<kit::Label*>(QStringLiteral("titleLabel"));
}

kit::Label* ORVConfirmFromToCell::addressLabel() const {
    return findChild<kit::Label*>(QStringLiteral("addressLabel"));
}

kit::Label* ORVConfirmFromToCell::timeLabel() const {
    return findChild<kit::Label*>(QStringLiteral("timeLabel"));
}

kit::View* ORVConfirmFromToCell::thinLine() const {
    return findChild<kit::View*>(QStringLiteral("thinLine"));
}

kit::LayoutConstraint* ORVConfirmFromToCell::addressLeadingSpaceMargin() const {
    return findChild<kit::LayoutConstraint*>(QStringLiteral("addressLeadingSpaceMargin"));
}
