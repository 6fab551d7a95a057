#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

/// The large round add-on buttons of the add-ons dialog: station wagon, environmentally friendly
/// car and fossil free, each in a selected and an unselected form.
class ORVBigAddonImage {
public:
    ORVBigAddonImage() = delete;

    /// 50x50 points.
    static QSizeF imageSize();
    /// The picture of the add-on `name` ("StationWagon", "EnvironmentallyFriendlyCar" or
    /// "FossilFree", compared exactly); any other name, or none, gives a null image.
    static QImage imageForAddonWithName(const QString& name, bool selected);
    static QImage stationWagonImageSelected(bool selected);
    static QImage environmentalCarImageSelected(bool selected);
    static QImage fossilFreeImageSelected(bool selected);

private:
    static void drawStationWagonSelected(bool selected);
    static void drawEnvironmentalSelected(bool selected);
    static void drawFossilFreeImageSelected(bool selected);
};
