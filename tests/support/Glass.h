#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <Qt>

class QWidget;

/// A passenger at the glass: every click, drag, wheel turn and key goes to the application's
/// window as the platform would deliver it, so the window finds the widget under the pointer and
/// keys reach whatever has the keyboard focus. Nothing here calls a widget it holds; widgets are
/// only asked where they are drawn.
namespace glass {

/// The top-level window that shows `widget`.
QWidget& windowOf(const QWidget& widget);

/// The middle of the part of `widget` that lies inside its window, in window coordinates.
QPoint whereDrawn(const QWidget& widget);

/// The part of `widget` the passenger sees, in window coordinates: its rectangle cut by the
/// window and by every view around it (a scroll view, a card), empty when it is not shown.
QRect visiblePart(const QWidget& widget);

/// The widget a press at `point` of `window` goes to (views that pass touches through on their
/// empty parts step aside, as the window routes presses past them).
QWidget* widgetAt(QWidget& window, QPoint point);

/// Clicks where `widget` is drawn (the press goes to it, to a part of it, or to a view it is part
/// of that takes its parts' touches). Fails the test and clicks nothing when the widget is
/// hidden, lies outside the window or is covered there by another widget (the keyboard, a
/// dialog).
bool click(const QWidget& widget);
/// Clicks at `point` of `window`.
void clickAt(QWidget& window, QPoint point);
/// Two clicks at `point`, a double-click.
void doubleClickAt(QWidget& window, QPoint point);

void press(QWidget& window, QPoint point);
void moveTo(QWidget& window, QPoint point);
void release(QWidget& window, QPoint point);

/// Presses at `from`, moves to `to` in `steps` even steps over `seconds` of virtual time and lets
/// go there.
void drag(QWidget& window, QPoint from, QPoint to, double seconds = 0.5, int steps = 10);

/// Turns the mouse wheel at `point` by `notches` (positive: away from the passenger, up).
void wheel(QWidget& window, QPoint point, int notches);

/// Types `text` one key at a time into whatever has the keyboard focus in `window`.
void type(QWidget& window, const QString& text);
/// Presses and releases one key (Return, Backspace, Tab...).
void key(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

} // namespace glass
