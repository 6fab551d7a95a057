#pragma once

#include <QImage>
#include <QSizeF>

/// The side menu's icons in the brand's icon colour: a taxi (booking), a notepad (trips) and a
/// person in a ring (profile), each solid when selected and outlined otherwise.
class ORVMainMenuItems {
public:
    ORVMainMenuItems() = delete;

    /// 24x24 points.
    static QSizeF imageSize();
    static QImage carSelected(bool selected);
    static QImage historySelected(bool selected);
    static QImage profileSelected(bool selected);

private:
    static void drawSelectedCar();
    static void drawNotSelectedCar();
    static void drawSelectedHistory();
    static void drawNotSelectedHistory();
    static void drawSelectedProfile();
    static void drawNotSelectedProfile();
};
