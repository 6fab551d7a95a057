// Pictures of the order map (a yellow car, the passenger's position, the find-position button
// after a drag) and of the booking animation at three moments, written when ORV_SHOTS_DIR is
// set, so a person can judge how they look on a phone.
#include "LibraryImplementation.h"
#include "kit/gestures/Finger.h"
#include "support/Shots.h"
#include "support/TestSupport.h"

#include "booking/ORVOrderManager.h"
#include "core/OrvantaLibrary.h"
#include "orders/ORVBookingAnimationView.h"
#include "orders/ORVOrderMapView.h"
#include "orders/ORVPointAnnotation.h"

#include "kit/ui/DeviceProfile.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/WidgetAlpha.h"
#include "kit/ui/map/MapView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using testsupport::label;
using testsupport::lato;
using testsupport::saveShot;

namespace {

const QStringList kProfiles = {QStringLiteral("375x667"), QStringLiteral("320x568")};

std::shared_ptr<DbOrder> yellowCarOrder() {
    const QJsonObject company{
        {"Name", "Taxi Kurir"}, {"Color", "yellow"}, {"VehicleId", "4711"}, {"ShortName", "Taxi Kurir"}};
    const QJsonObject order{{"OrderId", 9001},
                            {"Status", "underway"},
                            {"From", QJsonObject{{"StreetName", "Drottninggatan"}, {"City", "Stockholm"}}},
                            {"VehicleLatitude", 59.3352},
                            {"VehicleLongitude", 18.0601},
                            {"DeliveryCompanyInformation", QJsonArray{company}}};
    return ORVOrderManager::sharedManager().saveOrderUsingJSONDictionary(
        order, QStringLiteral("eva.lind@brisvane.se"), false);
}

/// The white status area the order screen lays over the bottom of its map.
kit::View* statusCard(QWidget* parent) {
    auto* card = new kit::View(parent);
    card->setBackgroundColor(Qt::white);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 18, 20, 20);
    layout->setSpacing(6);
    const QColor dark(0x33, 0x33, 0x33);
    const QColor light(0x8e, 0x8e, 0x93);
    layout->addWidget(label("Your car is on its way", lato(20, QFont::Bold), dark, card));
    layout->addWidget(label("Car 4711 · Taxi Kurir · 4 min", lato(15), light, card));
    layout->addSpacing(8);
    layout->addWidget(label("FROM", lato(12, QFont::Bold), light, card));
    layout->addWidget(label("Drottninggatan 53, Stockholm", lato(16), dark, card));
    layout->addStretch(1);
    return card;
}

} // namespace

TEST(OrderMapShots, YellowCarAndPassengerAfterADrag) {
    OrvantaLibrary::library().setLibraryDelegate(std::make_shared<LibraryImplementation>());
    for (const QString& name : kProfiles) {
        const kit::DeviceProfile profile = kit::DeviceProfile::named(name);
        kit::DeviceProfile::setCurrent(profile);
        kit::View window;
        window.setFixedSize(profile.size());
        auto* map = new ORVOrderMapView(&window);
        map->setGeometry(window.rect());
        map->awakeFromNib();
        auto* card = statusCard(&window);
        card->setGeometry(0, window.height() - 232, window.width(), 232);
        window.show();

        map->setupMapViewForOrder(*yellowCarOrder());
        map->mapView()->updateUserLocation(QGeoCoordinate(59.3331, 18.0552), 30);
        testsupport::advance(1);
        testsupport::Finger finger;
        finger.drag(map->mapView(), QPoint(200, 260), 30, 40);
        testsupport::advance(1);
        EXPECT_TRUE(map->mapHasBeenMovedByUser());
        EXPECT_EQ(kit::WidgetAlpha::alpha(map->zoomButton()), 1);
        saveShot(window, profile, QStringLiteral("order-map"));
    }
}

TEST(OrderMapShots, BookingAnimationAtThreeMoments) {
    auto brand = std::make_shared<LibraryImplementation>();
    OrvantaLibrary::library().setLibraryDelegate(brand);
    const kit::DeviceProfile profile = kit::DeviceProfile::named(QStringLiteral("375x667"));
    kit::DeviceProfile::setCurrent(profile);
    for (const double progress : {0.3, 0.7, 1.0}) {
        kit::View window;
        window.setFixedSize(profile.size());
        window.setBackgroundColor(brand->titleBarColor());
        // The brand's blurred street at night, as behind the booking screen.
        auto* background = new kit::ImageView(&window);
        background->setImage(kit::Image::named(QStringLiteral("bg_blur750")));
        background->setGeometry(window.rect());
        auto* animation = new ORVBookingAnimationView(&window);
        animation->setGeometry((window.width() - 200) / 2, 150, 200, 200);
        auto* text = label("Finding a car for you", lato(20, QFont::Bold), Qt::white, &window);
        text->setAlignment(Qt::AlignCenter);
        text->setGeometry(0, 380, window.width(), 30);
        window.show();
        animation->setProgress(progress);
        testsupport::advance(1);
        EXPECT_EQ(animation->presentationProgress(), progress);
        saveShot(window, profile, QStringLiteral("booking-animation-%1").arg(qRound(progress * 10)));
    }
}
