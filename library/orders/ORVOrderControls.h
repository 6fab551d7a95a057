#pragma once

/// The order screen's own layout classes: the map, the status container and the booking
/// animation.
namespace ORVOrderControls {

/// Names them with the layout loader; the styled controls' registration calls it.
void registerLayoutClasses();

} // namespace ORVOrderControls
