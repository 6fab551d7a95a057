#pragma once

#include <QImage>

/// The small row pictures of the confirmation screen and its field inputs, in a quiet grey on
/// a transparent ground: an aeroplane for the flight number ("plane", 20 points), a pen for the
/// editable custom fields ("pen", 20 points) and a padlock for a locked field
/// ("icon-padlock", 12 by 15 points).
class RowIconArt {
public:
    RowIconArt() = delete;

    static QImage plane(qreal scale);
    static QImage pen(qreal scale);
    static QImage padlock(qreal scale);
};
