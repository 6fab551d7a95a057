#pragma once

#include "sim/BookingService.h"

#include <QSet>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

class ORVBookingViewController;
class ORVNavigationViewController;
class ORVRootViewController;

namespace testsupport {

/// Runs the event loop until the booking client has no request under way.
bool clientIdle();

/// The requests the stand-in has received since the last look, as "METHOD path".
class RequestLog {
public:
    explicit RequestLog(const sim::BookingService& service) : m_service(service) {}

    QSet<QString> sinceLastLook();

private:
    const sim::BookingService& m_service;
    qsizetype m_seen = 0;
};

/// A set of requests, sorted, for a failure message.
std::string readable(const QSet<QString>& requests);

/// The start of a road through the whole application: the stand-in in virtual time shared with
/// the client; the brand books at metered prices, as the service's configuration says, and this
/// phone has no push service. `launch` starts the real application delegate and waits until the
/// anonymous passenger is registered.
class BookingRoad : public testing::Test {
protected:
    void SetUp() override;

    /// Whether the service's configuration has the brand book at fixed prices (metered at first).
    void useFixedPrices(bool fixed);

    /// Launches the application; on return the booking screen is the main stack's root (a first
    /// launch's guide may still be shown over it).
    void launch();
    /// Launches the application, puts a first launch's guide away and gives the trip a pickup and
    /// a destination the stand-in's city knows, by now; on return the trip is priced.
    void launchWithATrip();
    /// Makes `email` a registered passenger of the stand-in, Eva Lind with a Swedish mobile
    /// number, signing in with `password`.
    void addEva(const QString& email, const QString& password);
    /// Ends the application and starts it again on what this phone keeps (its data folder, the
    /// time), against the same stand-in, as the next start of the process does; on return the
    /// booking screen is the main stack's root and the start's requests have been answered.
    /// `prepare`, when given, sets the phone's services up again before the application starts.
    void relaunch(const std::function<void()>& prepare = {});

    sim::BookingService service;
    RequestLog log{service};
    std::shared_ptr<ORVRootViewController> root;
    std::shared_ptr<ORVNavigationViewController> navigation;
    std::shared_ptr<ORVBookingViewController> screen;
    /// The anonymous passenger's user name.
    QString passenger;

private:
    /// Points the client at the stand-in and gives this phone no push service.
    void connectToService();
    /// Starts the application and waits until it has a passenger and its requests are answered.
    void startApplication();
};

} // namespace testsupport
