#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QBoxLayout;
class QObject;
namespace kit {
class Button;
}

/// What the dialogs do with their buttons.
namespace ORVDialogButtons {

/// With a title: shows it for the normal state. Without one: removes the button
/// (`UIView_OrvantaLibrary::removeFromSuperview`). True when the
/// button stays.
bool setTitleOrRemove(kit::Button* button, const QString& title);

/// Calls `touched` with the button on each touch that ends inside it.
void onTouch(kit::Button* button, QObject* context, std::function<void(QObject* sender)> touched);

/// Stands the buttons of a column (confirm above cancel) side by side in one row, equally wide,
/// the first on the right (cancel left, confirm right), or back in their column.
void standSideBySide(QBoxLayout& column, bool sideBySide);

} // namespace ORVDialogButtons
