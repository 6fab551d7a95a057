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
            [this](QWidget*, QWidget* current) { firstResponderChanged(current); });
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
    QWidget* responder = responderInside();
    const Placement placement = placementFor(responder);
    placeCompanion(placement);
    setIndicatorInsetsFor(placement);
    m_insetTarget = placement.inset;

    std::vector<AnimatedChange> changes{ScrollViewAnimations::contentInset(&m_scrollView, placement.inset)};
    if (responder) {
        const QPointF target = offsetFor(placement);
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
    m_dock.undock();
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

bool KeyboardAvoidance::eventFilter(QObject* watched, QEvent* event) {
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
    if (watched == &m_scrollView && event->type() == QEvent::Resize && m_avoiding && !m_revealAfterResize) {
        // The view grows or shrinks with the keyboard up, as a form whose header folds away when
        // editing begins: a reveal made for the room it had may leave the companion out. Once
        // this turn's layout has settled, reveal for the room it has now.
        m_revealAfterResize = true;
        Scheduler::shared().after(0, this, [this] {
            m_revealAfterResize = false;
            revealResponder();
        });
    }
    return QObject::eventFilter(watched, event);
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
    placeCompanion(placement);
    const QPointF target = offsetFor(placement);
    if (placement.inset != m_insetTarget) {
        // The companion came to stand on the keyboard or went back: the room at the foot and
        // the offset glide together, so the offset never lies past the end on its way.
        setIndicatorInsetsFor(placement);
        m_insetTarget = placement.inset;
        Animator::shared().animate(keyboardTiming(ScrollView::kAnimationDuration),
                                   {ScrollViewAnimations::contentInset(&m_scrollView, placement.inset),
                                    ScrollViewAnimations::contentOffset(&m_scrollView, target)});
    } else if (target != m_scrollView.contentOffset()) {
        m_scrollView.setContentOffset(target, true);
    }
}

QWidget* KeyboardAvoidance::companionPlace() const {
    if (QWidget* placeholder = m_dock.placeholder()) {
        return placeholder;
    }
    return m_companion && m_scrollView.isAncestorOf(m_companion) && m_companion->isVisibleTo(&m_scrollView)
               ? m_companion.data()
               : nullptr;
}

KeyboardAvoidance::Placement KeyboardAvoidance::placementFor(QWidget* responder) const {
    Placement placement;
    placement.inset = m_originalInset;
    placement.inset.setBottom(m_originalInset.bottom() + m_keyboardOverlap);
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
    const double room = m_scrollView.height() - placement.inset.top() - placement.inset.bottom();
    const QRectF both = field.united(restingContentRect(m_scrollView, companion));
    if (both.height() <= room) {
        placement.shown = both;
        placement.padding = std::min(kPadding, (room - both.height()) / 2);
        return placement;
    }
    // Too far apart for both: the companion stands on the keyboard and the field shows above it,
    // where there is room for that, at the top of the room, so what follows it (the next field)
    // shows between it and the companion rather than under the companion.
    const double standing = companion->height() + KeyboardCompanionDock::kGap;
    const double above = room - standing;
    if (field.height() <= above) {
        placement.inset.setBottom(placement.inset.bottom() + standing);
        placement.padding = std::min(kPadding, (above - field.height()) / 2);
        placement.shown.setHeight(above - 2 * placement.padding);
        placement.companionDocked = true;
    }
    return placement;
}

QPointF KeyboardAvoidance::offsetFor(const Placement& placement) const {
    return m_scrollView.contentOffsetRevealing(
        placement.shown.adjusted(0, -placement.padding, 0, placement.padding), placement.inset);
}

void KeyboardAvoidance::placeCompanion(const Placement& placement) {
    if (!placement.companionDocked || !m_companion) {
        m_dock.undock();
        return;
    }
    m_dock.dock(*m_companion);
}

void KeyboardAvoidance::setIndicatorInsetsFor(const Placement& placement) {
    QMarginsF indicators = m_originalIndicatorInsets;
    indicators.setBottom(m_originalIndicatorInsets.bottom() + placement.inset.bottom() -
                         m_originalInset.bottom());
    m_scrollView.setScrollIndicatorInsets(indicators);
}

} // namespace kit
