/*
 * Registers the address screens' widget classes with the layout loader so that layouts can create
 * them by class name.
 */
#include "addresses/ORVAddressControls.h"

#include "addresses/ORVFavoriteMenuTableViewCell.h"
#include "addresses/ORVMapButton.h"

#include "kit/ui/layout/LayoutLoader.h"

namespace {

// Registers T under its meta-object class name, with a factory that constructs T with the given
// parent.
template <class T> void registerWidget() {
    kit::LayoutLoader::registerWidgetClass(QString::fromLatin1(T::staticMetaObject.className()),
                                           [](QWidget* parent) -> QWidget* { return new T(parent); });
}

} // namespace

namespace ORVAddressControls {

void registerLayoutClasses() {
    registerWidget<ORVFavoriteMenuTableViewCell>();
    registerWidget<ORVMapButton>();
}

} // namespace ORVAddressControls
