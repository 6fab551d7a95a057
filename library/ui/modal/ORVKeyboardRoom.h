#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>

#include <functional>

class QLayout;
class QWidget;

/// Lifts a box that stands at the foot of a full-screen view above the keyboard while one of
/// that view's own inputs is edited: the view's layout gets the keyboard's overlap as extra room
/// at its foot, so the box stands on the keyboard and goes back down with it. Made before any
/// scroll view inside the view observes the keyboard, it lets such a scroll view see the box
/// already lifted, so that one only adds the room still missing (a box taller than the room
/// above the keyboard).
///
/// The lifted box never rides up under the status bar: while lifted, the layout keeps the
/// status bar's height clear at its top. When the box then needs more room than is left between
/// the status bar and the keyboard, `fitShortRoom` hears `true`, so the box can take a compact
/// form, and `false` once the keyboard has gone.
class ORVKeyboardRoom : public QObject {
public:
    /// `view` answers the view whose layout makes the room, or null while there is none; the
    /// room lives as long as `owner`.
    ORVKeyboardRoom(QObject* owner, std::function<QWidget*()> view,
                    std::function<void(bool shortRoom)> fitShortRoom = {});
    ~ORVKeyboardRoom() override;

private:
    bool editsInside(QWidget& view) const;
    void keyboardWillShow(const QRect& keyboardFrame);
    void keyboardWillHide();
    static void settleNestedLayouts(QLayout& layout);
    static int statusBarBottom(const QWidget& view);
    static void setMargins(QLayout& layout, const QMargins& margins);

    std::function<QWidget*()> m_view;
    std::function<void(bool)> m_fitShortRoom;
    QMargins m_originalMargins;
    bool m_lifted = false;
    bool m_shortRoom = false;
};
