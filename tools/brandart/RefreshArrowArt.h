#pragma once

#include <QImage>

/// The arrow of the lists' pull-to-refresh header ("blackArrow", 30 by 55 points): a slim shaft
/// with a pointed head at its foot, in a soft black on a transparent ground. It points down,
/// the way the list is pulled; the header turns it over once a release would refresh.
class RefreshArrowArt {
public:
    RefreshArrowArt() = delete;

    static QImage blackArrow(qreal scale);
};
