#pragma once

/// The booking screens' own layout classes: the confirmation rows and the dialogs' cells and
/// fields.
namespace ORVBookingControls {

/// Names them with the layout loader; the styled controls' registration calls it.
void registerLayoutClasses();

} // namespace ORVBookingControls
