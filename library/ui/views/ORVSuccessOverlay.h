#pragma once

#include <functional>

class QObject;

namespace kit {
class ImageView;
class View;
} // namespace kit

/// The success overlay that a screen keeps in its own layout (a dimmed container holding a
/// white card with the check mark): the card rounded and clipped, the check mark drawn, a tap
/// anywhere on the container running `onTap`, and the container hidden until it is shown.
/// `owner` is the screen: the tap is dropped with it.
namespace ORVSuccessOverlay {

void setup(kit::View* container, kit::View* card, kit::ImageView* checkmark, QObject* owner,
           std::function<void()> onTap);

} // namespace ORVSuccessOverlay
