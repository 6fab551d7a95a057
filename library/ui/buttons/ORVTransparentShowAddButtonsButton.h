#pragma once

#include "kit/ui/controls/Button.h"
#include "kit/ui/layout/NibAwakable.h"

/// The row that opens the ways to add a payment method: a two-line white title (bold title,
/// regular subtitle) beside a chevron on the right and the fan of payment cards centred 45
/// points from the left edge, drawn for the screen's width and stretched to the button.
class ORVTransparentShowAddButtonsButton : public kit::Button, public kit::NibAwakable {
    Q_OBJECT
public:
    using kit::Button::Button;

    static constexpr qreal kTitlePointSize = 13;

    /// Made in code: takes `frame`, then `setup`.
    void initWithFrame(const QRect& frame);
    void awakeFromNib() override;

    /// Title lines unlimited and left-aligned, title insets, and `createBackground` as the
    /// normal-state background.
    void setup();

    /// The chevron and the payment-cards picture (`ORVAddCardsImage` at 40x24 points, vertically
    /// centred), drawn in device pixels for the screen's width and the button's height; no
    /// picture (a null image) for a button with no height.
    kit::Image createBackground() const;

    /// "title" over "subtitle", both white at 13 points, the title bold, for `state`.
    void setTitle(const QString& title, const QString& subtitle, State state);
    using kit::Button::setTitle;

    /// Changes nothing on this button.
    void setupWithTeaserStyle(int teaserStyle, int discountPrice);
};
