#pragma once

#include "kit/ui/scroll/KeyboardCompanionDock.h"

#include <QMarginsF>
#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;

namespace kit {

class ScrollView;

/// Keeps the text input being edited inside a scroll view visible above the keyboard. When the
/// keyboard comes up it adds the part of the scroll view the keyboard covers to the bottom
/// content inset (and the bottom indicator inset) and scrolls the first responder into the
/// rest, padded by `kPadding`, moving with the keyboard; focus moving to another input inside
/// the view scrolls to that one (with its companion, where one is set), and so does a change of
/// the view's size while the keyboard is up (a form's header folding away as editing begins gives
/// it more room); when the keyboard goes down the insets return to what they were. The scroll
/// view owns it.
class KeyboardAvoidance : public QObject {
    Q_OBJECT
public:
    static constexpr double kPadding = 20;

    explicit KeyboardAvoidance(ScrollView& scrollView);
    ~KeyboardAvoidance() override;

    /// Whether the insets currently make room for the keyboard.
    bool isAvoiding() const { return m_avoiding; }

    /// A view inside the scroll view (a form's submit button, say) kept in reach with the input
    /// being edited: revealed together with it wherever both fit above the keyboard; where they
    /// do not (a field at the top of a long form on a small phone), the companion stands on the
    /// keyboard over the content (`KeyboardCompanionDock`) and the input is revealed above it,
    /// until the keyboard goes or both fit again. Null for none; a companion hidden or outside
    /// the scroll view is left out.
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
    /// Where the keyboard's room puts things for an input: the insets, the part of the content
    /// to show with its padding, and whether the companion stands on the keyboard.
    struct Placement {
        QMarginsF inset;
        QRectF shown;
        double padding = kPadding;
        bool companionDocked = false;
    };

    void keyboardWillShow(const QRect& keyboardFrame, double duration);
    void keyboardWillHide(double duration);
    void firstResponderChanged(QWidget* current);
    /// The placement for `responder` (none: the keyboard's room alone).
    Placement placementFor(QWidget* responder) const;
    /// The offset that shows what `placement` shows with its insets.
    QPointF offsetFor(const Placement& placement) const;
    /// Stands the companion on the keyboard, or puts it back in its place, as `placement` says.
    void placeCompanion(const Placement& placement);
    void setIndicatorInsetsFor(const Placement& placement);
    /// The companion's place in the content (its placeholder while it stands on the keyboard),
    /// when it takes part.
    QWidget* companionPlace() const;
    QWidget* responderInside() const;

    ScrollView& m_scrollView;
    bool m_avoiding = false;
    QMarginsF m_originalInset;
    QMarginsF m_originalIndicatorInsets;
    /// The insets last asked for while avoiding.
    QMarginsF m_insetTarget;
    double m_keyboardOverlap = 0;
    bool m_revealAfterResize = false;
    QPointer<QWidget> m_companion;
    KeyboardCompanionDock m_dock;
};

} // namespace kit
