#pragma once

#include <QString>

namespace sim {

/// The brand names the card processors' stand-ins give the cards they vault, by the card kinds
/// the application's processor layers read too (shared/card-kinds.json, compiled in at
/// ":/sim/fixtures/card-kinds.json"): a number is of the kind of its processor whose prefix it
/// starts with, the longest prefix winning where ranges overlap, and is named as the booking
/// service lists that kind ("listedAs" where the kind has one, else its "name").
class CardBrands {
public:
    /// The brand a card of `processor` ("braintree", "stripe") with these digits is listed by;
    /// "Card" for a number of no kind of that processor.
    static QString brandOf(const QString& processor, const QString& digits);
};

} // namespace sim
