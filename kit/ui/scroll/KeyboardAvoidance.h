#pragma once

#include "kit/ui/scroll/KeyboardCompanionDock.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <optional>

class QWidget;

namespace kit {

class ScrollView;

/// Keeps the text input being edited inside a scroll view visible above the keyboard. When the
/// keyboard comes up it adds the part of the scroll view the keyboard covers to the bottom
/// content inset (and the bottom indicator inset) and scrolls the first responder into the
/// rest, padded by `kPadding`, moving with the keyboard; focus moving to another input inside
/// the view scrolls to that one (with its companion, where one is set), and so does a change of
/// the view's size while the keyboard is up (a form's header folding away as editing begins gives
/// it more room); when the keyboard goes down the bottom inset returns to what it was. It changes
/// only the bottom edge of the insets: the others stay the screen's to set, also while the
/// keyboard is up (a top inset on its way, as a header folds away, counts where it ends). The
/// passenger may scroll the input out of sight (to look at or reach the rest of the form); a key
/// typed into it then brings it back, as when it began editing. The scroll view owns it.
class KeyboardAvoidance : public QObject {
    Q_OBJECT
public:
    static constexpr double kPadding = 20;

    explicit KeyboardAvoidance(ScrollView& scrollView);
    ~KeyboardAvoidance() override;

    /// Whether the insets currently make room for the keyboard.
    bool isAvoiding() const { return m_avoiding; }

    /// A view inside the scroll view (a form's submit button, say) kept in sight with the input
    /// being edited, whatever the offset: it is in its place while that place lies in the room
    /// above the keyboard, at or above where it would stand on it, and otherwise it stands on
    /// the keyboard over the content (`KeyboardCompanionDock`), also while the passenger or the
    /// screen scrolls, until the keyboard goes. Focus moving to an input reveals the input with
    /// the companion in its place wherever both fit above the keyboard; where they do not (a
    /// field at the top of a long form on a small phone), the input is revealed at the top of
    /// the room above the standing companion, with the input that follows it (the one the
    /// passenger reaches next) between them. Null for none; a companion hidden or outside the
    /// scroll view is left out.
    QWidget* companion() const { return m_companion; }
    void setCompanion(QWidget* view);
    /// Whether the companion stands on the keyboard now.
    bool isCompanionDocked() const { return m_dock.isDocked(); }
    /// Scrolls, animated, to the input being edited (with its companion) again, as when the
    /// rows around it have changed; nothing while the keyboard is down.
    void revealResponder();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// What the keyboard's room shows of an input: the part of the content, with its padding,
    /// and whether the companion stands on the keyboard for it.
    struct Placement {
        QRectF shown;
        double padding = kPadding;
        bool companionDocked = false;
    };

    void keyboardWillShow(const QRect& keyboardFrame, double duration);
    void keyboardWillHide(double duration);
    void firstResponderChanged(QWidget* current);
    /// Hears the keys that reach `current` when it lies inside the view (the one it heard before
    /// no longer).
    void watchTyping(QWidget* current);
    /// Reveals the input being typed in again (as when it began editing) when it lies out of
    /// the room above the keyboard and its companion, where the content comes to rest.
    void keepTypedInputInSight();
    /// Reveals the input being edited for the room there is now, once this turn's layout has
    /// settled (the room changes step by step as a header folds away).
    void revealSoon();
    /// The placement for `responder` (none: the keyboard's room alone).
    Placement placementFor(QWidget* responder) const;
    /// The nearest input below `field` (content coordinates) other than `responder`: the one the
    /// passenger reaches next.
    std::optional<QRectF> inputAfter(const QWidget* responder, const QRectF& field) const;
    /// The bottom inset that makes room for the keyboard, and for the companion standing on it.
    double bottomInsetFor(bool companionDocked) const;
    /// The height of the room above the keyboard with `bottomInset`.
    double roomHeight(double bottomInset) const;
    /// The offset that shows what `placement` shows with its insets.
    QPointF offsetFor(const Placement& placement) const;
    /// Stands the companion on the keyboard where its place has left the room above it, or puts
    /// it back where its place is in that room, as the content moves; the room at the foot
    /// follows.
    void followCompanion();
    /// Whether the companion's place lies in the room above the keyboard now, no lower than where
    /// it would stand on the keyboard.
    bool companionPlaceInRoom() const;
    /// Sets the bottom inset to aim at (and the indicators' bottom inset) as the companion stands
    /// on the keyboard or not; false when it already aims there. The caller animates the inset.
    bool makeRoom(bool companionDocked);
    /// The companion's place in the content (its placeholder while it stands on the keyboard),
    /// when it takes part.
    QWidget* companionPlace() const;
    QWidget* responderInside() const;

    ScrollView& m_scrollView;
    bool m_avoiding = false;
    /// The bottom insets the view had before the keyboard came.
    double m_originalBottomInset = 0;
    double m_originalIndicatorBottomInset = 0;
    /// The bottom inset last asked for while avoiding.
    double m_bottomInsetTarget = 0;
    double m_keyboardOverlap = 0;
    bool m_revealScheduled = false;
    QPointer<QWidget> m_companion;
    /// The input of the view that edits, whose keys bring it back into sight.
    QPointer<QWidget> m_typedInto;
    KeyboardCompanionDock m_dock;
};

} // namespace kit
