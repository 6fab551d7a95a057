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
};
