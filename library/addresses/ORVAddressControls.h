#pragma once

/// The address screens' classes that layouts name.
namespace ORVAddressControls {

/// Names the classes with the layout loader; the styled controls' registration calls it.
void registerLayoutClasses();

} // namespace ORVAddressControls
