#pragma once

#include "kit/ui/layout/LayoutLoader.h"
#include "kit/ui/layout/LoadedLayout.h"

#include <QString>

/// Loads a view of the account screens from the layout named after its class, sized to the
/// screen; null (after the layout's error) when the layout's view is not one.
namespace ORVAccountViewLoading {

template <class View, class Bind> View* load(const QString& layoutName, Bind bind) {
    kit::LoadedLayout layout = kit::LayoutLoader::load(layoutName);
    auto* view = qobject_cast<View*>(layout.view());
    if (!view) {
        if (layout.view()) {
            layout.reportError(QStringLiteral("the layout's view is not a %1").arg(layoutName));
        }
        return nullptr;
    }
    if (!bind(layout, *view)) {
        return nullptr;
    }
    layout.takeView().release();
    return view;
}

} // namespace ORVAccountViewLoading
