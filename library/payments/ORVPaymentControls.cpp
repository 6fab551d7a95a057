/*
 * Makes the payment cells, buttons and card text fields creatable by class name from layout files.
 * Each widget type is handed to the layout loader with a factory that builds it under the parent
 * the loader supplies.
 */
#include "payments/ORVPaymentControls.h"

#include "payments/ORVAddPaymentMethodCell.h"
#include "payments/ORVCVVTextField.h"
#include "payments/ORVCardNumberTextField.h"
#include "payments/ORVColoredPaymentHeaderCell.h"
#include "payments/ORVColoredPaymentMethodCell.h"
#include "payments/ORVExpiresInXDaysButton.h"
#include "payments/ORVExpiryDateTextField.h"
#include "payments/ORVPaymentMethodTeaserCell.h"

#include "kit/ui/layout/LayoutLoader.h"

namespace {

// The key is the class name from T's meta-object, so T needs staticMetaObject and a constructor
// that takes a QWidget* parent. The factory returns a new T owned through that parent.
template <class T> void registerWidget() {
    kit::LayoutLoader::registerWidgetClass(QString::fromLatin1(T::staticMetaObject.className()),
                                           [](QWidget* parent) -> QWidget* { return new T(parent); });
}

} // namespace

namespace ORVPaymentControls {

// The list is fixed: these eight classes are registered, in this order, on each call.
void registerLayoutClasses() {
    registerWidget<ORVColoredPaymentMethodCell>();
    registerWidget<ORVColoredPaymentHeaderCell>();
    registerWidget<ORVAddPaymentMethodCell>();
    registerWidget<ORVPaymentMethodTeaserCell>();
    registerWidget<ORVExpiresInXDaysButton>();
    registerWidget<ORVCardNumberTextField>();
    registerWidget<ORVExpiryDateTextField>();
    registerWidget<ORVCVVTextField>();
}

} // namespace ORVPaymentControls
