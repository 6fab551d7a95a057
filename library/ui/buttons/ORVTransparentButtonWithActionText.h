#pragma once

#include "kit/ui/controls/Button.h"
#include "kit/ui/layout/NibAwakable.h"

/// A two-part title on no fill: a plain text in `textColorLight` followed by an action text in
/// bold `primaryButtonColor` ("No account? Register"). Both texts must be set before `setup`
/// builds the title; subclasses set them and then run `setup` themselves.
class ORVTransparentButtonWithActionText : public kit::Button, public kit::NibAwakable {
    Q_OBJECT
public:
    using kit::Button::Button;

    static constexpr qreal kTitlePointSize = 14;

    /// Made in code: takes `frame`, then `setup`.
    void initWithFrame(const QRect& frame);
    void awakeFromNib() override;

    /// Builds the two-part normal-state title when both texts are set; otherwise does nothing.
    void setup();

    QString nonColoredText() const { return m_nonColoredText; }
    /// Only stores the text.
    void setNonColoredText(const QString& text) { m_nonColoredText = text; }
    QString coloredText() const { return m_coloredText; }
    /// Only stores the text.
    void setColoredText(const QString& text) { m_coloredText = text; }

private:
    QString m_nonColoredText;
    QString m_coloredText;
};
