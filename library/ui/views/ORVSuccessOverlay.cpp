#include "ui/views/ORVSuccessOverlay.h"

#include "artwork/icons/ORVCircleCheckmarkImage.h"

#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"

namespace {

constexpr double kCardCornerRadius = 5;

} // namespace

namespace ORVSuccessOverlay {

void setup(kit::View* container, kit::View* card, kit::ImageView* checkmark, QObject* owner,
           std::function<void()> onTap) {
    if (!container || !card) {
        return;
    }
    card->setCornerRadius(kCardCornerRadius);
    card->setClipsToBounds(true);
    if (checkmark) {
        const QImage icon = ORVCircleCheckmarkImage::image();
        checkmark->setImage(kit::Image(icon, icon.devicePixelRatio()));
    }
    kit::GestureRecognizer::addGestureRecognizer(
        container, new kit::TapGestureRecognizer(owner, [onTap = std::move(onTap)](kit::GestureRecognizer&) {
            if (onTap) {
                onTap();
            }
        }));
    container->hide();
}

} // namespace ORVSuccessOverlay
