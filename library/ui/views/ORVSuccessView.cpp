/*
 * Builds the full-screen success view from its layout and slides its box in.
 * newSuccessViewWithTitle loads the layout, checks the view's type, binds the three outlets, takes
 * ownership, sizes the view to the screen and fills in the title and check mark; it returns null
 * if any step fails. animateSuccessView may be called again while a slide is still running, and it
 * keeps the box's resting place in m_boxPlace for that case.
 */
#include "ui/views/ORVSuccessView.h"

#include "artwork/icons/ORVCircleCheckmarkImage.h"
#include "core/ORVAppUtil.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/layout/LayoutLoader.h"
#include "kit/ui/layout/Outlet.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/styling/ORVDesignMetrics.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>

namespace {

const QString kLayoutName = QStringLiteral("ORVSuccessView");
// This is the property name under which the animator tracks the box's frame animation.
constexpr char kFrameKey[] = "geometry";

} // namespace

std::unique_ptr<ORVSuccessView> ORVSuccessView::newSuccessViewWithTitle(const QString& title) {
    kit::LoadedLayout layout = kit::LayoutLoader::load(kLayoutName);
    auto* view = qobject_cast<ORVSuccessView*>(layout.view());
    if (!view) {
        // An empty layout returns null without a report; a view of the wrong type is reported
        // first.
        if (layout.view()) {
            layout.reportError(QStringLiteral("the layout's view is not an ORVSuccessView"));
        }
        return nullptr;
    }
    if (!layout.bindOutlets({{"successModalView", view->m_successModalView},
                             {"successImage", view->m_successImage},
                             {"titleLabel", view->m_titleLabel}})) {
        return nullptr;
    }
    std::unique_ptr<QWidget> owned = layout.takeView();
    // The qobject_cast above has already checked the type, so a plain cast moves ownership in one
    // step.
    std::unique_ptr<ORVSuccessView> successView(static_cast<ORVSuccessView*>(owned.release()));
    successView->setGeometry(0, 0, static_cast<int>(ORVAppUtil::screenWidth()),
                             static_cast<int>(ORVAppUtil::screenHeight()));
    successView->setupWithTitle(title);
    return successView;
}

void ORVSuccessView::setupWithTitle(const QString& title) {
    if (m_titleLabel) {
        m_titleLabel->setText(title);
        m_titleLabel->setFont(ORVBrandFont::font(
            &OrvantaLibraryDelegate::standardFontWithSize,
            ORVDesignMetrics::pointSize(*m_titleLabel, ORVDesignMetrics::kDefaultLabelPointSize)));
    }
    if (m_successImage) {
        const QImage icon = ORVCircleCheckmarkImage::image();
        m_successImage->setImage(UIImage_OrvantaLibrary::imageOf(icon));
    }
}

void ORVSuccessView::animateSuccessView() {
    if (!m_successModalView) {
        return;
    }
    // The box's place is the one the layout gives it: settle any pending layout first, so that
    // no later layout pass snaps the box back in the middle of the slide.
    QCoreApplication::sendPostedEvents(this, QEvent::LayoutRequest);
    if (layout()) {
        layout()->activate();
    }
    // While a slide runs, the box's place is where that slide ends.
    const bool sliding = kit::Animator::shared().isAnimating(m_successModalView, kFrameKey);
    // Mid-slide, the box's geometry is wherever the slide has reached, so the place stored by the
    // earlier call is reused. For example, a box that rests at y 300 and is caught at y 550 still
    // returns to 300.
    const QRect place = sliding ? m_boxPlace : m_successModalView->geometry();
    m_boxPlace = place;
    QRect below = place;
    below.moveTop(height());
    m_successModalView->setGeometry(below);

    kit::AnimationOptions options;
    options.duration = kSlideInSeconds;
    options.spring = kit::Spring{kSlideInDampingRatio, 0};
    kit::Animator::shared().animate(options, {kit::AnimatedChange::frame(m_successModalView, place)});
}
