/*
 * Dims the drawer's content with a black child view that fills the widget from construction and
 * after each resize; the drawer reports the menu's progress, and the child's alpha follows it,
 * animated when a duration is given.
 */
#include "shell/ORVDrawerOverlayView.h"

#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/View.h"

ORVDrawerOverlayView::ORVDrawerOverlayView(QWidget* parent)
    : QWidget(parent), m_transparentOverlayView(new kit::View(this)) {
    m_transparentOverlayView->setBackgroundColor(Qt::black);
    m_transparentOverlayView->setAlpha(0);
    m_transparentOverlayView->setGeometry(rect());
}

// A duration of zero or less sets the alpha at once, and cancels any running fade first so that
// the fade cannot overwrite the new value.
void ORVDrawerOverlayView::drawerMenuChangedProgress(double progress, double duration) {
    const double alpha = progress * kFullDimming;
    if (duration > 0) {
        kit::AnimationOptions options;
        options.duration = duration;
        kit::Animator::shared().animate(options,
                                        {kit::AnimatedChange::alpha(m_transparentOverlayView, alpha)});
    } else {
        kit::Animator::shared().cancelAll(m_transparentOverlayView);
        m_transparentOverlayView->setAlpha(alpha);
    }
}

void ORVDrawerOverlayView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_transparentOverlayView->setGeometry(rect());
}
