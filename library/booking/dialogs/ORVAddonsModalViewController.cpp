/*
 * Runs the extras dialog: binds its outlets from the loaded layout, labels them, removes the rows
 * of extras not offered, and gives each remaining row a tap that flips its extra in a private set
 * and redraws its picture. The set starts from the order's chosen extras; save passes it to the
 * delegate and closes, while cancel only closes. Any outlet may be null, so each step checks
 * before touching one.
 */
#include "booking/dialogs/ORVAddonsModalViewController.h"

#include "artwork/icons/ORVBigAddonImage.h"
#include "booking/ORVOrderInformation.h"
#include "core/ORVTexts.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"
#include "ui/extensions/UIView_OrvantaLibrary.h"
#include "ui/modal/ORVDialogButtons.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"

namespace {

using ORVTexts::text;

// Tolerates an unbound outlet, so localizeView works whatever the layout holds.
void setText(kit::Label* label, const char* key) {
    if (label) {
        label->setText(text(key));
    }
}

} // namespace

std::shared_ptr<ORVAddonsModalViewController>
ORVAddonsModalViewController::newAddonsViewControllerWithDelegate(
    const std::weak_ptr<ORVAddonsModalViewControllerDelegate>& delegate,
    const std::shared_ptr<ORVOrderInformation>& orderInformation) {
    return kit::makeShared<ORVAddonsModalViewController>(delegate, orderInformation);
}

ORVAddonsModalViewController::ORVAddonsModalViewController(
    const std::weak_ptr<ORVAddonsModalViewControllerDelegate>& delegate,
    const std::shared_ptr<ORVOrderInformation>& orderInformation)
    : m_delegate(delegate) {
    // A null order leaves both lists empty, so viewDidLoad removes all three rows and save reports
    // an empty set. An empty optional for the offered list counts as no extras offered.
    if (orderInformation) {
        m_avaliableAddons = orderInformation->avaliableAddons().value_or(QStringList());
        // A value copy: toggling edits this set, not the one held by orderInformation.
        m_addons = orderInformation->addons();
    }
}

void ORVAddonsModalViewController::viewDidLoad() {
    ORVModalViewController::viewDidLoad();
    // Without a layout no outlet is bound, so every later step finds null pointers and does
    // nothing.
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets({{"titleLabel", m_titleLabel},
                             {"saveButton", m_saveButton},
                             {"cancelButton", m_cancelButton},
                             {"scrollView", m_scrollView},
                             {"environmentalCarView", m_environmentalCarView},
                             {"stationWagonView", m_stationWagonView},
                             {"fossilFreeView", m_fossilFreeView},
                             {"environmentalCarImageView", m_environmentalCarImageView},
                             {"stationWagonImageView", m_stationWagonImageView},
                             {"fossilFreeImageView", m_fossilFreeImageView},
                             {"environmentalCarLabel", m_environmentalCarLabel},
                             {"stationWagonLabel", m_stationWagonLabel},
                             {"fossilFreeLabel", m_fossilFreeLabel},
                             {"fossilFreeDescriptionLabel", m_fossilFreeDescriptionLabel}});
    }
    // Runs after binding, because it writes into the bound labels and buttons.
    localizeView();

    // Takes a pointer to member so the three rows share one wiring; each tap on a view calls the
    // toggle chosen for it.
    const auto tapTo = [this](kit::View* view, void (ORVAddonsModalViewController::*toggle)()) {
        if (view) {
            kit::GestureRecognizer::addGestureRecognizer(
                view, new kit::TapGestureRecognizer(
                          this, [this, toggle](kit::GestureRecognizer&) { (this->*toggle)(); }));
        }
    };
    tapTo(m_environmentalCarView, &ORVAddonsModalViewController::didTapEnvironmentalCarView);
    tapTo(m_stationWagonView, &ORVAddonsModalViewController::didTapStationWagonView);
    tapTo(m_fossilFreeView, &ORVAddonsModalViewController::didTapStationFossilFreeView);

    // Draws each picture in its current state before any tap, so extras already on the order start
    // out chosen.
    showImage(ORVOrderInformation::EnvironmentallyFriendlyCar, m_environmentalCarImageView);
    showImage(ORVOrderInformation::StationWagon, m_stationWagonImageView);
    showImage(ORVOrderInformation::FossilFree, m_fossilFreeImageView);

    const std::pair<QString, QPointer<kit::View>> views[] = {
        {ORVOrderInformation::EnvironmentallyFriendlyCar, m_environmentalCarView},
        {ORVOrderInformation::StationWagon, m_stationWagonView},
        {ORVOrderInformation::FossilFree, m_fossilFreeView}};
    // Example: if only StationWagon is offered, the environmental and fossil-free rows are
    // removed. Their image views still got a picture above, and if the chosen set holds their
    // keys, save passes those keys on unchanged.
    for (const auto& [key, view] : views) {
        if (view && !m_avaliableAddons.contains(key)) {
            UIView_OrvantaLibrary::removeFromSuperview(view);
        }
    }

    ORVDialogButtons::onTouch(m_saveButton, this, [this](QObject* sender) { didTapSaveButton(sender); });
    ORVDialogButtons::onTouch(m_cancelButton, this, [this](QObject* sender) { didTapCancelButton(sender); });
}

void ORVAddonsModalViewController::localizeView() {
    setText(m_titleLabel, "confirm_booking_other_options");
    if (m_saveButton) {
        m_saveButton->setTitle(text("settings_save"), kit::Control::Normal);
    }
    if (m_cancelButton) {
        m_cancelButton->setTitle(text("cancel"), kit::Control::Normal);
    }
    setText(m_environmentalCarLabel, "booking_option_environmental_car");
    setText(m_stationWagonLabel, "booking_option_station_wagon");
    setText(m_fossilFreeLabel, "booking_option_fossil_free_car");
    setText(m_fossilFreeDescriptionLabel, "booking_option_fossil_free_car_subtitle");
}

void ORVAddonsModalViewController::showImage(const QString& key, kit::ImageView* imageView) {
    if (!imageView) {
        return;
    }
    // The second argument says whether the extra is chosen, so the same call draws both the on and
    // the off picture.
    const QImage image = ORVBigAddonImage::imageForAddonWithName(key, m_addons.contains(key));
    imageView->setImage(UIImage_OrvantaLibrary::imageOf(image));
}

// Flips membership first, then redraws from the set, so the picture and the set agree after every
// tap.
void ORVAddonsModalViewController::toggle(const QString& key, kit::ImageView* imageView) {
    if (m_addons.contains(key)) {
        m_addons.remove(key);
    } else {
        m_addons.insert(key);
    }
    showImage(key, imageView);
}

void ORVAddonsModalViewController::didTapEnvironmentalCarView() {
    toggle(ORVOrderInformation::EnvironmentallyFriendlyCar, m_environmentalCarImageView);
}

void ORVAddonsModalViewController::didTapStationWagonView() {
    toggle(ORVOrderInformation::StationWagon, m_stationWagonImageView);
}

void ORVAddonsModalViewController::didTapStationFossilFreeView() {
    toggle(ORVOrderInformation::FossilFree, m_fossilFreeImageView);
}

void ORVAddonsModalViewController::didTapSaveButton(QObject*) {
    // If the delegate is gone, the choice is dropped but the dialog still closes; a live delegate
    // hears before the dismissal starts.
    if (auto delegate = m_delegate.lock()) {
        delegate->finishedAddonSelectionWithResult(m_addons);
    }
    dismissViewController(true);
}

// Discards the edits: m_addons is never passed on.
void ORVAddonsModalViewController::didTapCancelButton(QObject*) {
    dismissViewController(true);
}
