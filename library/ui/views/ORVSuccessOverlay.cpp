/*
 * Prepares and animates a success overlay that lives in a screen's own layout. setup styles the
 * card, sets the check mark, attaches the tap and hides the container. present moves the container
 * onto the cover and settles its layout to learn where the card belongs. It then runs two
 * animations together: the backdrop darkens and the card springs up into that place.
 */
#include "ui/views/ORVSuccessOverlay.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"

#include "artwork/icons/ORVCircleCheckmarkImage.h"

#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"

#include <QCoreApplication>
#include <QLayout>
#include <QPointer>

namespace {

constexpr double kCardCornerRadius = 5;
// This is black at 60% opacity, an alpha of 153.
const QColor kBackdrop(0, 0, 0, static_cast<int>(0.6 * 255));

} // namespace

namespace ORVSuccessOverlay {

void setup(kit::View* container, kit::View* card, kit::ImageView* checkmark, QObject* owner,
           std::function<void()> onTap) {
    // Without a container or a card nothing is set up; the check mark is optional.
    if (!container || !card) {
        return;
    }
    card->setCornerRadius(kCardCornerRadius);
    card->setClipsToBounds(true);
    if (checkmark) {
        const QImage icon = ORVCircleCheckmarkImage::image();
        checkmark->setImage(UIImage_OrvantaLibrary::imageOf(icon));
    }
    kit::GestureRecognizer::addGestureRecognizer(
        container, new kit::TapGestureRecognizer(owner, [onTap = std::move(onTap)](kit::GestureRecognizer&) {
            if (onTap) {
                onTap();
            }
        }));
    container->hide();
}

void present(kit::View* container, kit::View* card, QWidget* cover, QObject* owner,
             std::function<void()> inPlace) {
    if (!container || !card || !cover) {
        return;
    }
    container->setParent(cover);
    container->setGeometry(cover->rect());
    // The container starts transparent so that the backdrop fades in from clear.
    container->setBackgroundColor(Qt::transparent);
    container->show();
    container->raise();
    // Pending layout is applied now, so the card geometry read next is its final place.
    QCoreApplication::sendPostedEvents(container, QEvent::LayoutRequest);
    if (container->layout()) {
        container->layout()->activate();
    }
    const QRect place = card->geometry();
    QRect below = place;
    // The card starts just below the container's bottom edge. For example, in a container 800
    // high, a card resting at y 300 starts at y 800 and springs back up to 300.
    below.moveTop(container->height());
    card->setGeometry(below);

    kit::AnimationOptions fade;
    fade.duration = kBackdropSeconds;
    kit::Animator::shared().animate(fade, {kit::AnimatedChange::backgroundColor(container, kBackdrop)});
    kit::AnimationOptions spring;
    spring.duration = kCardSpringSeconds;
    spring.spring = kit::Spring{kCardSpringDamping, 0};
    const QPointer<QObject> guard = owner;
    kit::Animator::shared().animate(spring, {kit::AnimatedChange::frame(card, place)},
                                    [guard, inPlace = std::move(inPlace)](bool) {
                                        if (guard && inPlace) {
                                            inPlace();
                                        }
                                    });
}

} // namespace ORVSuccessOverlay
