#pragma once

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
/// the view scrolls to that one (with its companion, where one is set and both fit), and so does
/// a change of the view's size while the keyboard is up (a form's header folding away as editing
/// begins gives it more room); when the keyboard goes down the insets return to what they were.
/// The scroll view owns it.
class KeyboardAvoidance : public QObject {
    Q_OBJECT
public:
    static constexpr double kPadding = 20;

    explicit KeyboardAvoidance(ScrollView& scrollView);
    ~KeyboardAvoidance() override;

    /// Whether the insets currently make room for the keyboard.
    bool isAvoiding() const { return m_avoiding; }

    /// A view inside the scroll view (a form's submit button, say) revealed together with the
    /// input being edited wherever both fit above the keyboard; where they do not, the input
    /// alone is. Null for none; a companion hidden or outside the scroll view is left out.
    QWidget* companion() const { return m_companion; }
    void setCompanion(QWidget* view) { m_companion = view; }
    /// Scrolls, animated, to the input being edited (with its companion) again, as when the
    /// rows around it have changed; nothing while the keyboard is down.
    void revealResponder();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keyboardWillShow(const QRect& keyboardFrame, double duration);
    void keyboardWillHide(double duration);
    void firstResponderChanged(QWidget* current);
    /// The offset that shows `responder` with the given insets, or the current one.
    QPointF offsetRevealing(QWidget* responder, const QMarginsF& inset) const;
    QWidget* responderInside() const;

    ScrollView& m_scrollView;
    bool m_avoiding = false;
    QMarginsF m_originalInset;
    QMarginsF m_originalIndicatorInsets;
    double m_keyboardOverlap = 0;
    bool m_revealAfterResize = false;
    QPointer<QWidget> m_companion;
};

} // namespace kit
