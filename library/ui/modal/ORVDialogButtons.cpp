#include "ui/modal/ORVDialogButtons.h"

#include "kit/ui/controls/Button.h"

#include <QLayout>

namespace ORVDialogButtons {

void removeFromSuperview(QWidget* view) {
    if (!view) {
        return;
    }
    if (QWidget* superview = view->parentWidget(); superview && superview->layout()) {
        superview->layout()->removeWidget(view);
    }
    view->hide();
    view->setParent(nullptr);
    view->deleteLater();
}

bool setTitleOrRemove(kit::Button* button, const QString& title) {
    if (!button) {
        return false;
    }
    if (title.isNull()) {
        removeFromSuperview(button);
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

} // namespace ORVDialogButtons
