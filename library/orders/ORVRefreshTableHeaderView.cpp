/*
 * Drives a pull-to-refresh header from the scroll events its owner forwards, moving through three
 * states: Normal, Pulling and Loading. Drag offsets move it between Normal and Pulling. Letting go
 * past the threshold tells the delegate and switches to Loading with a top inset. The delegate's
 * finish call clears the inset and returns to Normal. setState shows each state's status text,
 * arrow and spinner, and on Normal reads and stores the last-update line. A layout pass brings
 * back the loading look whenever the delegate reports it is still loading.
 */
#include "orders/ORVRefreshTableHeaderView.h"

#include "core/NSDate_Helper.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVTexts.h"
#include "orders/ORVRefreshTableHeaderDelegate.h"

#include "kit/foundation/Bundle.h"
#include "kit/foundation/Scheduler.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/ui/Font.h"
#include "kit/ui/animation/AnimatedChange.h"
#include "kit/ui/animation/AnimationOptions.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/ActivityIndicator.h"
#include "kit/ui/controls/Image.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/scroll/ScrollView.h"
#include "kit/ui/scroll/ScrollViewAnimations.h"

#include <QTimeZone>
#include <algorithm>

namespace {

const QColor kBackground(226, 231, 237);
// Key of the arrow's rotation animation, used to cancel a running turn.
const QByteArray kRotationKey("rotation");

using ORVTexts::text;

kit::Label* makeLabel(QWidget* parent, const QFont& font, const QColor& color) {
    auto* label = new kit::Label(parent);
    label->setFont(font);
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

kit::AnimationOptions lasting(double seconds) {
    kit::AnimationOptions options;
    options.duration = seconds;
    return options;
}

QMarginsF topInset(double top) {
    return QMarginsF(0, top, 0, 0);
}

} // namespace

ORVRefreshTableHeaderView::ORVRefreshTableHeaderView(const QRect& frame, const QString& arrowImageName,
                                                     const QColor& textColor, QWidget* parent)
    : kit::View(parent) {
    setGeometry(frame);
    setBackgroundColor(kBackground);
    m_lastUpdatedLabel = makeLabel(this, kit::Font::systemFontOfSize(12), textColor);
    m_statusLabel = makeLabel(this, kit::Font::boldSystemFontOfSize(13), textColor);
    m_arrowImage = new kit::ImageView(this);
    m_arrowImage->setContentMode(kit::ImageView::ContentMode::AspectFit);
    m_arrowImage->setImage(kit::Image::named(arrowImageName, kit::Bundle::libraryBundle()));
    m_activityView = new kit::ActivityIndicator(kit::ActivityIndicator::Style::Gray, this);
    m_activityView->setHidesWhenStopped(true);
    placeSubviews();
    // m_state already starts as Normal, so this takes the branch that snaps the arrow to 0 and
    // fills in the last-update line.
    setState(Normal);
}

ORVRefreshTableHeaderView::~ORVRefreshTableHeaderView() {
    m_delegate.reset();
}

void ORVRefreshTableHeaderView::placeSubviews() {
    const int h = height();
    // Every subview is placed from the bottom edge, so extra height only adds room above them.
    // With h = 60, the status line sits at y 12 and the last-update line at y 30.
    m_lastUpdatedLabel->setGeometry(0, h - 30, width(), 20);
    m_statusLabel->setGeometry(0, h - 48, width(), 20);
    m_arrowImage->setGeometry(25, h - 65, 30, 55);
    m_activityView->setGeometry(25, h - 38, 20, 20);
}

void ORVRefreshTableHeaderView::resizeEvent(QResizeEvent* event) {
    kit::View::resizeEvent(event);
    placeSubviews();
    // Reapplies the loading look after a resize if the owner is still loading.
    layoutSubviews();
}

void ORVRefreshTableHeaderView::setState(State state) {
    kit::Animator& animator = kit::Animator::shared();
    switch (state) {
    case Pulling:
        m_statusLabel->setText(text("release_to_refresh"));
        animator.animate(lasting(kArrowTurnSeconds), {kit::AnimatedChange::rotation(m_arrowImage, 180)});
        break;
    case Normal:
        // The arrow turns back smoothly only when leaving Pulling. From Loading, or at start, any
        // turn is cancelled and the arrow snaps to 0.
        if (m_state == Pulling) {
            animator.animate(lasting(kArrowTurnSeconds), {kit::AnimatedChange::rotation(m_arrowImage, 0)});
        } else {
            animator.cancel(m_arrowImage, kRotationKey);
            m_arrowImage->setRotation(0);
        }
        m_statusLabel->setText(text("pull_to_refresh"));
        m_activityView->stopAnimating();
        m_arrowImage->setVisible(true);
        refreshLastUpdatedDate();
        break;
    case Loading:
        m_statusLabel->setText(text("refreshing"));
        m_activityView->startAnimating();
        animator.cancel(m_arrowImage, kRotationKey);
        m_arrowImage->setVisible(false);
        break;
    }
    // Assigned after the switch because the Normal case has to compare against the previous state.
    m_state = state;
}

void ORVRefreshTableHeaderView::refreshLastUpdatedDate() {
    const auto owner = delegate();
    if (!owner) {
        m_lastUpdatedLabel->setText(QString());
        return;
    }
    const std::optional<QDateTime> date = owner->refreshTableHeaderDataSourceLastUpdated(*this);
    // The line is left empty when there is no delegate, no date, or an invalid date.
    if (!date || !date->isValid()) {
        m_lastUpdatedLabel->setText(QString());
        return;
    }
    const QString line = NSString_OrvantaLibrary::stringByFillingPlaceholders(
        QStringLiteral("%@: %@"),
        {text("updated"), NSDate_Helper::stringForDisplayFromDate(*date, QTimeZone(), true)});
    m_lastUpdatedLabel->setText(line);
    kit::UserDefaults& defaults = kit::UserDefaults::standardUserDefaults();
    // Every shown line is also written to the user defaults under LastUpdatedLineKey and synced at
    // once.
    defaults.setString(line, LastUpdatedLineKey);
    defaults.synchronize();
}

bool ORVRefreshTableHeaderView::isDelegateLoading() {
    const auto owner = delegate();
    return owner && owner->refreshTableHeaderDataSourceIsLoading(*this);
}

void ORVRefreshTableHeaderView::refreshScrollViewDidScroll(kit::ScrollView& scrollView) {
    const double y = scrollView.contentOffset().y();
    if (m_state == Loading) {
        // While loading, the inset follows the pull but never exceeds 60. For example, y −30 gives
        // 30, y −90 gives 60, and any y above 0 gives 0.
        scrollView.setContentInset(topInset(y <= 0 ? std::min(-y, kLoadingInset) : 0));
        return;
    }
    // Outside loading, the state only changes during an active drag.
    if (!scrollView.isDragging()) {
        return;
    }
    const bool loading = isDelegateLoading();
    // Returns to Normal only when pulled back between −65 and 0. Moves to Pulling only beyond −65.
    // Neither happens while the owner reports it is loading.
    if (m_state == Pulling && y > -kTriggerOffset && y < 0 && !loading) {
        setState(Normal);
    } else if (m_state == Normal && y < -kTriggerOffset && !loading) {
        setState(Pulling);
    }
    // Outside loading, any leftover top inset is cleared, even one left by a finished load.
    if (scrollView.contentInset().top() != 0) {
        scrollView.setContentInset(QMarginsF());
    }
}

void ORVRefreshTableHeaderView::refreshScrollViewDidEndDragging(kit::ScrollView& scrollView) {
    const double y = scrollView.contentOffset().y();
    // Fires when the offset is at or beyond −65 on release, whatever the current state, and never
    // while the owner is already loading.
    if (isDelegateLoading() || y > -kTriggerOffset) {
        return;
    }
    if (const auto owner = delegate()) {
        // The owner is told first, and only then does the header switch to the loading look and
        // animate the inset in.
        owner->refreshTableHeaderDidTriggerRefresh(*this);
    }
    setState(Loading);
    // The list's own bounce aims at the top it had when the finger let go; the header has to
    // stay in view, so the content comes to rest just below it.
    kit::Animator::shared().animate(
        lasting(kRevealSeconds),
        {kit::ScrollViewAnimations::contentInset(&scrollView, topInset(kLoadingInset)),
         kit::ScrollViewAnimations::contentOffset(&scrollView,
                                                  QPointF(scrollView.contentOffset().x(), -kLoadingInset))});
}

void ORVRefreshTableHeaderView::refreshScrollViewDataSourceDidFinishedLoading(kit::ScrollView& scrollView) {
    // The inset always returns to 0.
    std::vector<kit::AnimatedChange> changes{
        kit::ScrollViewAnimations::contentInset(&scrollView, QMarginsF())};
    // Tuck the header away again unless the passenger holds the list.
    if (scrollView.contentOffset().y() < 0 && !scrollView.isDragging()) {
        changes.push_back(kit::ScrollViewAnimations::contentOffset(
            &scrollView, QPointF(scrollView.contentOffset().x(), 0)));
    }
    kit::Animator::shared().animate(lasting(kHideSeconds), std::move(changes));
    // Coming from Loading, this snaps the arrow back and rereads the last-update date.
    setState(Normal);
}

kit::ScrollView* ORVRefreshTableHeaderView::enclosingScrollView() const {
    // Walks up the parents and returns the nearest scroll view, or null when there is none.
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto* scrollView = qobject_cast<kit::ScrollView*>(ancestor)) {
            return scrollView;
        }
    }
    return nullptr;
}

void ORVRefreshTableHeaderView::setNeedsLayout() {
    // Several calls before the next scheduler turn collapse into one layout pass.
    if (m_layoutPending) {
        return;
    }
    m_layoutPending = true;
    kit::Scheduler::shared().after(0, this, [this] {
        m_layoutPending = false;
        layoutSubviews();
    });
}

void ORVRefreshTableHeaderView::layoutSubviews() {
    // Does nothing unless the owner reports that it is loading.
    if (!isDelegateLoading()) {
        return;
    }
    setState(Loading);
    if (kit::ScrollView* scrollView = enclosingScrollView()) {
        // Puts the content at −60 and runs the scroll handler. In Loading, that handler sets the
        // inset to min(60, 60) = 60, so the header stays in view.
        scrollView->setContentOffset(QPointF(0, -kLoadingInset));
        refreshScrollViewDidScroll(*scrollView);
    }
}
