#pragma once

/// The payments' own layout classes: the booking confirmation's payment cells and the
/// sheet's and loyalty screen's views.
namespace ORVPaymentControls {

/// Names them with the layout loader; the styled controls' registration calls it.
void registerLayoutClasses();

} // namespace ORVPaymentControls
