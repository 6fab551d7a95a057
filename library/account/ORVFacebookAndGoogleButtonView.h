#pragma once

#include "account/ORVFacebookButton.h"
#include "account/ORVGoogleButton.h"

#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LayoutConstraint.h"

#include <QPointer>

/// The block with the Facebook and Google buttons and a text above and below them, from one of
/// its two layouts. A button whose sign-in is switched off in the client configuration is
/// hidden.
class ORVFacebookAndGoogleButtonView : public kit::View {
    Q_OBJECT
public:
    using kit::View::View;

    /// Loads `layoutName` and runs `setup`; null (after the layout's error) when it fails.
    static ORVFacebookAndGoogleButtonView* newViewFromLayout(const QString& layoutName);

    /// Label colours and fonts, the buttons' height on 480-point screens, and which buttons show.
    void setup();

    kit::Label* aboveButtonsLabel() const { return m_aboveButtonsLabel; }
    kit::Label* belowButtonsLabel() const { return m_belowButtonsLabel; }
    ORVFacebookButton* facebookButton() const { return m_facebookButton; }
    ORVGoogleButton* googleButton() const { return m_googleButton; }
    kit::LayoutConstraint* leftPaddingConstraint() const { return m_leftPaddingConstraint; }
    kit::LayoutConstraint* rightPaddingConstraint() const { return m_rightPaddingConstraint; }
    /// Null in a layout without one.
    kit::LayoutConstraint* spaceBetweenTopAndTitleLabelConstraint() const {
        return m_spaceBetweenTopAndTitleLabelConstraint;
    }
    kit::LayoutConstraint* facebookButtonHeightConstraint() const { return m_facebookButtonHeightConstraint; }

    static constexpr qreal kSmallScreenButtonHeight = 50;

private:
    QPointer<kit::Label> m_aboveButtonsLabel;
    QPointer<kit::Label> m_belowButtonsLabel;
    QPointer<ORVFacebookButton> m_facebookButton;
    QPointer<ORVGoogleButton> m_googleButton;
    QPointer<kit::LayoutConstraint> m_leftPaddingConstraint;
    QPointer<kit::LayoutConstraint> m_rightPaddingConstraint;
    QPointer<kit::LayoutConstraint> m_spaceBetweenTopAndTitleLabelConstraint;
    QPointer<kit::LayoutConstraint> m_facebookButtonHeightConstraint;
};
