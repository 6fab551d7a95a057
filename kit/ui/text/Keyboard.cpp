/*
 * Tracks whether the simulated keyboard is up, and in which window. It slides one lazily created
 * panel between two frames: the hidden frame just below the window's bottom edge and the shown
 * frame over the window's bottom kHeight pixels. Will and did notifications are posted around each
 * slide. firstResponderDidChange drives show and hide. Every slide increments m_move, and an
 * animation's completion posts its did-notification only if no later slide has started since.
 */
#include "kit/ui/text/Keyboard.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/ui/Window.h"
#include "kit/ui/animation/AnimatedChange.h"
#include "kit/ui/animation/AnimationOptions.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/text/KeyboardPanel.h"
#include "kit/ui/text/TextInput.h"

namespace kit {

Keyboard::Keyboard() = default;

Keyboard::~Keyboard() {
    // Once the panel is parented to a window, that window may delete it first; the QPointer is
    // then null, and deleting null does nothing.
    delete m_panel.data();
}

Keyboard& Keyboard::sharedKeyboard() {
    return kit::shared<Keyboard>();
}

KeyboardPanel* Keyboard::panel() const {
    return m_panel;
}

QRect Keyboard::frame() const {
    return m_visible ? shownFrame() : QRect();
}

QRect Keyboard::shownFrame() const {
    if (!m_window) {
        return {};
    }
    // For a 375 by 667 window the shown frame is (0, 451, 375, 216), and the hidden frame moves it
    // down 216 to y 667, just below the window.
    return QRect(0, m_window->height() - kHeight, m_window->width(), kHeight);
}

QRect Keyboard::hiddenFrame() const {
    return shownFrame().translated(0, kHeight);
}

void Keyboard::firstResponderDidChange(QWidget* previous, QWidget* current) {
    (void)previous;
    auto* input = dynamic_cast<TextInput*>(current);
    if (input && current->window()) {
        show(current->window(), input->inputTraits());
    } else {
        hide();
    }
}

void Keyboard::show(QWidget* window, const TextInputTraits& traits) {
    if (!m_window) {
        // A keyboard whose window was destroyed cannot still be up there, so it is treated as
        // hidden and shown afresh.
        m_visible = false;
    }
    // Focus moving between inputs in the same window only redraws the keys; no notification is
    // posted and nothing slides.
    if (m_visible && window == m_window) {
        if (m_panel) {
            m_panel->setTraits(traits);
        }
        return;
    }
    if (m_visible) {
        hide();
    }
    m_window = window;
    m_visible = true;
    if (!m_panel) {
        m_panel = new KeyboardPanel;
    }
    m_panel->setTraits(traits);
    if (auto* kitWindow = qobject_cast<Window*>(window)) {
        kitWindow->addToLayer(m_panel, Window::Layer::Keyboard, Window::Placement::KeepGeometry);
    } else {
        m_panel->setParent(window);
        m_panel->show();
        m_panel->raise();
    }
    const QRect begin = hiddenFrame();
    const QRect end = shownFrame();
    // A panel still sliding down from an earlier hide stays where it is, so the slide up starts
    // from there instead of jumping to the bottom.
    if (!Animator::shared().isAnimating(m_panel)) {
        m_panel->setGeometry(begin);
    }
    post(WillShowNotification, begin, end);
    const quint64 move = ++m_move;
    QPointer<Keyboard> self(this);
    AnimationOptions options;
    options.duration = kAnimationDuration;
    options.curve = AnimationCurve::EaseInOut;
    Animator::shared().animate(options, {AnimatedChange::frame(m_panel, end)},
                               [self, move, begin, end](bool) {
                                   // The move number check drops this did-show when a hide or
                                   // another show began before the animation finished.
                                   if (self && self->m_move == move) {
                                       self->post(DidShowNotification, begin, end);
                                   }
                               });
}

void Keyboard::hide() {
    if (!m_visible) {
        return;
    }
    m_visible = false;
    const QRect begin = shownFrame();
    const QRect end = hiddenFrame();
    post(WillHideNotification, begin, end);
    const quint64 move = ++m_move;
    QPointer<Keyboard> self(this);
    QPointer<KeyboardPanel> panel = m_panel;
    AnimationOptions options;
    options.duration = kAnimationDuration;
    options.curve = AnimationCurve::EaseInOut;
    auto finished = [self, move, panel, begin, end](bool) {
        if (!self || self->m_move != move) {
            return;
        }
        if (panel) {
            panel->hide();
        }
        self->post(DidHideNotification, begin, end);
    };
    // With no panel there is nothing to animate, so the did-hide is posted at once, still guarded
    // by the move number.
    if (!panel) {
        finished(true);
        return;
    }
    Animator::shared().animate(options, {AnimatedChange::frame(panel, end)}, finished);
}

void Keyboard::post(const QString& name, const QRect& begin, const QRect& end) {
    const QVariantMap userInfo{{FrameBeginUserInfoKey, begin},
                               {FrameEndUserInfoKey, end},
                               {AnimationDurationUserInfoKey, kAnimationDuration},
                               {AnimationCurveUserInfoKey, static_cast<int>(AnimationCurve::EaseInOut)}};
    NotificationCenter::defaultCenter().postNotification(name, QVariant(), userInfo);
}

} // namespace kit
