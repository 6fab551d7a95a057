#pragma once

#include <QColor>

/// The empty card with a plus badge over its top-right corner that the add-card and the
/// add-wallet pictures share, on their 72x52 canvas: the card outlined in light grey, the badge a
/// white disc with a grey rim, the plus in grey.
class ORVCardWithPlusBadge {
public:
    ORVCardWithPlusBadge() = delete;

    static void draw();
    /// The card's light grey.
    static QColor lightGrey();
};
