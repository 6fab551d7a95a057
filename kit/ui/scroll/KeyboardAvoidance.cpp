#include "kit/ui/scroll/KeyboardAvoidance.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/animation/AnimationOptions.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/scroll/ScrollView.h"
#include "kit/ui/scroll/ScrollViewAnimations.h"
#include "kit/ui/text/FirstResponder.h"
#include "kit/ui/text/Keyboard.h"

#include <algorithm>

namespace kit {

namespace {

AnimationOptions keyboardTiming(double duration) {
    AnimationOptions options;
    options.duration = duration;
    options.curve = AnimationCurve::EaseInOut;
    return options;
}

} // namespace

KeyboardAvoidance::KeyboardAvoidance(ScrollView& scrollView)
    : QObject(&scrollView), m_scrollView(scrollView) {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(this, Keyboard::WillShowNotification, [this](const Notification& notification) {
        keyboardWillShow(notification.userInfo.value(Keyboard::FrameEndUserInfoKey).toRect(),
                         notification.userInfo.value(Keyboard::AnimationDurationUserInfoKey).toDouble());
    });
    center.addObserver(this, Keyboard::WillHideNotification, [this](const Notification& notification) {
        keyboardWillHide(notification.userInfo.value(Keyboard::AnimationDurationUserInfoKey).toDouble());
    });
    connect(&FirstResponder::shared(), &FirstResponder::firstResponderChanged, this,
            [this](QWidget*, QWidget* current) { firstResponderChanged(current); });
}

KeyboardAvoidance::~KeyboardAvoidance() {
    NotificationCenter::defaultCenter().removeObserver(this);
}

QWidget* KeyboardAvoidance::responderInside() const {
    QWidget* responder = FirstResponder::shared().currentWidget();
    return responder && m_scrollView.isAncestorOf(responder) ? responder : nullptr;
}

void KeyboardAvoidance::keyboardWillShow(const QRect& keyboardFrame, double duration) {
    QWidget* window = m_scrollView.window();
    if (!window || !m_scrollView.isVisible()) {
        return;
    }
    const QRect viewFrame(m_scrollView.mapTo(window, QPoint(0, 0)), m_scrollView.size());
    m_keyboardOverlap = std::max(0, viewFrame.bottom() + 1 - keyboardFrame.top());
    if (m_keyboardOverlap <= 0 && !m_avoiding) {
        return;
    }
    if (!m_avoiding) {
        m_originalInset = m_scrollView.contentInset();
        m_originalIndicatorInsets = m_scrollView.scrollIndicatorInsets();
        m_avoiding = true;
    }
    QMarginsF inset = m_originalInset;
    inset.setBottom(m_originalInset.bottom() + m_keyboardOverlap);
    QMarginsF indicators = m_originalIndicatorInsets;
    indicators.setBottom(m_originalIndicatorInsets.bottom() + m_keyboardOverlap);
    m_scrollView.setScrollIndicatorInsets(indicators);

    std::vector<AnimatedChange> changes{ScrollViewAnimations::contentInset(&m_scrollView, inset)};
    if (QWidget* responder = responderInside()) {
        const QPointF target = offsetRevealing(responder, inset);
        if (target != m_scrollView.contentOffset()) {
            changes.push_back(ScrollViewAnimations::contentOffset(&m_scrollView, target));
        }
    }
    Animator::shared().animate(keyboardTiming(duration), std::move(changes));
}

void KeyboardAvoidance::keyboardWillHide(double duration) {
    if (!m_avoiding) {
        return;
    }
    m_avoiding = false;
    m_keyboardOverlap = 0;
    m_scrollView.setScrollIndicatorInsets(m_originalIndicatorInsets);
    std::vector<AnimatedChange> changes{ScrollViewAnimations::contentInset(&m_scrollView, m_originalInset)};
    // Without the keyboard's room the offset may lie past the end: bring it back with the inset.
    // A reveal made for the keyboard may still be on its way there: it stops where it is, within
    // the end (a keyboard that goes at once leaves no offset that only its room allowed).
    const double maximum =
        std::max(-m_originalInset.top(),
                 m_scrollView.contentSize().height() + m_originalInset.bottom() - m_scrollView.height());
    changes.push_back(ScrollViewAnimations::contentOffset(
        &m_scrollView,
        QPointF(m_scrollView.contentOffset().x(), std::min(m_scrollView.contentOffset().y(), maximum))));
    Animator::shared().animate(keyboardTiming(duration), std::move(changes));
}

void KeyboardAvoidance::firstResponderChanged(QWidget* current) {
    if (!m_avoiding || !current || !m_scrollView.isAncestorOf(current)) {
        return;
    }
    // The inset may still be on its way to the keyboard's room: reveal for where it ends.
    QMarginsF inset = m_originalInset;
    inset.setBottom(m_originalInset.bottom() + m_keyboardOverlap);
    const QPointF target = offsetRevealing(current, inset);
    if (target != m_scrollView.contentOffset()) {
        m_scrollView.setContentOffset(target, true);
    }
}

QPointF KeyboardAvoidance::offsetRevealing(QWidget* responder, const QMarginsF& inset) const {
    const QRectF field = m_scrollView.contentRectOf(responder);
    QRectF revealed = field.adjusted(0, -kPadding, 0, kPadding);
    if (m_companion && m_companion->isVisible() && m_scrollView.isAncestorOf(m_companion)) {
        // The input and the companion together, padded as far as the room above the keyboard
        // allows; the input alone when they do not fit.
        const QRectF both = field.united(m_scrollView.contentRectOf(m_companion));
        const double room = m_scrollView.height() - inset.top() - inset.bottom();
        if (both.height() <= room) {
            const double padding = std::min(kPadding, (room - both.height()) / 2);
            revealed = both.adjusted(0, -padding, 0, padding);
        }
    }
    return m_scrollView.contentOffsetRevealing(revealed, inset);
}

} // namespace kit
