#pragma once

#include "kit/ui/controls/Label.h"
#include "kit/ui/layout/NibAwakable.h"

/// A number in a circle of whole-point diameter with a 1-point ring, for the passenger-count and
/// rating rows; `setIsSelected` shows the chosen value in the brand's button colours. Made by a
/// layout resource it uses the brand's semibold font at the layout's size; made in code
/// (`initWithFrame`), the brand's light font at 18 points.
class ORVCircleNumberLabel : public kit::Label, public kit::NibAwakable {
    Q_OBJECT
public:
    explicit ORVCircleNumberLabel(QWidget* parent = nullptr);

    static constexpr qreal kCodeFontPointSize = 18;

    /// Made in code: takes `frame`, the light font at 18 points, and sets itself up.
    void initWithFrame(const QRect& frame);
    void awakeFromNib() override;

    /// Centred text; a square frame whose side is the larger of the frame's sides (rounded);
    /// a 1-point ring in `borderColor`; corner radius half the side (rounded), clipped;
    /// `customFont`, black text, clear background.
    void setup();

    bool isSelected() const { return m_isSelected; }
    /// Selected: fill and ring `primaryButtonColor`, text `primaryButtonTextColor`; otherwise
    /// clear fill, ring `borderColor`, text `textColorDark`.
    void setIsSelected(bool isSelected);

    /// The font `setup` applies; setting it does not run `setup`.
    QFont customFont() const { return m_customFont; }
    void setCustomFont(const QFont& font) { m_customFont = font; }

    /// The square once set up; a layout keeps it at that size.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    bool m_isSelected = false;
    QFont m_customFont;
    int m_side = 0;
};
