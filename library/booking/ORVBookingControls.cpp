/*
 * Makes the booking screens' custom widget classes known to the kit layout loader. Each class is
 * registered under its Qt meta-object class name with a factory that builds it under a given
 * parent. A layout file that names one of these classes can then have it created.
 */
#include "booking/ORVBookingControls.h"

#include "booking/dialogs/ORVConfirmFromToCell.h"
#include "booking/dialogs/ORVCustomFieldCell.h"
#include "booking/dialogs/ORVCustomFieldTextField.h"
#include "booking/dialogs/ORVCustomFieldTextFieldCell.h"
#include "booking/dialogs/ORVPassengerOptionModalCell.h"
#include "booking/screen/ORVBookingRows.h"
#include "booking/screen/ORVSpinningNumbersView.h"

#include "kit/ui/layout/LayoutLoader.h"

namespace {

// The registry key is the name moc records for T, so T needs Q_OBJECT. The factory creates a new T
// owned by the parent passed in.
template <class T> void registerWidget() {
    kit::LayoutLoader::registerWidgetClass(QString::fromLatin1(T::staticMetaObject.className()),
                                           [](QWidget* parent) -> QWidget* { return new T(parent); });
}

} // namespace

namespace ORVBookingControls {

// Registers ten widget classes. This must run before loading any layout that names them, or the
// loader has no factory for those names.
void registerLayoutClasses() {
    registerWidget<ORVConfirmFromToCell>();
    registerWidget<ORVCustomFieldCell>();
    registerWidget<ORVCustomFieldTextField>();
    registerWidget<ORVCustomFieldTextFieldCell>();
    registerWidget<ORVAddressCell>();
    registerWidget<ORVTravelTimeCell>();
    registerWidget<ORVPassengerOptionCell>();
    registerWidget<ORVBookingClosestCarCell>();
    registerWidget<ORVSpinningNumbersView>();
    registerWidget<ORVPassengerOptionModalCell>();
}

} // namespace ORVBookingControls
