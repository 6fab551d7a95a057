#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace kit {

class ScrollView;

/// Stands a scroll view's keyboard companion (a form's submit button) on the keyboard, over the
/// content, for as long as its place is out of the room above the keyboard. The companion moves
/// out of the content onto the scroll view itself and rides the keyboard's top as the keyboard
/// slides and as the scroll view moves or changes size; while the keyboard is still rising it
/// waits below the input being typed in rather than pass over it. A placeholder of its size keeps
/// its room where it was (in its layout, where a layout places it) until it goes back there. The
/// strip it stands in, from its top down to the keyboard and across the scroll view, belongs to
/// the keyboard meanwhile: the scroll view shows none of its content there (a mask keeping only
/// the pixels the companion covers wholly), so nothing of the content is seen between the
/// companion and the keyboard, beside it or behind its rounded corners.
class KeyboardCompanionDock : public QObject {
    Q_OBJECT
public:
    explicit KeyboardCompanionDock(ScrollView& scrollView);
    /// Puts the companion back in its place.
    ~KeyboardCompanionDock() override;

    /// The room between the companion and the keyboard it stands on.
    static constexpr int kGap = 8;

    bool isDocked() const { return m_docked != nullptr; }
    /// What keeps the docked companion's place in the content; null while none is docked.
    QWidget* placeholder() const { return m_placeholder; }
    /// Stands `companion` on the keyboard (moving a companion docked before back first).
    void dock(QWidget& companion);
    /// Puts the docked companion back in its place; nothing when none is docked.
    void undock();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Puts the docked companion on the keyboard's top where the keyboard is now.
    void place();

    ScrollView& m_scrollView;
    QPointer<QWidget> m_docked;
    QPointer<QWidget> m_placeholder;
    QPointer<QWidget> m_keyboard;
    /// The scroll view's mask keeps the strip the companion stands in clear of the content.
    bool m_clipping = false;
};

} // namespace kit
