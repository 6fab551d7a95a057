#pragma once

#include "core/user/UserFixture.h"

#include "LibraryImplementation.h"
#include "addresses/ORVAddressPickerDelegate.h"
#include "core/ORVAddress.h"
#include "core/ORVLocalization.h"
#include "core/ORVLocationManager.h"
#include "core/OrvantaLibrary.h"
#include "support/FakePositionSource.h"
#include "ui/ORVStyledControls.h"
#include "ui/base/ORVBaseViewController.h"

#include "kit/foundation/SharedRegistry.h"
#include "kit/services/UsageAnalytics.h"
#include "kit/services/WebAnalytics.h"
#include "kit/services/location/LocationAuthorization.h"
#include "kit/services/location/LocationManager.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/text/TextField.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace addresstest {

/// One place written three ways, and a street that shares its id: the station as the service
/// answers it, its copy as the favourites upload writes it back (a "road" of its name), and
/// Storgatan, a street without numbers.
struct PlacesOfOneId {
    QJsonObject station{{"Id", 9101},
                        {"StreetName", "Centralstationen"},
                        {"StreetNumber", 0},
                        {"City", "Vallby"},
                        {"Type", "institution"},
                        {"SubType", "station"}};
    QJsonObject copy{{"Id", 9101},
                     {"StreetName", "Centralstationen"},
                     {"StreetNumber", 0},
                     {"City", "Vallby"},
                     {"Type", "road"}};
    QJsonObject street{
        {"Id", 9101}, {"StreetName", "Storgatan"}, {"StreetNumber", 0}, {"City", "Vallby"}, {"Type", "road"}};
};

/// Whatever an address picker hands over.
class PickRecorder : public ORVAddressPickerDelegate {
public:
    struct Pick {
        kit::ViewController* picker;
        std::shared_ptr<ORVAddress> address;
        unsigned type;
    };
    void addressPickerDidPickAddress(kit::ViewController* picker, const std::shared_ptr<ORVAddress>& address,
                                     unsigned addressType) override {
        picks.push_back({picker, address, addressType});
    }
    std::vector<Pick> picks;
};

/// The stand-in with Eva, the brand object, a phone window with a navigation stack over a
/// plain root screen, and a position source the test moves (location allowed, no position yet).
class AddressScreensTest : public usertest::UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        OrvantaLibrary::library().setLibraryDelegate(std::make_shared<LibraryImplementation>());
        ORVStyledControls::registerLayoutClasses();
        kit::WebAnalytics::sharedInstance().trackerWithTrackingId(QStringLiteral("UA-1"));
        auto fake = std::make_unique<testsupport::FakePositionSource>();
        positions = fake.get();
        kit::SharedRegistry::instance().replace<ORVLocationManager>(
            std::make_unique<ORVLocationManager>(std::make_unique<kit::LocationManager>(std::move(fake))));
        testsupport::advance(0);
        root = ORVBaseViewController::viewController();
        navigation = kit::makeShared<kit::NavigationController>(root);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
    }

    void push(const std::shared_ptr<kit::ViewController>& screen) {
        navigation->pushViewController(screen, true);
        testsupport::advance(1);
    }

    /// Switches the device's location services off: no nearby row, no coordinate.
    static void switchLocationOff() {
        kit::LocationAuthorization::shared().setLocationServicesEnabled(false);
    }

    /// Reports a position and lets the location manager take it.
    void reportPosition(double latitude, double longitude, double accuracy = 10) {
        ORVLocationManager::sharedManager().startUpdates();
        positions->report(latitude, longitude, accuracy);
        testsupport::processEvents();
    }

    /// Types into a field one character at a time, as the passenger does.
    static void type(kit::TextField& field, const QString& text) {
        for (const QChar character : text) {
            field.replaceRange(kit::TextRange{static_cast<int>(field.text().size()), 0}, QString(character));
        }
    }

    /// The bodies of every POST "addresses" received, in order.
    QList<QJsonObject> searchBodies() const {
        QList<QJsonObject> bodies;
        for (const sim::Request& request :
             service.requests(QStringLiteral("POST"), QStringLiteral("addresses"))) {
            bodies << request.jsonObject();
        }
        return bodies;
    }

    /// The PUT requests of the current passenger's record received so far.
    QList<sim::Request> userUploads() const {
        const auto user = manager().currentUser();
        if (!user || !user->userId()) {
            return {};
        }
        return service.requests(QStringLiteral("PUT"), QStringLiteral("user/%1").arg(*user->userId()));
    }

    /// Lets a held request time out (a network failure), then answers normally again; the
    /// failure alert it brought, or null.
    std::shared_ptr<kit::AlertView> timeOutHeldRequest() {
        testsupport::advance(30);
        EXPECT_TRUE(waitUntilIdle());
        service.clearScripts();
        testsupport::processEvents();
        return kit::AlertView::visibleAlert();
    }

    /// The named events of the usage analytics, as "NAME method".
    static QStringList usageEvents() {
        QStringList events;
        for (const auto& event : kit::UsageAnalytics::sharedInstance().events()) {
            const QString method = event.parameters.value(QStringLiteral("method"));
            events << (method.isEmpty() ? event.name : event.name + QLatin1Char(' ') + method);
        }
        return events;
    }

    testsupport::FakePositionSource* positions = nullptr;
    kit::Window window;
    std::shared_ptr<ORVBaseViewController> root;
    std::shared_ptr<kit::NavigationController> navigation;
    std::shared_ptr<PickRecorder> recorder = std::make_shared<PickRecorder>();
};

} // namespace addresstest
