#include "kit/ui/scroll/KeyboardAvoidance.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/Scheduler.h"
#include "kit/ui/animation/AnimationOptions.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/scroll/ScrollView.h"
#include "kit/ui/scroll/ScrollViewAnimations.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/table/TableViewCell.h"
#include "kit/ui/text/FirstResponder.h"
#include "kit/ui/text/Keyboard.h"
#include "kit/ui/text/ShowForEditingEvent.h"
#include "kit/ui/text/TextInput.h"

#include <QEvent>
#include <algorithm>

namespace kit {

namespace {

AnimationOptions keyboardTiming(double duration) {
    AnimationOptions options;
    options.duration = duration;
    options.curve = AnimationCurve::EaseInOut;
    return options;
}

/// Where `view` comes to rest in `scrollView`'s content: inside a table's cell, it keeps its place
/// in the cell and the cell goes to its row's place, which an update may still be moving it to.
QRectF restingContentRect(const ScrollView& scrollView, const QWidget* view) {
    const QRectF now = scrollView.contentRectOf(view);
    const auto* table = qobject_cast<const TableView*>(&scrollView);
    if (!table) {
        return now;
    }
    for (const QWidget* around = view; around && around != table->contentView();
         around = around->parentWidget()) {
        if (const auto* cell = qobject_cast<const TableViewCell*>(around)) {
            const std::optional<IndexPath> row = table->indexPathForCell(cell);
            return row ? now.translated(QPointF(table->rectForRow(*row).topLeft()) -
                                        table->contentRectOf(cell).topLeft())
                       : now;
        }
    }
    return now;
}

} // namespace

KeyboardAvoidance::KeyboardAvoidance(ScrollView& scrollView)
    : QObject(&scrollView), m_scrollView(scrollView), m_dock(scrollView) {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(this, Keyboard::WillShowNotification, [this](const Notification& notification) {
        keyboardWillShow(notification.userInfo.value(Keyboard::FrameEndUserInfoKey).toRect(),
                         notification.userInfo.value(Keyboard::AnimationDurationUserInfoKey).toDouble());
    });
    center.addObserver(this, Keyboard::WillHideNotification, [this](const Notification& notification) {
        keyboardWillHide(notification.userInfo.value(Keyboard::AnimationDurationUserInfoKey).toDouble());
    });
    connect(&FirstResponder::shared(), &FirstResponder::firstResponderChanged, this,
            [this](QWidget*, QWidget* current) {
                watchTyping(current);
                firstResponderChanged(current);
            });
    connect(&scrollView, &ScrollView::contentOffsetChanged, this, &KeyboardAvoidance::followCompanion);
    scrollView.installEventFilter(this);
}

KeyboardAvoidance::~KeyboardAvoidance() {
    NotificationCenter::defaultCenter().removeObserver(this);
}

QWidget* KeyboardAvoidance::responderInside() const {
    QWidget* responder = FirstResponder::shared().currentWidget();
    return responder && m_scrollView.isAncestorOf(responder) ? responder : nullptr;
}

void KeyboardAvoidance::setCompanion(QWidget* view) {
    if (view != m_companion) {
        m_dock.undock();
    }
    m_companion = view;
    followCompanion();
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
        m_originalBottomInset = m_scrollView.restingContentInset().bottom();
        m_originalIndicatorBottomInset = m_scrollView.scrollIndicatorInsets().bottom();
        m_bottomInsetTarget = m_originalBottomInset;
        m_avoiding = true;
    }
    QWidget* responder = responderInside();
    const Placement placement = placementFor(responder);
    makeRoom(placement.companionDocked);
    std::vector<AnimatedChange> changes{
        ScrollViewAnimations::bottomInset(&m_scrollView, m_bottomInsetTarget)};
    if (responder) {
        const QPointF target = offsetFor(placement);
        if (target != m_scrollView.restingContentOffset()) {
            changes.push_back(ScrollViewAnimations::contentOffset(&m_scrollView, target));
        }
    }
    Animator::shared().animate(keyboardTiming(duration), std::move(changes));
    followCompanion();
}

void KeyboardAvoidance::keyboardWillHide(double duration) {
    if (!m_avoiding) {
        return;
    }
    m_avoiding = false;
    m_keyboardOverlap = 0;
    m_dock.undock();
    QMarginsF indicators = m_scrollView.scrollIndicatorInsets();
    indicators.setBottom(m_originalIndicatorBottomInset);
    m_scrollView.setScrollIndicatorInsets(indicators);
    std::vector<AnimatedChange> changes{
        ScrollViewAnimations::bottomInset(&m_scrollView, m_originalBottomInset)};
    // Without the keyboard's room the offset may lie past the end: bring it back with the inset.
    // A reveal made for the keyboard may still be on its way there: it stops where it is, within
    // the end (a keyboard that goes at once leaves no offset that only its room allowed).
    const double maximum =
        std::max(-m_scrollView.restingContentInset().top(),
                 m_scrollView.contentSize().height() + m_originalBottomInset - m_scrollView.height());
    changes.push_back(ScrollViewAnimations::contentOffset(
        &m_scrollView,
        QPointF(m_scrollView.contentOffset().x(), std::min(m_scrollView.contentOffset().y(), maximum))));
    Animator::shared().animate(keyboardTiming(duration), std::move(changes));
}

void KeyboardAvoidance::watchTyping(QWidget* current) {
    if (m_typedInto) {
        m_typedInto->removeEventFilter(this);
    }
    m_typedInto = current && m_scrollView.isAncestorOf(current) ? current : nullptr;
    if (m_typedInto) {
        m_typedInto->installEventFilter(this);
    }
}

void KeyboardAvoidance::keepTypedInputInSight() {
    QWidget* responder = responderInside();
    if (!m_avoiding || !responder) {
        return;
    }
    // Where the content comes to rest, above the keyboard and the companion standing on it.
    const QRectF field = restingContentRect(m_scrollView, responder);
    const double offset = m_scrollView.restingContentOffset().y();
    const double top = offset + m_scrollView.restingContentInset().top();
    const double bottom = offset + m_scrollView.height() - m_bottomInsetTarget;
    // Half a point either way: offsets are fractional, places whole.
    if (field.top() < top - 0.5 || field.bottom() > bottom + 0.5) {
        revealResponder();
    }
}

bool KeyboardAvoidance::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_typedInto &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod)) {
        // Typing into an input the passenger scrolled out of sight (under the keyboard or the
        // companion standing on it, or above the room) brings it back, as when it began editing.
        keepTypedInputInSight();
        return false;
    }
    if (event->type() == ShowForEditingEvent::eventType() && watched == &m_scrollView) {
        // The input that edits, asked to edit again (a form's message names it) after the
        // passenger scrolled it out of sight.
        QWidget& input = static_cast<ShowForEditingEvent*>(event)->input();
        if (m_avoiding && responderInside() == &input) {
            revealResponder();
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    if (watched == &m_scrollView && event->type() == QEvent::Resize) {
        // The view grows or shrinks with the keyboard up, as a form whose header folds away when
        // editing begins: a reveal made for the room it had may leave the companion out.
        revealSoon();
    }
    return QObject::eventFilter(watched, event);
}

void KeyboardAvoidance::revealSoon() {
    if (!m_avoiding || m_revealScheduled) {
        return;
    }
    m_revealScheduled = true;
    Scheduler::shared().after(0, this, [this] {
        m_revealScheduled = false;
        revealResponder();
    });
}

void KeyboardAvoidance::revealResponder() {
    firstResponderChanged(responderInside());
}

void KeyboardAvoidance::firstResponderChanged(QWidget* current) {
    if (!m_avoiding || !current || !m_scrollView.isAncestorOf(current)) {
        return;
    }
    // The inset may still be on its way to the keyboard's room: reveal for where it ends.
    const Placement placement = placementFor(current);
    const QPointF target = offsetFor(placement);
    if (makeRoom(placement.companionDocked)) {
        // The companion comes to stand on the keyboard or goes back: the room at the foot and
        // the offset glide together, so the offset never lies past the end on its way.
        Animator::shared().animate(keyboardTiming(ScrollView::kAnimationDuration),
                                   {ScrollViewAnimations::bottomInset(&m_scrollView, m_bottomInsetTarget),
                                    ScrollViewAnimations::contentOffset(&m_scrollView, target)});
    } else if (target != m_scrollView.restingContentOffset()) {
        m_scrollView.setContentOffset(target, true);
    }
    followCompanion();
}

QWidget* KeyboardAvoidance::companionPlace() const {
    if (QWidget* placeholder = m_dock.placeholder()) {
        return placeholder;
    }
    return m_companion && m_scrollView.isAncestorOf(m_companion) && m_companion->isVisibleTo(&m_scrollView)
               ? m_companion.data()
               : nullptr;
}

double KeyboardAvoidance::bottomInsetFor(bool companionDocked) const {
    const double standing =
        companionDocked && m_companion ? m_companion->height() + KeyboardCompanionDock::kGap : 0;
    return m_originalBottomInset + m_keyboardOverlap + standing;
}

double KeyboardAvoidance::roomHeight(double bottomInset) const {
    return m_scrollView.height() - m_scrollView.restingContentInset().top() - bottomInset;
}

KeyboardAvoidance::Placement KeyboardAvoidance::placementFor(QWidget* responder) const {
    Placement placement;
    if (!responder) {
        return placement;
    }
    // Where they come to rest: rows still gliding into place (a form growing as editing begins)
    // would otherwise be revealed where they leave from.
    const QRectF field = restingContentRect(m_scrollView, responder);
    placement.shown = field;
    QWidget* companion = companionPlace();
    if (!companion) {
        return placement;
    }
    // Both, padded at least by the room the companion keeps from the keyboard when it stands
    // on it, so that it is in its place wherever they come to rest.
    const double room = roomHeight(bottomInsetFor(false));
    const QRectF both = field.united(restingContentRect(m_scrollView, companion));
    if (both.height() + 2 * KeyboardCompanionDock::kGap <= room) {
        placement.shown = both;
        placement.padding = std::min(kPadding, (room - both.height()) / 2);
        return placement;
    }
    // Too far apart for both: the companion stands on the keyboard and the field shows at the
    // top of the room above it, with the input that follows it (the one the passenger reaches
    // next) between them where that fits.
    const double above = roomHeight(bottomInsetFor(true));
    QRectF first = field;
    if (const std::optional<QRectF> next = inputAfter(responder, field)) {
        if (field.united(*next).height() <= above) {
            first = field.united(*next);
        }
    }
    placement.companionDocked = true;
    placement.padding = std::clamp((above - first.height()) / 2, 0.0, kPadding);
    placement.shown.setHeight(std::max(field.height(), above - 2 * placement.padding));
    return placement;
}

std::optional<QRectF> KeyboardAvoidance::inputAfter(const QWidget* responder, const QRectF& field) const {
    std::optional<QRectF> next;
    for (QWidget* widget : m_scrollView.contentView()->findChildren<QWidget*>()) {
        if (widget == responder || !dynamic_cast<TextInput*>(widget) || !widget->isEnabled() ||
            !widget->isVisibleTo(&m_scrollView)) {
            continue;
        }
        const QRectF rect = restingContentRect(m_scrollView, widget);
        if (rect.top() >= field.top() + field.height() - 0.5 && (!next || rect.top() < next->top())) {
            next = rect;
        }
    }
    return next;
}

QPointF KeyboardAvoidance::offsetFor(const Placement& placement) const {
    QMarginsF inset = m_scrollView.restingContentInset();
    inset.setBottom(bottomInsetFor(placement.companionDocked));
    return m_scrollView.contentOffsetRevealing(
        placement.shown.adjusted(0, -placement.padding, 0, placement.padding), inset);
}

bool KeyboardAvoidance::companionPlaceInRoom() const {
    // Where the content comes to rest: a reveal or a scroll on its way decides at once.
    const QRectF place = restingContentRect(m_scrollView, companionPlace());
    const double offset = m_scrollView.restingContentOffset().y();
    const double top = offset + m_scrollView.restingContentInset().top();
    const double bottom = offset + m_scrollView.height() - bottomInsetFor(false);
    // Half a point either way: offsets are fractional, places whole.
    return place.top() >= top - 0.5 &&
           place.top() + place.height() + KeyboardCompanionDock::kGap <= bottom + 0.5;
}

void KeyboardAvoidance::followCompanion() {
    if (!m_avoiding || !m_companion || !companionPlace()) {
        return;
    }
    // With nothing of the view being edited (an alert's field), the companion keeps its place.
    const bool docked = responderInside() && !companionPlaceInRoom();
    if (docked != m_dock.isDocked()) {
        if (docked) {
            m_dock.dock(*m_companion);
        } else {
            m_dock.undock();
        }
    }
    if (makeRoom(docked)) {
        Animator::shared().animate(keyboardTiming(ScrollView::kAnimationDuration),
                                   {ScrollViewAnimations::bottomInset(&m_scrollView, m_bottomInsetTarget)});
    }
}

bool KeyboardAvoidance::makeRoom(bool companionDocked) {
    const double bottom = bottomInsetFor(companionDocked);
    if (bottom == m_bottomInsetTarget) {
        return false;
    }
    m_bottomInsetTarget = bottom;
    QMarginsF indicators = m_scrollView.scrollIndicatorInsets();
    indicators.setBottom(m_originalIndicatorBottomInset + bottom - m_originalBottomInset);
    m_scrollView.setScrollIndicatorInsets(indicators);
    return true;
}

} // namespace kit
