#pragma once

#include "shell/ORVNavigationViewController.h"
#include "support/BookingRoad.h"

#include "kit/ui/NavigationController.h"
#include "kit/ui/ViewController.h"

#include <QString>
#include <QWidget>
#include <memory>

class ORVBookingConfirmationViewController;
class ORVEditUserViewController;
class ORVFeedbackViewController;
class ORVMyProfileViewController;
class ORVOrderViewController;
class ORVSignInOrRegisterViewController;

namespace kit {
class TableView;
class TableViewCell;
class Window;
} // namespace kit

namespace testsupport {

/// Lets the requests under way come back and the screens settle on their answers.
void settle();

/// The row of `table` drawn as the cell whose label reads `text`.
kit::TableViewCell* rowReading(const kit::TableView& table, const QString& text);

/// The start of a road at the glass, and the few walks several roads share: the passenger
/// stands on Kungsgatan in the stand-in's city.
class GlassRoad : public BookingRoad {
protected:
    /// Launches the application with the passenger on Kungsgatan and closes the first launch's
    /// guide with its close button.
    void start();
    /// Ends the application and starts it again on what this phone keeps, the passenger still on
    /// Kungsgatan (`BookingRoad::relaunch`).
    void restart();

    template <class Screen> std::shared_ptr<Screen> top() const {
        return std::dynamic_pointer_cast<Screen>(navigation->topViewController());
    }

    template <class Screen> static std::shared_ptr<Screen> presentedBy(const kit::ViewController& screen) {
        return std::dynamic_pointer_cast<Screen>(screen.presentedViewController());
    }

    /// The first screen of the navigation stack `screen` presents.
    template <class Screen>
    static std::shared_ptr<Screen> presentedInStackBy(const kit::ViewController& screen) {
        const auto stack =
            std::dynamic_pointer_cast<kit::NavigationController>(screen.presentedViewController());
        return stack ? std::dynamic_pointer_cast<Screen>(stack->topViewController()) : nullptr;
    }

    /// A trip picked with taps only: the pickup from the nearby addresses, one of the numbers
    /// its street lists, and the destination where the map picker's pin stands at first.
    void pickATripByTapping();
    /// Opens the side menu with the navigation bar's menu button.
    void openMenu();
    /// The invalid-number alert is up; its button closes it.
    void expectTheInvalidNumberAlert();
    /// Clicks `field` and types `text` into it.
    void typeInto(QWidget& field, const QString& text);
    /// Whether the passenger sees `widget` whole: inside the window, below `bar`, above the
    /// keyboard, cut by no view around it and covered by nothing at its middle.
    testing::AssertionResult inSight(const QWidget& widget, const QWidget& bar) const;
    /// The menu's sign-in and registration button and the screen it presents, or none.
    std::shared_ptr<ORVSignInOrRegisterViewController> openSignInOrRegister();
    /// The menu's sign-in, with the e-mail address and password typed on its sign-in page.
    void signInFromTheMenu(const QString& email, const QString& password);
    /// For a signed-in passenger: the menu's name button and the profile it opens, or none.
    std::shared_ptr<ORVMyProfileViewController> openProfile();
    /// For a signed-in passenger: the profile's first row, the personal details, or none.
    std::shared_ptr<ORVEditUserViewController> openPersonalDetails();
    /// The address `name` picked for `cell` of the booking screen: typed into the address search
    /// and picked among the results.
    void searchAddress(QWidget& cell, const QString& name);
    /// The destination typed into the address search and picked among the results.
    void searchDestination(const QString& name);
    /// What the stand-in asks for the trip last priced: its whole price and its price paid by a
    /// card the first promotion takes.
    struct TripPrices {
        qint64 total = 0;
        qint64 byCard = 0;
    };
    TripPrices standInPrices() const;
    /// Picks a passenger option in the passengers dialog.
    void choosePassengers(const QString& option);
    /// Next on the booking screen.
    std::shared_ptr<ORVBookingConfirmationViewController> next();
    /// Book on the confirmation, then the traveller's name and number typed into their dialog
    /// and its Book.
    void bookAsTraveller(ORVBookingConfirmationViewController& confirmation);
    /// Waits for the order screen that a placed order moves in.
    void waitForTheOrderScreen();
    /// A car booked by tapping, paid in the car, and its order screen.
    void bookACar();
    /// The receipt's row that reads `text`, scrolled wholly into the window with the mouse
    /// wheel when it lies below.
    kit::TableViewCell* receiptRow(const QString& text);
    /// The booked order ends (the stand-in completes it) and its receipt's rating row is clicked:
    /// the rating screen it opens, or none.
    std::shared_ptr<ORVFeedbackViewController> openTheRatingOfTheEndedTrip();
    /// On the rating screen: five for the first category, clicked where drawn; false when there
    /// is no category or the click found nothing there.
    bool giveTheFirstCategoryFive(ORVFeedbackViewController& rating);

    kit::Window* window = nullptr;
    /// The pickup's street and number, as the booking screen shows it.
    QString pickup;
    std::shared_ptr<ORVOrderViewController> orderScreen;
};

} // namespace testsupport
