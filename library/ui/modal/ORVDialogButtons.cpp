/*
 * Button helpers shared by the dialogs: titling or removing a button, routing its touch-up-inside
 * to a callback, and switching a button column between stacked and side by side.
 */
#include "ui/modal/ORVDialogButtons.h"

#include "ui/extensions/UIView_OrvantaLibrary.h"

#include "kit/ui/controls/Button.h"

#include <QBoxLayout>

namespace ORVDialogButtons {

bool setTitleOrRemove(kit::Button* button, const QString& title) {
    if (!button) {
        return false;
    }
    if (title.isNull()) {
        UIView_OrvantaLibrary::removeFromSuperview(button);
        return false;
    }
    button->setTitle(title, kit::Control::Normal);
    return true;
}

void onTouch(kit::Button* button, QObject* context, std::function<void(QObject* sender)> touched) {
    if (!button) {
        return;
    }
    QObject::connect(button, &kit::Control::touchUpInside, context,
                     [button = QPointer<kit::Button>(button), touched](QPointF) { touched(button.data()); });
}

void standSideBySide(QBoxLayout& column, bool sideBySide) {
    // RightToLeft puts the first item (confirm) on the right; stretch 1 on every item makes them
    // equally wide, stretch 0 restores their natural sizes in the column.
    column.setDirection(sideBySide ? QBoxLayout::RightToLeft : QBoxLayout::TopToBottom);
    for (int index = 0; index < column.count(); ++index) {
        column.setStretch(index, sideBySide ? 1 : 0);
    }
}

} // namespace ORVDialogButtons
