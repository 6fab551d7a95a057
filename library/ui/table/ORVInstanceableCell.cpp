/*
 * Loads a named layout and returns its root view only when that view is a table cell.
 */
#include "ui/table/ORVInstanceableCell.h"

#include "kit/ui/layout/LayoutLoader.h"
#include "kit/ui/layout/LoadedLayout.h"

QWidget* ORVInstanceableCell::loadFromNib(const QString& layoutName) {
    kit::LoadedLayout layout = kit::LayoutLoader::load(layoutName);
    std::unique_ptr<QWidget> view = layout.takeView();
    // In that case the unique_ptr deletes the loaded view on return.
    if (!qobject_cast<kit::TableViewCell*>(view.get())) {
        return nullptr;
    }
    return view.release();
}
