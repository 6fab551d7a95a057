// The half of the booking screen that talks to the booking service while the trip is composed:
// the closest car's minutes, the price and its display, and the state of the Next button.

#include "booking/ORVBookingViewController.h"

#include "artwork/icons/ORVBrandColor.h"
#include "booking/ORVOrderInformation.h"
#include "booking/ORVTravelInformation.h"
#include "booking/screen/ORVBookingRows.h"
#include "booking/screen/ORVSpinningNumbersView.h"
#include "core/NSDate_Helper.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAddress.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVRetryRequestHandler.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaAPIClient.h"
#include "core/OrvantaLibraryDelegate.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "orders/ORVCurrentOrderView.h"
#include "ui/table/ORVTableView.h"
#include "ui/table/ORVTableViewRow.h"
#include "ui/table/ORVTableViewSection.h"

#include "kit/foundation/Clock.h"
#include "kit/net/HTTPRequestOperation.h"
#include "kit/ui/animation/AnimatedChange.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/ActivityIndicator.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/controls/WidgetAlpha.h"
#include "kit/ui/layout/LayoutConstraint.h"
#include "kit/ui/table/IndexPath.h"

#include <QJsonObject>
#include <QLayout>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Upper bound, in seconds, for a closest-car estimate; larger readings are clamped to it, so 5e12
// becomes 1e9.
constexpr double kLargestEstimateSeconds = 1.0e9;

using ORVCurrentUser::currentUser;

// Fades one widget to `alpha` over `seconds` through the shared animator. A null widget still
// makes the animator call, with no changes and the same completion.
void animateAlpha(QWidget* widget, qreal alpha, double seconds, kit::Animator::Completion completion = {}) {
    kit::AnimationOptions options;
    options.duration = seconds;
    std::vector<kit::AnimatedChange> changes;
    if (widget) {
        changes.push_back(kit::AnimatedChange::alpha(widget, alpha));
    }
    kit::Animator::shared().animate(options, std::move(changes), std::move(completion));
}

/// The arrival estimate, read leniently (see `closestCarEstimateFromAnswer`).
std::optional<double> estimateFrom(const QJsonValue& value) {
    double seconds = 0;
    // Takes a JSON number, or a string that parses as one once trimmed: " 42 " gives 42, "abc"
    // gives no estimate. Null, bool, array and object values give no estimate either.
    if (value.isDouble()) {
        seconds = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        seconds = value.toString().trimmed().toDouble(&ok);
        if (!ok) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    // Rejects infinity and NaN before clamping, because clamping would leave NaN as it is.
    if (!std::isfinite(seconds)) {
        return std::nullopt;
    }
    // A negative estimate becomes 0, so -30 reads as a car already there.
    return std::clamp(seconds, 0.0, kLargestEstimateSeconds);
}

} // namespace

// A missing "EstimatedPickupInSeconds" key reads as an undefined value, so the result is no
// estimate.
std::optional<double> ORVBookingViewController::closestCarEstimateFromAnswer(const QJsonObject& answer) {
    return estimateFrom(answer.value(QStringLiteral("EstimatedPickupInSeconds")));
}

// Truncates toward zero into int range: 149.99 gives 149 and -3.7 gives -3. Infinities and values
// past the range saturate to INT_MAX or INT_MIN. Only NaN gives no value.
std::optional<int> ORVBookingViewController::wholePrice(double price) {
    if (std::isnan(price)) {
        return std::nullopt;
    }
    if (price >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (price <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(price);
}

// ---- the price request ----

void ORVBookingViewController::performTripCalculationIfTravelInformationIsValid() {
    // Only a bookable trip is priced. Otherwise the spinner stops and the price views are emptied,
    // so an old price is not left beside a trip that cannot be booked.
    if (trip() && trip()->isBookable()) {
        performTripCalculation();
        return;
    }
    stopActivityIndicator();
    resetPriceViews();
}

void ORVBookingViewController::performTripCalculation() {
    // Stamped when the request starts, not when it answers; updatePriceOnViewDidAppear measures
    // the price's age from here.
    m_lastUpdate = kit::Clock::now();
    startActivityIndicator();
    resetPriceViews();
    const auto user = currentUser();
    // Records who the price is for. updatePriceOnViewDidAppear compares this name with the current
    // user, and a null name (no user) always counts as another passenger there.
    m_orderInformation->setUsername(user ? user->username() : QString());
    if (m_nextButton) {
        // Next stays disabled until a price arrives; updateFlapperWithPrice enables it again.
        m_nextButton->setEnabled(false);
    }
    // The callbacks hold the screen weakly: a screen that is gone hears nothing.
    QPointer<ORVBookingViewController> screen = this;
    OrvantaAPIClient::sharedClient().tripCalculationForOrderInformation(
        m_orderInformation,
        [screen] {
            if (!screen) {
                return;
            }
            ORVGoogleAnalyticsHelper::sendScreenName(QStringLiteral("Pris framräknat"), false);
            // The price and currency are read from the draft order information rather than from
            // the callback's arguments.
            screen->travelPriceDidUpdateWithPrice(screen->m_orderInformation->totalPrice(),
                                                  screen->m_orderInformation->currency());
        },
        [screen](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            if (!screen) {
                return;
            }
            ORVGoogleAnalyticsHelper::sendScreenName(QStringLiteral("Pris misslyckades"), false);
            const auto from = screen->fromAddress();
            const auto to = screen->toAddress();
            // The failure event names the route, so it is sent only when both addresses exist.
            if (from && to) {
                ORVGoogleAnalyticsHelper::sendEventWithCategory(
                    QStringLiteral("Pris misslyckades"), QStringLiteral("failed"),
                    NSString_OrvantaLibrary::stringByFillingPlaceholders(
                        QStringLiteral("%@ -> %@"),
                        {from->displayStringWithStreetNumber(true), to->displayStringWithStreetNumber(true)}),
                    std::nullopt);
            }
            // No price empties both price views and disables Next.
            screen->travelPriceDidUpdateWithPrice(std::nullopt, QString());
            // The retry handler is made once and reused for every later failure. Retrying from the
            // alert runs performTripCalculation again.
            screen->createRetryRequestHandlerIfNeeded();
            UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(operation.response(), error,
                                                                        screen->m_retryRequestHandler);
        },
        this);
}

void ORVBookingViewController::createRetryRequestHandlerIfNeeded() {
    // Creates the handler only once; later failures reuse the same instance.
    if (m_retryRequestHandler) {
        return;
    }
    QPointer<ORVBookingViewController> screen = this;
    // The retry block holds the screen weakly, so a retry after the screen is gone does nothing.
    m_retryRequestHandler = ORVRetryRequestHandler::handlerWithRetryBlock([screen] {
        if (screen) {
            screen->performTripCalculation();
        }
    });
}

void ORVBookingViewController::cancelCurrentTripCalculation() {
    // Stops the spinner only. The price views and the Next button keep whatever state they had.
    OrvantaAPIClient::sharedClient().cancelCurrentTripCalculationIfExists();
    stopActivityIndicator();
}

void ORVBookingViewController::updatePriceOnViewDidAppear() {
    const auto user = currentUser();
    const QString draftUser = m_orderInformation->username();
    // The passenger counts as changed when the draft has no username, when nobody is signed in, or
    // when the names differ.
    const bool otherPassenger = draftUser.isNull() || !user || draftUser != user->username();
    const QDateTime now = kit::Clock::now();
    // Age is compared in milliseconds against kPriceMaxAgeSeconds. A price never fetched, or
    // cleared by resetTimeAndPriceViewsIfNeededForced, is always stale.
    const bool stale =
        !m_lastUpdate || m_lastUpdate->msecsTo(now) > static_cast<qint64>(kPriceMaxAgeSeconds * 1000);
    if ((otherPassenger || stale) && trip()) {
        travelInformationDidUpdate(*trip(), false, false, false);
    }
    // Runs whether or not a recalculation was started above.
    stopActivityIndicator();
}

void ORVBookingViewController::resetTimeAndPriceViewsIfNeededForced(bool forced) {
    if (!m_orderInformation || !trip()) {
        return;
    }
    // Unforced, the reset happens only once the chosen pickup or arrival time has passed. A trip
    // with neither time set is left alone.
    if (!forced) {
        const auto pickup = trip()->pickupDateAndTimeZone();
        const auto arrival = trip()->arrivalDateAndTimeZone();
        const bool passed = (pickup && NSDate_Helper::dateIsInThePast(pickup->date())) ||
                            (arrival && NSDate_Helper::dateIsInThePast(arrival->date()));
        if (!passed) {
            return;
        }
    }
    m_orderInformation->resetDatesAndRelatedBools();
    if (m_travelTimeCell) {
        m_travelTimeCell->updateWithOrderInformation(*m_orderInformation);
    }
    // Clearing the timestamp makes the next appearance treat the price as stale and ask again.
    m_lastUpdate.reset();
    resetPriceViews();
    hideNextButtonAnimated(true);
}

// ---- the price display ----

void ORVBookingViewController::travelPriceDidUpdateWithPrice(std::optional<double> price,
                                                             const QString& currency) {
    stopActivityIndicator();
    // A price fills both the spinner and the decimal label. The currency decides which of the two
    // is visible, by alpha.
    if (price) {
        showCorrectPriceViewForCurrency(currency);
        updateFlapperWithPrice(*price);
        updatePriceViewWithPrice(*price);
        return;
    }
    resetPriceViews();
    if (m_nextButton) {
        m_nextButton->setEnabled(false);
    }
}

void ORVBookingViewController::setupPriceView() {
    // This sets the starting visibility from client configuration. showCorrectPriceViewForCurrency
    // later switches it by the currency of each answer.
    const bool decimal = ORVClientConfigManager::sharedManager().prefersDecimalCurrency();
    kit::WidgetAlpha::setAlpha(m_decimalPriceViewContainerView, decimal ? 1 : 0);
    kit::WidgetAlpha::setAlpha(m_spinningNumberContainerView, decimal ? 0 : 1);
    if (m_decimalPriceViewBox) {
        m_decimalPriceViewBox->setBackgroundColor(
            ORVBrandColor::color(&OrvantaLibraryDelegate::flapperColor));
        m_decimalPriceViewBox->setCornerRadius(5);
        m_decimalPriceViewBox->setClipsToBounds(true);
    }
    if (m_decimalPriceViewTotalPriceLabel) {
        m_decimalPriceViewTotalPriceLabel->setTextColor(
            ORVBrandColor::color(&OrvantaLibraryDelegate::readableAgainstBackgroundColor));
    }
}

void ORVBookingViewController::showCorrectPriceViewForCurrency(const QString& currency) {
    // Crown currencies show in the spinner and all others in the decimal view, cross-faded over
    // kAnimationSeconds.
    const bool crowns = NSString_OrvantaLibrary::stringIsSekNokOrKr(currency);
    animateAlpha(m_spinningNumberContainerView, crowns ? 1 : 0, kAnimationSeconds);
    animateAlpha(m_decimalPriceViewContainerView, crowns ? 0 : 1, kAnimationSeconds);
}

void ORVBookingViewController::updateFlapperWithPrice(double price) {
    // No undefined conversion: NaN and negative prices show no digits, huge ones saturate.
    const int whole = wholePrice(price).value_or(0);
    // Counts decimal digits of the whole price: 149 gives 3, and 0 or a negative price gives 0.
    // The width is then max(3 × kDigitWidth, kMinimumSpinnerWidth).
    int digits = 0;
    for (int rest = whole; rest > 0; rest /= 10) {
        ++digits;
    }
    const int width = std::max(kDigitWidth * digits, kMinimumSpinnerWidth);
    // The constraint is changed only when the spinner's current width differs, which avoids a
    // needless relayout.
    if (m_priceSpinner && m_spinnerViewWidthConstraint && m_priceSpinner->width() != width) {
        m_spinnerViewWidthConstraint->setConstant(width);
    }
    if (m_currencyLabel) {
        m_currencyLabel->setText(m_orderInformation->currency());
    }
    if (m_spaceBetweenSpinnerAndCurrencyContraint) {
        // Restores the gap between spinner and currency; resetPriceViews leaves the currency label
        // empty and hidden.
        m_spaceBetweenSpinnerAndCurrencyContraint->setConstant(8);
    }
    // The spinner takes its new width before it spins, so its boxes are built once.
    if (m_spinningNumberContainerView && m_spinningNumberContainerView->layout()) {
        m_spinningNumberContainerView->layout()->activate();
    }
    QPointer<ORVBookingViewController> screen = this;
    // Next appears only once the currency has faded in. The completion holds the screen weakly.
    animateAlpha(m_currencyLabel, 1, kAnimationSeconds, [screen](bool) {
        if (screen) {
            screen->showNextButtonAnimated(true);
        }
    });
    if (m_priceSpinner) {
        m_priceSpinner->spinToNumber(whole);
    }
    if (m_nextButton) {
        m_nextButton->setEnabled(true);
    }
    // Reloads the travel-time rows, since the price answer also updates the trip's times.
    reloadTravelTimeRows();
}

void ORVBookingViewController::updatePriceViewWithPrice(double price) {
    if (m_decimalPriceViewPriceLabel) {
        // Two decimals: 149.5 shows as "149.50". An infinite or NaN price shows nothing.
        m_decimalPriceViewPriceLabel->setText(std::isfinite(price) ? QString::asprintf("%.2f", price)
                                                                   : QString());
        // Set to transparent first, so each new price fades in even when the label was already
        // showing.
        kit::WidgetAlpha::setAlpha(m_decimalPriceViewPriceLabel, 0);
        animateAlpha(m_decimalPriceViewPriceLabel, 1, kAnimationSeconds);
    }
    if (m_decimalPriceViewCurrencyLabel) {
        m_decimalPriceViewCurrencyLabel->setText(
            NSString_OrvantaLibrary::prettifiedCurrencyString(m_orderInformation->currency()));
    }
}

void ORVBookingViewController::resetPriceViews() {
    if (m_priceSpinner) {
        m_priceSpinner->resetToZero();
    }
    // No currency beside empty boxes.
    if (m_currencyLabel) {
        m_currencyLabel->setText(QString());
        kit::WidgetAlpha::setAlpha(m_currencyLabel, 0);
    }
    // Clears the decimal view's texts but leaves its alpha, so the empty labels stay where they
    // were.
    resetPriceView();
}

void ORVBookingViewController::resetPriceView() {
    if (m_decimalPriceViewPriceLabel) {
        m_decimalPriceViewPriceLabel->setText(QString());
    }
    if (m_decimalPriceViewCurrencyLabel) {
        m_decimalPriceViewCurrencyLabel->setText(QString());
    }
}

void ORVBookingViewController::startActivityIndicator() {
    // Starts both indicators; either one may be absent.
    for (kit::ActivityIndicator* indicator :
         {m_priceActivityView.data(), m_decimalPriceViewActivityIndicator.data()}) {
        if (indicator) {
            indicator->startAnimating();
        }
    }
}

void ORVBookingViewController::stopActivityIndicator() {
    // Everything is gated on the spinner's own indicator. If it is absent or not animating, the
    // decimal view's indicator is left as it is.
    if (!isViewLoaded() || !m_priceActivityView || !m_priceActivityView->isAnimating()) {
        return;
    }
    m_priceActivityView->stopAnimating();
    if (m_decimalPriceViewActivityIndicator) {
        m_decimalPriceViewActivityIndicator->stopAnimating();
    }
}

// ---- the closest car ----

void ORVBookingViewController::performClosestVehicleRequest() {
    const auto from = fromAddress();
    // With no origin there is nothing to ask for. The refresh still runs and removes the row,
    // because it needs an origin.
    if (!from) {
        updateClosestCarInformationCell();
        return;
    }
    QPointer<ORVBookingViewController> screen = this;
    OrvantaAPIClient::sharedClient().closestVehiclesInformationForAdress(
        *from,
        [screen](const QJsonObject& answer) {
            if (!screen) {
                return;
            }
            // Stores the clamped estimate, or no estimate when the answer lacks a usable one; the
            // refresh then shows or removes the row.
            screen->m_orderInformation->setEstimatedClosestCarInSeconds(closestCarEstimateFromAnswer(answer));
            screen->updateClosestCarInformationCell();
        },
        [screen](const std::optional<kit::Error>&) {
            if (!screen) {
                return;
            }
            // A failed request clears the estimate so the row disappears instead of showing an old
            // time.
            screen->m_orderInformation->setEstimatedClosestCarInSeconds(std::nullopt);
            screen->updateClosestCarInformationCell();
        });
}

void ORVBookingViewController::updateClosestCarInformationCell() {
    if (!m_tableView || !m_orderInformation) {
        return;
    }
    if (!m_closestCarCell) {
        // The cell is made once and reused on every later refresh.
        m_closestCarCell = ORVInstanceableCell::newCellFromNib<ORVBookingClosestCarCell>();
        if (m_closestCarCell) {
            // The cell belongs to the table from the start, whether or not its row ever shows.
            m_closestCarCell->hide();
            m_closestCarCell->setParent(m_tableView->contentView());
        }
    }
    if (!m_closestCarCell) {
        return;
    }
    const auto estimate = m_orderInformation->estimatedClosestCarInSeconds();
    m_closestCarCell->updateEstimatedTime(estimate);
    // The row belongs on screen only with an estimate, a trip for now (not travel later) and an
    // origin.
    const bool due = estimate && !m_orderInformation->isTravelLater() && fromAddress();
    auto& sections = m_tableView->sections();
    const auto options = sections.sectionWithKey(OptionsSection);
    const int section = static_cast<int>(sections.indexOfSectionWithKey(OptionsSection));
    // Without the options section the row cannot be placed, so only the cell's text is updated.
    if (!options || section < 0) {
        return;
    }
    const qint64 index = options->rows().indexOfRowWithKey(ClosestCarRow);
    // An index outside the rows counts as not shown.
    const bool shown = index >= 0 && index < static_cast<qint64>(options->rows().count());
    if (due && !shown) {
        options->rows().addRow(
            ORVTableViewRow::rowWithKey(ClosestCarRow, m_closestCarCell, kClosestCarRowHeight));
        // The row is appended, so its index is the new count minus one: with 3 rows before, it
        // lands at row 3. The model changes before the table update so their row counts agree.
        const int row = static_cast<int>(options->rows().count()) - 1;
        m_tableView->performBatchUpdates([this, row, section] {
            m_tableView->insertRows({kit::IndexPath::forRow(row, section)},
                                    kit::TableView::RowAnimation::Top);
        });
    } else if (!due && shown) {
        // The model row is removed first, then the table deletes the same index.
        options->rows().removeRowAtIndex(static_cast<quint64>(index));
        m_tableView->performBatchUpdates([this, index, section] {
            m_tableView->deleteRows({kit::IndexPath::forRow(static_cast<int>(index), section)},
                                    kit::TableView::RowAnimation::Fade);
        });
    }
}
