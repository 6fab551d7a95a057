#pragma once

#include "ui/table/ORVInstanceableCell.h"

namespace kit {
class Label;
class LayoutConstraint;
class View;
} // namespace kit

/// A from or to row of the confirmation screen: a short title, the address and the time. The
/// address's leading space can grow so that the addresses of rows with titles of different
/// length line up.
class ORVConfirmFromToCell : public ORVInstanceableCell {
    Q_OBJECT
public:
    explicit ORVConfirmFromToCell(QWidget* parent = nullptr);

    /// A filled cell from its layout: the three texts, the hairline shown only when asked, and
    /// `extraPaddingToLeadingContraint` points added to the address's leading space.
    static ORVConfirmFromToCell* newConfirmFromToCellWithTitle(const QString& title, const QString& address,
                                                               const QString& time, bool showThinLine,
                                                               double extraPaddingToLeadingContraint);

    kit::Label* titleLabel() const;
    kit::Label* addressLabel() const;
    kit::Label* timeLabel() const;
    kit::View* thinLine() const;
    kit::LayoutConstraint* addressLeadingSpaceMargin() const;
};
