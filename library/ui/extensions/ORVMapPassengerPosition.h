#pragma once

namespace kit {
class MapView;
}

/// The passenger's position on the library's maps. A map shows the position it is given; the
/// library's maps are given what `ORVLocationManager` learns, so the position comes from the
/// one location owner and a map needs no location service of its own.
namespace ORVMapPassengerPosition {

/// From now on, and while `map` lives, every new position of `ORVLocationManager` moves the
/// map's passenger position; the newest known one, if any, is handed over at once.
void follow(kit::MapView* map);

} // namespace ORVMapPassengerPosition
