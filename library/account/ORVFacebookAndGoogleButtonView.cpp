/*
 * Loads the social-button block from a named layout and styles it. The loader binds the labels,
 * buttons and constraints to the view's QPointer fields, and setup then runs once on each view
 * that loads. setup sets the label colours and fonts, shrinks the buttons on short screens, and
 * hides any button whose sign-in the shared client configuration has switched off. The owning cell
 * reads the padding and spacing constraints through the accessors after loading.
 */
#include "account/ORVFacebookAndGoogleButtonView.h"

#include "account/ORVAccountViewLoading.h"
#include "artwork/icons/ORVBrandColor.h"
#include "core/ORVAppUtil.h"
#include "core/ORVClientConfigManager.h"
#include "ui/styling/ORVBrandFont.h"

#include "kit/ui/layout/Outlet.h"

namespace {
constexpr qint64 kSmallScreenHeight = 568;
} // namespace

ORVFacebookAndGoogleButtonView* ORVFacebookAndGoogleButtonView::newViewFromLayout(const QString& layoutName) {
    auto* view = ORVAccountViewLoading::load<ORVFacebookAndGoogleButtonView>(
        layoutName, [](kit::LoadedLayout& layout, ORVFacebookAndGoogleButtonView& made) {
            const bool bound = layout.bindOutlets(
                {{"aboveButtonsLabel", made.m_aboveButtonsLabel},
                 {"belowButtonsLabel", made.m_belowButtonsLabel},
                 {"facebookButton", made.m_facebookButton},
                 {"googleButton", made.m_googleButton},
                 {"leftPaddingConstraint", made.m_leftPaddingConstraint},
                 {"rightPaddingConstraint", made.m_rightPaddingConstraint},
                 {"facebookButtonHeightConstraint", made.m_facebookButtonHeightConstraint}});
            // This constraint is looked up separately from the outlet binding, so a layout without
            // it still binds and the accessor simply returns null.
            made.m_spaceBetweenTopAndTitleLabelConstraint = made.findChild<kit::LayoutConstraint*>(
                QStringLiteral("spaceBetweenTopAndTitleLabelConstraint"));
            return bound;
        });
    // setup only runs on a view that actually loaded.
    if (view) {
        view->setup();
    }
    return view;
}

void ORVFacebookAndGoogleButtonView::setup() {
    using Delegate = OrvantaLibraryDelegate;
    for (kit::Label* label : {m_aboveButtonsLabel.data(), m_belowButtonsLabel.data()}) {
        if (label) {
            // Each label keeps its layout pixel size and only swaps in the brand font family and
            // the dark text colour.
            label->setTextColor(ORVBrandColor::color(&Delegate::textColorDark));
            label->setFont(ORVBrandFont::font(&Delegate::standardFontWithSize, label->font().pixelSize()));
        }
    }
    // Only on screens shorter than kSmallScreenHeight do the buttons become 50 points tall with a
    // corner radius of 25, which gives them fully rounded ends.
    if (ORVAppUtil::screenHeight() < kSmallScreenHeight) {
        if (m_facebookButtonHeightConstraint) {
            m_facebookButtonHeightConstraint->setConstant(kSmallScreenButtonHeight);
        }
        // Both buttons are cast to their common button base so one loop can style either of them.
        for (ORVActionButton* button : {static_cast<ORVActionButton*>(m_facebookButton.data()),
                                        static_cast<ORVActionButton*>(m_googleButton.data())}) {
            if (button) {
                button->setFixedHeight(static_cast<int>(kSmallScreenButtonHeight));
                button->setCornerRadius(kSmallScreenButtonHeight / 2);
            }
        }
    }
    const ORVClientConfigManager& config = ORVClientConfigManager::sharedManager();
    if (m_facebookButton) {
        // The buttons are shown or hidden on every setup call, so a configuration that switches
        // sign-in back on shows the button again.
        m_facebookButton->setHidden(!config.facebookSignInEnabled());
    }
    if (m_googleButton) {
        m_googleButton->setHidden(!config.googleSignInEnabled());
    }
}
