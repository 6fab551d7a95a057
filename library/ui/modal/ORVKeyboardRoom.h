#pragma once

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
class ORVKeyboardRoom : public QObject {
public:
    /// `view` answers the view whose layout makes the room, or null while there is none; the
    /// room lives as long as `owner`.
    ORVKeyboardRoom(QObject* owner, std::function<QWidget*()> view);
    ~ORVKeyboardRoom() override;

private:
    bool editsInside(QWidget& view) const;
    void keyboardWillShow(const QRect& keyboardFrame);
    void keyboardWillHide();
    static void setBottom(QLayout& layout, int bottom);

    std::function<QWidget*()> m_view;
    int m_originalBottom = 0;
    bool m_lifted = false;
};
