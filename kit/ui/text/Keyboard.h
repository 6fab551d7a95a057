#pragma once

#include "kit/ui/text/TextInputTraits.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class QWidget;

namespace kit {

class KeyboardPanel;

/// The phone's keyboard, simulated: there is no soft keyboard here, so when a text input
/// becomes first responder the keyboard slides a drawn keyboard panel up over the bottom
/// `kHeight` points of the input's window (its keyboard layer), posting the will-show
/// notification before and the did-show notification after. Focus moving from one input to
/// another keeps it up (the keys follow the new input's keyboard type); when the last input
/// gives up the first responder it slides down between will-hide and did-hide.
///
/// Each notification's user info holds the keyboard's frame before and after the move (window
/// coordinates, a `QRect`), the animation's duration in seconds and its curve (an
/// `AnimationCurve` as an int).
class Keyboard : public QObject {
    Q_OBJECT
public:
    static inline const QString WillShowNotification = QStringLiteral("KeyboardWillShowNotification");
    static inline const QString DidShowNotification = QStringLiteral("KeyboardDidShowNotification");
    static inline const QString WillHideNotification = QStringLiteral("KeyboardWillHideNotification");
    static inline const QString DidHideNotification = QStringLiteral("KeyboardDidHideNotification");
    static inline const QString FrameBeginUserInfoKey = QStringLiteral("KeyboardFrameBeginUserInfoKey");
    static inline const QString FrameEndUserInfoKey = QStringLiteral("KeyboardFrameEndUserInfoKey");
    static inline const QString AnimationDurationUserInfoKey =
        QStringLiteral("KeyboardAnimationDurationUserInfoKey");
    static inline const QString AnimationCurveUserInfoKey =
        QStringLiteral("KeyboardAnimationCurveUserInfoKey");

    static constexpr int kHeight = 216;
    static constexpr double kAnimationDuration = 0.25;

    Keyboard();
    ~Keyboard() override;

    static Keyboard& sharedKeyboard();

    /// Up or on its way up.
    bool isVisible() const { return m_visible; }
    /// Where the keyboard is (or is going) while visible, in its window's coordinates; empty
    /// otherwise.
    QRect frame() const;
    /// The drawn panel, while there is one.
    KeyboardPanel* panel() const;

    /// Called by `FirstResponder` after the first responder changed.
    void firstResponderDidChange(QWidget* previous, QWidget* current);

private:
    void show(QWidget* window, const TextInputTraits& traits);
    void hide();
    void post(const QString& name, const QRect& begin, const QRect& end);
    QRect shownFrame() const;
    QRect hiddenFrame() const;

    QPointer<QWidget> m_window;
    QPointer<KeyboardPanel> m_panel;
    bool m_visible = false;
    quint64 m_move = 0;
};

} // namespace kit
