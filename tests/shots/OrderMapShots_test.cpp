// Pictures of the order map on the order screen (a yellow car, the passenger's position, the
// find-position button after a drag, the title bar's way back) and of the booking animation at
// three moments, written when ORV_SHOTS_DIR is set, so a person can judge how they look on a phone.
#include "LibraryImplementation.h"
#include "orders/screen/OrderScreenFixture.h"
#include "support/Shots.h"
#include "support/TestSupport.h"

#include "core/OrvantaLibrary.h"
#include "orders/ORVBookingAnimationView.h"
#include "orders/ORVOrderMapView.h"
#include "orders/ORVPointAnnotation.h"
#include "shell/ORVBrandingHelper.h"

#include "kit/ui/DeviceProfile.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/WidgetAlpha.h"
#include "kit/ui/map/AnnotationView.h"
#include "kit/ui/map/MapView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using testsupport::label;
using testsupport::lato;
using testsupport::saveShot;

namespace {

class OrderMapShots : public orderscreentest::OrderScreenTest {
protected:
    void SetUp() override {
        OrderScreenTest::SetUp();
        ORVBrandingHelper::setupBrandingForApplication();
        ORVLocalization::sharedLocalization().setLanguageToLocale(QStringLiteral("en"));
    }

    testsupport::ShotCamera camera{QStringLiteral("order")};
};

constexpr double kCarLatitude = 59.8560;
constexpr double kCarLongitude = 17.6447;

/// An order underway with a yellow car of Taxi Kurir south-east of the passenger.
QJsonObject yellowCarOrder(qint64 id) {
    QJsonObject order = orderscreentest::withCar(orderscreentest::orderJson(id, "underway"), "4711",
                                                 kCarLatitude, kCarLongitude);
    order.insert("DeliveryCompanyInformation", QJsonArray{QJsonObject{{"Name", "Taxi Kurir"},
                                                                      {"Color", "yellow"},
                                                                      {"VehicleId", "4711"},
                                                                      {"ShortName", "Taxi Kurir"}}});
    return order;
}

} // namespace

TEST_F(OrderMapShots, YellowCarAndPassengerAfterADrag) {
    service.script("GET", "vehicleevent/<id>",
                   sim::Reply::json(QJsonObject{{"VehicleETA", 240},
                                                {"VehicleId", 4711},
                                                {"Latitude", kCarLatitude},
                                                {"Longitude", kCarLongitude}}),
                   sim::Repeat::Always);
    qint64 id = 1001;
    for (const char* profile : {"375x667", "320x480", "320x568"}) {
        SCOPED_TRACE(profile);
        open(store(yellowCarOrder(id++)), ORVOrderViewController::ClosingStyleDismiss, false, profile);
        ORVOrderMapView* map = screen->orderMapView();
        ASSERT_NE(map->parentWidget(), nullptr) << "the car's map shows";
        map->mapView()->updateUserLocation(QGeoCoordinate(59.8600, 17.6389), 30);
        settle();
        // A drag on the map above the receipt, as the window delivers it (the table lets it through).
        QWindow* surface = window->windowHandle();
        const QPoint start = map->mapView()->mapTo(window.get(), QPoint(map->width() / 2, 140));
        QTest::mousePress(surface, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 4; ++step) {
            QTest::mouseMove(surface, start + QPoint(-5 * step, -8 * step));
        }
        QTest::mouseRelease(surface, Qt::LeftButton, {}, start + QPoint(-20, -32));
        settle();
        EXPECT_TRUE(map->mapHasBeenMovedByUser());
        EXPECT_EQ(kit::WidgetAlpha::alpha(map->zoomButton()), 1);
        // The title bar offers the way back, and the car stands whole in the map's visible part.
        EXPECT_NE(screen->navigationItem().leftBarButtonItem(), nullptr);
        const kit::AnnotationView* car = map->mapView()->viewForAnnotation(map->carOnMap().get());
        ASSERT_NE(car, nullptr);
        const QRect carFrame(car->mapTo(screen->view(), QPoint(0, 0)), car->size());
        EXPECT_TRUE(screen->view()->rect().contains(carFrame));
        camera.shoot(*window, QStringLiteral("map"), QString::fromLatin1(profile));
        screen->closeButtonTouched(nullptr);
        settle();
    }
}

TEST(OrderMapAnimationShots, BookingAnimationAtThreeMoments) {
    auto brand = std::make_shared<LibraryImplementation>();
    OrvantaLibrary::library().setLibraryDelegate(brand);
    for (const char* name : {"375x667", "320x480"}) {
        SCOPED_TRACE(name);
        const kit::DeviceProfile profile = kit::DeviceProfile::named(QString::fromLatin1(name));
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
}
