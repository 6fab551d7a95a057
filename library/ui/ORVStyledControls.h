#pragma once

/// The styled labels, buttons and views and the device constraints, as layout resources name
/// them.
namespace ORVStyledControls {

/// Names every styled control class and every constraint class with the kit's layout loader, so
/// that layout resources can use them by their class names. Start-up calls it once, before the
/// first layout loads; calling it again changes nothing.
void registerLayoutClasses();

} // namespace ORVStyledControls
