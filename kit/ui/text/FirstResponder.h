#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace kit {

class TextInput;

/// Which text input edits now, if any: the one first responder of the application. Moving the
/// role from one input to another ends the first one's editing (it may refuse, and then the
/// move fails) and begins the other's; the keyboard stays up. Giving the role up leaves no
/// first responder and the keyboard goes down. An input that is destroyed gives it up, and so
/// does one that leaves the screen (hidden itself or with its screen) and is not back by the
/// next scheduler turn, without being asked. One that is back (moved to a new parent, which
/// hides it for a moment) gets the keyboard focus back that Qt gave to another widget, and so
/// does one pressed with the mouse, anywhere on it (a multi-line view's viewport, a field's clear
/// button), while another widget holds the focus.
class FirstResponder : public QObject {
    Q_OBJECT
public:
    FirstResponder();
    ~FirstResponder() override;

    static FirstResponder& shared();

    /// The input that is first responder, or null.
    TextInput* current() const;
    QWidget* currentWidget() const { return m_current; }
    bool isFirstResponder(const TextInput& input) const;

    /// Makes `input` the first responder, ending the editing of the current one first.
    bool makeFirstResponder(TextInput& input);
    /// Ends `input`'s editing (asking its delegate unless `force`); true when it is no longer
    /// the first responder.
    bool resign(TextInput& input, bool force);

    /// Ends the editing of the first responder when it is `view` or lies inside it; false only
    /// when that input refused.
    static bool endEditing(QWidget* view, bool force);

    /// Gives the keyboard focus back to the first responder when it is shown without it, as when
    /// a view over it that took the focus (an alert and its buttons) has gone. While the keys are
    /// lent to a view that is shown, that view keeps them instead.
    void takeFocusBack();

    /// Lends the keys to `view`, something shown over the inputs that answers them itself (an
    /// alert), until `giveKeysBack(view)`: it has the keyboard focus meanwhile, and the first
    /// responder keeps its role without it, also when one begins editing or shows again.
    void lendKeysTo(QWidget* view);
    /// Ends the loan to `view` (a loan to another view stays): the first responder has the keys
    /// again.
    void giveKeysBack(QWidget* view);

Q_SIGNALS:
    /// The first responder changed; either may be null.
    void firstResponderChanged(QWidget* previous, QWidget* current);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setCurrent(QWidget* widget);
    void currentDestroyed();
    void resignIfGone();

    QPointer<QWidget> m_current;
    QPointer<QWidget> m_keysLentTo;
    /// The first responder and the widgets it is made of, whose presses and showing it watches.
    std::vector<QPointer<QWidget>> m_watched;
    QMetaObject::Connection m_destroyedConnection;
};

} // namespace kit
