/*
 * Registers each order-screen widget class with the layout loader under its Qt meta-object class
 * name, so that a layout naming that class can build it. Each registration pairs the name with a
 * factory that makes the widget with the parent the loader passes in.
 */
#include "orders/ORVOrderControls.h"

#include "orders/ORVBookingAnimationView.h"
#include "orders/ORVBookingHistoryCell.h"
#include "orders/ORVCurrentOrderView.h"
#include "orders/ORVOrderMapView.h"
#include "orders/ORVOrderReceiptCells.h"
#include "orders/ORVOrderStatusView.h"
#include "orders/ORVRatingCategoryCell.h"
#include "orders/ORVRatingNumberView.h"

#include "kit/ui/layout/LayoutLoader.h"

namespace {

// The name comes from the class's meta-object, so it matches the class name the layout gives; each
// class used here needs the Q_OBJECT macro and a constructor that takes a QWidget parent.
template <class T> void registerWidget() {
    kit::LayoutLoader::registerWidgetClass(QString::fromLatin1(T::staticMetaObject.className()),
                                           [](QWidget* parent) -> QWidget* { return new T(parent); });
}

} // namespace

namespace ORVOrderControls {

// A layout can only create the classes listed here.
void registerLayoutClasses() {
    registerWidget<ORVOrderMapView>();
    registerWidget<ORVOrderStatusView>();
    registerWidget<ORVBookingAnimationView>();
    registerWidget<ORVBookingHistoryCell>();
    registerWidget<ORVCurrentOrderView>();
    registerWidget<ORVOrderHistoryInfoCell>();
    registerWidget<ORVOrderHistoryActionCell>();
    registerWidget<ORVOrderHistoryAddressCell>();
    registerWidget<ORVOrderHistoryPaymentAndPriceCellTableViewCell>();
    registerWidget<ORVShowMoreInfoCell>();
    registerWidget<ORVRatingCategoryCell>();
    registerWidget<ORVRatingNumberView>();
}

} // namespace ORVOrderControls
