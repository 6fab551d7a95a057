#pragma once

#include "kit/ui/controls/Button.h"
#include "kit/ui/layout/NibAwakable.h"

/// One of a pair of tabs that switch between two views: a bold title over a 3-point bar along
/// its bottom edge, solid when selected and faint otherwise, in `readableAgainstBackgroundColor`.
/// The bars are drawn for the size the button has when it is loaded and stretched with it.
class ORVButtonWithUnderline : public kit::Button, public kit::NibAwakable {
    Q_OBJECT
public:
    using kit::Button::Button;

    static constexpr qreal kLineHeight = 3;
    static constexpr qreal kLineCornerRadius = 1;
    static constexpr qreal kFaintLineAlpha = 0.3;

    /// `setupColors`, the bold title font at the layout's title size, then `setup`.
    void awakeFromNib() override;

    /// Chooses the three colours.
    virtual void setupColors();
    /// The bars as the selected and normal background images, the title colour, and no
    /// darkening of images while pressed.
    void setup();

    /// A picture of the button's size at the screen scale: clear, with a 3-point bar of `color`
    /// along the bottom. No picture (a null image) for a button with no area.
    kit::Image backgroundImageWithColor(const QColor& color) const;

    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }
    QColor selectedLineColor() const { return m_selectedLineColor; }
    void setSelectedLineColor(const QColor& color) { m_selectedLineColor = color; }
    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor& color) { m_lineColor = color; }

private:
    QColor m_textColor;
    QColor m_selectedLineColor;
    QColor m_lineColor;
};
