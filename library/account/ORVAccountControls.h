#pragma once

/// The account's own layout classes: its text fields, phone inputs, picker rows and code view.
namespace ORVAccountControls {

/// Names them with the layout loader; the styled controls' registration calls it.
void registerLayoutClasses();

} // namespace ORVAccountControls
