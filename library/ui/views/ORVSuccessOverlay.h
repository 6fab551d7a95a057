#pragma once

#include <functional>

class QObject;
class QWidget;

namespace kit {
class ImageView;
class View;
} // namespace kit

/// The success overlay that a screen keeps in its own layout (a dimmed container holding a
/// white card with the check mark): the card rounded and clipped, the check mark drawn, a tap
/// anywhere on the container running `onTap`, and the container hidden until it is shown.
/// `owner` is the screen: the tap is dropped with it.
namespace ORVSuccessOverlay {

constexpr double kBackdropSeconds = 0.3;
constexpr double kCardSpringSeconds = 0.55;
constexpr double kCardSpringDamping = 0.7;

void setup(kit::View* container, kit::View* card, kit::ImageView* checkmark, QObject* owner,
           std::function<void()> onTap);

/// Brings the overlay in over `cover`: the container spans it, its backdrop darkens over
/// `kBackdropSeconds` while the card springs up from below into its place; `inPlace` runs once
/// the card has arrived (only while `owner` lives).
void present(kit::View* container, kit::View* card, QWidget* cover, QObject* owner,
             std::function<void()> inPlace = {});

} // namespace ORVSuccessOverlay
