/*
 * Registers the application's styled labels, buttons, views, text inputs, tables and layout
 * constraints with the layout loader, so that layout resources can name them and the loader can
 * create them. The two helper templates turn a class into a factory that builds it with the parent
 * the loader passes, keyed by the class name from Qt's meta-object. registerLayoutClasses calls
 * them class by class and then hands off to the account, address, booking, order and payment
 * areas, which register their own classes with the same loader. It has to run before any layout
 * that names these classes is loaded.
 */
#include "ui/ORVStyledControls.h"

#include "account/ORVAccountControls.h"
#include "addresses/ORVAddressControls.h"
#include "booking/ORVBookingControls.h"
#include "kit/ui/layout/LayoutLoader.h"
#include "orders/ORVOrderControls.h"
#include "payments/ORVPaymentControls.h"
#include "shell/ORVMenuCell.h"
#include "shell/ORVMenuGhostButton.h"
#include "shell/ORVSubMenuCell.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/buttons/ORVBlackTransparentButton.h"
#include "ui/buttons/ORVButton.h"
#include "ui/buttons/ORVButtonWithUnderline.h"
#include "ui/buttons/ORVButtonWithWhiteUnderline.h"
#include "ui/buttons/ORVDeleteActionButton.h"
#include "ui/buttons/ORVGhostButton.h"
#include "ui/buttons/ORVGhostButtonOnForDarkBackground.h"
#include "ui/buttons/ORVGhostButtonOnWhiteBackground.h"
#include "ui/buttons/ORVRectangleActionButton.h"
#include "ui/buttons/ORVSecondaryActionButton.h"
#include "ui/buttons/ORVTextOnBackgroundButton.h"
#include "ui/buttons/ORVTransparentActionButton.h"
#include "ui/buttons/ORVTransparentAddButton.h"
#include "ui/buttons/ORVTransparentButtonWithActionText.h"
#include "ui/buttons/ORVTransparentShowAddButtonsButton.h"
#include "ui/buttons/ORVWhiteActionButtonWithErrorText.h"
#include "ui/constraints/ORVButtonHeightConstraintIPhone4Adjusting.h"
#include "ui/constraints/ORVDivideByTwoForIphone5Constraint.h"
#include "ui/constraints/ORVIphone5ZeroConstantConstraint.h"
#include "ui/constraints/ORVModalMarginConstraint.h"
#include "ui/constraints/ORVThinHorizontalLineConstraint.h"
#include "ui/labels/ORVBoldLabel.h"
#include "ui/labels/ORVBrightRegularLabel.h"
#include "ui/labels/ORVCircleNumberLabel.h"
#include "ui/labels/ORVLightLabel.h"
#include "ui/labels/ORVLightOnBackgroundLabel.h"
#include "ui/labels/ORVLightWhiteLabel.h"
#include "ui/labels/ORVOvalLabel.h"
#include "ui/labels/ORVRegularLabel.h"
#include "ui/labels/ORVRegularOnBackgroundLabel.h"
#include "ui/labels/ORVRegularWhiteLabel.h"
#include "ui/labels/ORVSemiBoldLabel.h"
#include "ui/labels/ORVSemiBoldOnBackgroundLabel.h"
#include "ui/labels/ORVSemiBoldWhiteLabel.h"
#include "ui/table/ORVClickThroughTableView.h"
#include "ui/table/ORVTableView.h"
#include "ui/text/ORVSimpleTextField.h"
#include "ui/text/ORVTextField.h"
#include "ui/text/ORVTextView.h"
#include "ui/text/ORVTextViewBoxed.h"
#include "ui/text/ORVTextViewWithoutSelection.h"
#include "ui/views/ORVBlinkingLight.h"
#include "ui/views/ORVChangeBackgroundColorOnTouchView.h"
#include "ui/views/ORVIgnoreGestureView.h"
#include "ui/views/ORVPassThroughView.h"
#include "ui/views/ORVPersistantBackgroundImageView.h"
#include "ui/views/ORVPersistantBackgroundView.h"
#include "ui/views/ORVScrollView.h"
#include "ui/views/ORVSuccessView.h"
#include "ui/views/ORVTransparentViewWithWhiteRoundCorners.h"
#include "ui/views/ORVTriangle.h"
#include "ui/views/ORVViewWithRoundedCorners.h"
#include "ui/views/ORVViewWithThinBorder.h"

namespace {

// The key comes from T's staticMetaObject, so T needs its own Q_OBJECT. Without it, T inherits its
// base's meta-object and registers under the base's class name.
template <class T> void registerWidget() {
    kit::LayoutLoader::registerWidgetClass(QString::fromLatin1(T::staticMetaObject.className()),
                                           [](QWidget* parent) -> QWidget* { return new T(parent); });
}

// Constraints go into the loader's constraint table, not its widget table. Returning a
// kit::LayoutConstraint pointer means T must derive from it, or this does not compile.
template <class T> void registerConstraint() {
    kit::LayoutLoader::registerConstraintClass(
        QString::fromLatin1(T::staticMetaObject.className()),
        [](QWidget* parent) -> kit::LayoutConstraint* { return new T(parent); });
}

} // namespace

namespace ORVStyledControls {

// A class is registered once per call to registerWidget or registerConstraint. The guide's page
// classes are not in this list: ORVSwipeView registers them itself each time it loads a page.
void registerLayoutClasses() {
    // Label classes. Each entry makes one class name available to layouts.
    registerWidget<ORVBoldLabel>();
    registerWidget<ORVBrightRegularLabel>();
    registerWidget<ORVCircleNumberLabel>();
    registerWidget<ORVLightLabel>();
    registerWidget<ORVLightOnBackgroundLabel>();
    registerWidget<ORVLightWhiteLabel>();
    registerWidget<ORVOvalLabel>();
    registerWidget<ORVRegularLabel>();
    registerWidget<ORVRegularOnBackgroundLabel>();
    registerWidget<ORVRegularWhiteLabel>();
    registerWidget<ORVSemiBoldLabel>();
    registerWidget<ORVSemiBoldOnBackgroundLabel>();
    registerWidget<ORVSemiBoldWhiteLabel>();

    // The guide's card page binds its button by casting to ORVActionButton, so that layout needs
    // this class registered.
    registerWidget<ORVActionButton>();
    registerWidget<ORVBlackTransparentButton>();
    registerWidget<ORVButton>();
    registerWidget<ORVButtonWithUnderline>();
    registerWidget<ORVButtonWithWhiteUnderline>();
    registerWidget<ORVDeleteActionButton>();
    registerWidget<ORVGhostButton>();
    registerWidget<ORVGhostButtonOnForDarkBackground>();
    registerWidget<ORVGhostButtonOnWhiteBackground>();
    registerWidget<ORVRectangleActionButton>();
    registerWidget<ORVSecondaryActionButton>();
    // The swipe guide's close button is of this class.
    registerWidget<ORVTextOnBackgroundButton>();
    registerWidget<ORVTransparentActionButton>();
    registerWidget<ORVTransparentAddButton>();
    registerWidget<ORVTransparentButtonWithActionText>();
    registerWidget<ORVTransparentShowAddButtonsButton>();
    registerWidget<ORVWhiteActionButtonWithErrorText>();

    // Views, then text fields and text views, then tables.
    registerWidget<ORVBlinkingLight>();
    registerWidget<ORVChangeBackgroundColorOnTouchView>();
    registerWidget<ORVIgnoreGestureView>();
    registerWidget<ORVPassThroughView>();
    registerWidget<ORVPersistantBackgroundImageView>();
    registerWidget<ORVPersistantBackgroundView>();
    registerWidget<ORVScrollView>();
    registerWidget<ORVSuccessView>();
    registerWidget<ORVTransparentViewWithWhiteRoundCorners>();
    registerWidget<ORVTriangle>();
    registerWidget<ORVViewWithRoundedCorners>();
    registerWidget<ORVViewWithThinBorder>();
    registerWidget<ORVTextField>();
    registerWidget<ORVSimpleTextField>();
    registerWidget<ORVTextView>();
    registerWidget<ORVTextViewBoxed>();
    registerWidget<ORVTextViewWithoutSelection>();
    registerWidget<ORVTableView>();
    registerWidget<ORVClickThroughTableView>();

    // The side menu's own controls.
    registerWidget<ORVMenuGhostButton>();
    // These are needed for the side menu's layouts to build their rows.
    registerWidget<ORVMenuCell>();
    registerWidget<ORVSubMenuCell>();

    // The account's fields, phone inputs and code boxes.
    ORVAccountControls::registerLayoutClasses();
    // The address screens' cells.
    ORVAddressControls::registerLayoutClasses();
    // Booking registers its classes through the same loader, so callers of this function need no
    // separate call for it.
    ORVBookingControls::registerLayoutClasses();

    // The order screen's map, status container and booking animation.
    ORVOrderControls::registerLayoutClasses();

    // The payment cells and views.
    ORVPaymentControls::registerLayoutClasses();

    // Layout constraint classes, registered last through registerConstraint.
    registerConstraint<ORVButtonHeightConstraintIPhone4Adjusting>();
    registerConstraint<ORVDivideByTwoForIphone5Constraint>();
    registerConstraint<ORVIphone5ZeroConstantConstraint>();
    registerConstraint<ORVModalMarginConstraint>();
    registerConstraint<ORVThinHorizontalLineConstraint>();
}

} // namespace ORVStyledControls
