#pragma once

#include <QImage>

/// The large order-status pictures of the current-booking banner, 44 points square on a
/// transparent ground: a car on its way in an amber disc ("status_onway_big") and a clock in a
/// grey disc for a booking that waits for its car ("status_waiting_big").
class StatusArt {
public:
    StatusArt() = delete;

    static constexpr int kPoints = 44;

    static QImage onTheWay(qreal scale);
    static QImage waiting(qreal scale);
};
