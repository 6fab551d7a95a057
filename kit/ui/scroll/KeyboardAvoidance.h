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
/// the view scrolls to that one; when the keyboard goes down the insets return to what they
/// were. A form's main button can be named as the input's companion: it is then revealed
/// together with the input being edited, so it stays reachable above the keyboard (when both
/// do not fit, the input alone is revealed). The scroll view owns it.
class KeyboardAvoidance : public QObject {
    Q_OBJECT
public:
    static constexpr double kPadding = 20;

    explicit KeyboardAvoidance(ScrollView& scrollView);
    ~KeyboardAvoidance() override;

    /// Whether the insets currently make room for the keyboard.
    bool isAvoiding() const { return m_avoiding; }

    /// The view inside the scroll view revealed together with the input being edited; null
    /// for none.
    QWidget* companionView() const { return m_companion; }
    void setCompanionView(QWidget* view) { m_companion = view; }

private:
    void keyboardWillShow(const QRect& keyboardFrame, double duration);
    void keyboardWillHide(double duration);
    void firstResponderChanged(QWidget* current);
    /// The offset that shows `responder` (and the companion, when both fit) with the given
    /// insets, or the current one.
    QPointF offsetRevealing(QWidget* responder, const QMarginsF& inset) const;
    QWidget* responderInside() const;

    ScrollView& m_scrollView;
    bool m_avoiding = false;
    QMarginsF m_originalInset;
    QMarginsF m_originalIndicatorInsets;
    double m_keyboardOverlap = 0;
    QPointer<QWidget> m_companion;
};

} // namespace kit
