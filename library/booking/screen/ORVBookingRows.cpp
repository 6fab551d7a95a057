/*
 * Builds the rows of the booking screen. Each factory makes a cell from its layout file, returns
 * null when that fails, and fills in placeholder content. Cells keep no pointers to their
 * subviews: every accessor looks the child up by object name, so a missing name yields null, and
 * every setter here skips null. Cells that remember a text key read it again in localizeCell, and
 * the update methods rewrite the detail labels from booking data.
 */
#include "booking/screen/ORVBookingRows.h"

#include "artwork/icons/ORVBookTaxiViewIcons.h"
#include "booking/ORVOrderInformation.h"
#include "booking/ORVTravelInformation.h"
#include "core/NSDate_Helper.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAddress.h"
#include "core/ORVPassengerOption.h"
#include "core/ORVTexts.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"

#include <cmath>

namespace {

using ORVTexts::text;

// Tolerates a missing label, so the rows can share this helper even when a layout omits one.
void setText(kit::Label* label, const QString& value) {
    if (label) {
        label->setText(value);
    }
}

// findChild searches all descendants by object name. It returns null when no child matches or when
// the matching child has a different type.
template <class Child> Child* child(const QWidget* cell, const char* name) {
    return cell->findChild<Child*>(QString::fromLatin1(name));
}

// Converts the image through the library helper before setting it; a missing view is skipped.
void setIcon(kit::ImageView* view, const QImage& image) {
    if (view) {
        view->setImage(UIImage_OrvantaLibrary::imageOf(image));
    }
}

} // namespace

// ---- address row ----

ORVAddressCell::ORVAddressCell(QWidget* parent) : ORVInstanceableCell(parent) {}

ORVAddressCell* ORVAddressCell::newAddressCellWithTitleKey(const QString& titleKey) {
    auto* cell = newCellFromNib<ORVAddressCell>();
    if (!cell) {
        return nullptr;
    }
    // The key, not the translated text, is kept so that localizeCell can look it up again.
    cell->m_titleKey = titleKey;
    // Starts empty: a null address blanks both address labels.
    cell->setAddress(nullptr);
    cell->localizeCell();
    return cell;
}

kit::Label* ORVAddressCell::titleLabel() const {
    return child<kit::Label>(this, "titleLabel");
}
kit::Label* ORVAddressCell::streetLabel() const {
    return child<kit::Label>(this, "streetLabel");
}
kit::Label* ORVAddressCell::cityLabel() const {
    return child<kit::Label>(this, "cityLabel");
}
kit::Button* ORVAddressCell::rightButton() const {
    return child<kit::Button>(this, "rightButton");
}

void ORVAddressCell::localizeCell() {
    setText(titleLabel(), text(m_titleKey));
}

void ORVAddressCell::setAddress(const std::shared_ptr<ORVAddress>& address) {
    setText(streetLabel(), address ? address->displayStringWithStreetNumber(true) : QString());
    setText(cityLabel(), address ? address->city() : QString());
}

// ---- time row ----

ORVTravelTimeCell::ORVTravelTimeCell(QWidget* parent) : ORVInstanceableCell(parent) {}

ORVTravelTimeCell* ORVTravelTimeCell::newTravelTimeCellWithTitleKey(const QString& titleKey) {
    auto* cell = newCellFromNib<ORVTravelTimeCell>();
    if (!cell) {
        return nullptr;
    }
    // The title key is not stored here; only the update methods set the title afterwards.
    setText(cell->titleLabel(), text(titleKey));
    setText(cell->topDetailLabel(), QString());
    setText(cell->bottomDetailLabel(), QString());
    setIcon(cell->iconImageView(), ORVBookTaxiViewIcons::clockImage());
    return cell;
}

kit::Label* ORVTravelTimeCell::titleLabel() const {
    return child<kit::Label>(this, "titleLabel");
}
kit::Label* ORVTravelTimeCell::topDetailLabel() const {
    return child<kit::Label>(this, "topDetailLabel");
}
kit::Label* ORVTravelTimeCell::bottomDetailLabel() const {
    return child<kit::Label>(this, "bottomDetailLabel");
}
kit::ImageView* ORVTravelTimeCell::iconImageView() const {
    return child<kit::ImageView>(this, "iconImageView");
}

void ORVTravelTimeCell::updateWithOrderInformation(const ORVOrderInformation& orderInformation) {
    const auto trip = orderInformation.travelInformation();
    // Travel later without travel information still shows the travel-now text.
    if (orderInformation.isTravelLater() && trip) {
        updateForTravelLaterWithTitle(text(QStringLiteral("booking_pickup_at")),
                                      trip->pickupDateAndTimeZone(), trip->arrivalDateAndTimeZone(),
                                      text(QStringLiteral("arrival")));
    } else {
        updateForTravelNow();
    }
}

void ORVTravelTimeCell::updateForTravelNow() {
    setText(titleLabel(), text(QStringLiteral("booking_pickup_at")));
    setText(topDetailLabel(), text(QStringLiteral("booking_travel_now")));
    setText(bottomDetailLabel(), QString());
}

void ORVTravelTimeCell::updateForTravelLaterWithTitle(
    const QString& title, const std::optional<ORVDateAndTimeZone>& topDetailTime,
    const std::optional<ORVDateAndTimeZone>& bottomDetailTime, const QString& bottomDetailPrefix) {
    setText(titleLabel(), title);
    // The top line is the full pickup date and time. The bottom line is the prefix, a period and a
    // blank, then the time: prefix Arrival and time 14:30 give Arrival. 14:30. An absent time
    // empties its line.
    setText(topDetailLabel(),
            topDetailTime ? NSDate_Helper::stringFromDateAndTimeZone(topDetailTime, true) : QString());
    setText(bottomDetailLabel(), bottomDetailTime
                                     ? bottomDetailPrefix + QStringLiteral(". ") +
                                           NSDate_Helper::timeStringFromDateAndTimeZone(bottomDetailTime)
                                     : QString());
}

// ---- passenger row ----

ORVPassengerOptionCell::ORVPassengerOptionCell(QWidget* parent) : ORVInstanceableCell(parent) {}

ORVPassengerOptionCell* ORVPassengerOptionCell::newPassengerCellWithTitleKey(const QString& titleKey) {
    auto* cell = newCellFromNib<ORVPassengerOptionCell>();
    if (!cell) {
        return nullptr;
    }
    cell->m_titleKey = titleKey;
    cell->localizeCell();
    setText(cell->detailLabel(), QString());
    setIcon(cell->iconImageView(), ORVBookTaxiViewIcons::passengerImage());
    return cell;
}

kit::Label* ORVPassengerOptionCell::titleLabel() const {
    return child<kit::Label>(this, "titleLabel");
}
kit::Label* ORVPassengerOptionCell::detailLabel() const {
    return child<kit::Label>(this, "detailLabel");
}
kit::ImageView* ORVPassengerOptionCell::iconImageView() const {
    return child<kit::ImageView>(this, "iconImageView");
}

void ORVPassengerOptionCell::localizeCell() {
    // Base localization runs first, then the title is set from the stored key.
    ORVInstanceableCell::localizeCell();
    setText(titleLabel(), text(m_titleKey));
}

void ORVPassengerOptionCell::updateWithPassengerOption(const std::shared_ptr<ORVPassengerOption>& option) {
    setText(detailLabel(), option ? option->name() : QString());
}

// ---- closest-car row ----

ORVBookingClosestCarCell::ORVBookingClosestCarCell(QWidget* parent) : ORVInstanceableCell(parent) {}

kit::Label* ORVBookingClosestCarCell::titleLabel() const {
    return child<kit::Label>(this, "titleLabel");
}

void ORVBookingClosestCarCell::updateEstimatedTime(std::optional<double> seconds) {
    // Stored so that localizeCell can rebuild the text in the current language; nullopt empties
    // the label.
    m_estimatedTimeInSeconds = seconds;
    localizeCell();
}

void ORVBookingClosestCarCell::localizeCell() {
    setText(titleLabel(), m_estimatedTimeInSeconds ? NSString_OrvantaLibrary::stringByFillingPlaceholder(
                                                         text(QStringLiteral("closest_car_message")),
                                                         getTimeStringFromSeconds(*m_estimatedTimeInSeconds))
                                                   : QString());
}

QString ORVBookingClosestCarCell::getTimeStringFromSeconds(double seconds) {
    // Saturate first: the estimate comes from outside and may be anything a double holds.
    const double bounded = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 1.0e9) : 0.0;
    // Rounds to whole minutes, going up only when more than half a minute is left: 95 s gives 1
    // minute plus 35 s, so 2; 150 s stays 2; 200 s gives 3. At least 2 is shown, so zero, negative
    // and non-finite estimates all read 2.
    long long minutes = static_cast<long long>(bounded / 60);
    if (bounded - minutes * 60.0 > 30) {
        ++minutes;
    }
    return QString::number(std::max(minutes, 2LL));
}
