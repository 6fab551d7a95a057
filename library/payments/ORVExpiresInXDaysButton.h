#pragma once

#include "kit/ui/controls/Button.h"

/// The rounded, bordered button of a card's expiry warning, in the brand's error colour.
/// Made with a frame it styles itself; a layout's plain one stays as the layout made it.
class ORVExpiresInXDaysButton : public kit::Button {
    Q_OBJECT
public:
    explicit ORVExpiresInXDaysButton(QWidget* parent = nullptr);
    ORVExpiresInXDaysButton(const QRect& frame, QWidget* parent);

    static constexpr qreal kTitlePointSize = 11;
    /// The room beside the title at each side; a narrow pill keeps the title's own room and
    /// takes less around it.
    static constexpr int kTitleSideInset = 16;
    static constexpr int kNarrowTitleSideInset = 6;

    bool isNarrow() const { return m_narrow; }
    /// Narrows the room beside the title; whoever places the pill makes it narrower by as much.
    void setNarrow(bool narrow);

private:
    bool m_narrow = false;
};
