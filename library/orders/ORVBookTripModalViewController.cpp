/*
 * Builds and runs the book-again confirmation dialog. The factory and constructor only store the
 * delegate, type and addresses. viewDidLoad binds the loaded layout's outlets by name, fills the
 * labels from the type and addresses, and removes the via row when there is no via address. It
 * then wires the two buttons and the tap outside the box. Every way out dismisses the dialog. Only
 * the confirm path sends an analytics event and calls the delegate, and both are skipped once the
 * delegate is gone.
 */
#include "orders/ORVBookTripModalViewController.h"

#include "core/ORVAddress.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVTexts.h"
#include "ui/modal/ORVDialogButtons.h"

#include "kit/ui/SharedObject.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"

namespace {

using ORVTexts::text;

// A missing address shows as an empty label.
QString addressText(const std::shared_ptr<ORVAddress>& address) {
    return address ? address->displayStringWithStreetNumberAndCity() : QString();
}

} // namespace

std::shared_ptr<ORVBookTripModalViewController>
ORVBookTripModalViewController::newbookTripModalViewControllerWithDelegate(
    const std::weak_ptr<ORVBookTripModalViewControllerDelegate>& delegate, int type,
    const std::shared_ptr<ORVAddress>& fromAddress, const std::shared_ptr<ORVAddress>& toAddress,
    const std::shared_ptr<ORVAddress>& viaAddress) {
    // The factory adds nothing to the constructor; it forwards every argument unchanged and hands
    // back a shared pointer.
    return kit::makeShared<ORVBookTripModalViewController>(delegate, type, fromAddress, toAddress,
                                                           viaAddress);
}

ORVBookTripModalViewController::ORVBookTripModalViewController(
    const std::weak_ptr<ORVBookTripModalViewControllerDelegate>& delegate, int type,
    const std::shared_ptr<ORVAddress>& fromAddress, const std::shared_ptr<ORVAddress>& toAddress,
    const std::shared_ptr<ORVAddress>& viaAddress)
    : m_delegate(delegate), m_type(type), m_fromAddress(fromAddress), m_toAddress(toAddress),
      m_viaAddress(viaAddress) {}

QString ORVBookTripModalViewController::analyticsName() const {
    // Any type other than BookSameTrip, an unchecked value included, gets the return-trip name.
    // That name is both the screen name and the category of the confirm event.
    return m_type == BookSameTrip ? QStringLiteral("Boka resa igen") : QStringLiteral("Boka hemresa");
}

void ORVBookTripModalViewController::viewDidLoad() {
    ORVModalViewController::viewDidLoad();
    setScreenName(analyticsName());
    // Without a loaded layout no outlet is bound, so every null-checked label, button-title and
    // tap step below is skipped.
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets({{"titleLabel", m_titleLabel},
                             {"fromTitleLabel", m_fromTitleLabel},
                             {"fromAddressLabel", m_fromAddressLabel},
                             {"toTitleLabel", m_toTitleLabel},
                             {"toAddressLabel", m_toAddressLabel},
                             {"viaTitleLabel", m_viaTitleLabel},
                             {"viaAddressLabel", m_viaAddressLabel},
                             {"cancelButton", m_cancelButton},
                             {"confirmButton", m_confirmButton},
                             {"dismissView", m_dismissView}});
    }
    if (m_titleLabel) {
        m_titleLabel->setText(text(m_type == BookSameTrip ? "book_trip_again" : "book_returntrip"));
    }
    if (m_fromTitleLabel) {
        m_fromTitleLabel->setText(text("from"));
    }
    if (m_fromAddressLabel) {
        m_fromAddressLabel->setText(addressText(m_fromAddress));
    }
    if (m_toTitleLabel) {
        m_toTitleLabel->setText(text("to"));
    }
    if (m_toAddressLabel) {
        m_toAddressLabel->setText(addressText(m_toAddress));
    }
    if (m_viaAddress) {
        if (m_viaTitleLabel) {
            m_viaTitleLabel->setText(text("via"));
        }
        if (m_viaAddressLabel) {
            m_viaAddressLabel->setText(addressText(m_viaAddress));
        }
    } else {
        // Without a via address its row goes; the layout closes the gap.
        delete m_viaTitleLabel.data();
        // Deleting the labels makes their QPointer members read null, so viaTitleLabel() and
        // viaAddressLabel() return null afterwards. Deleting a pointer that is already null does
        // nothing.
        delete m_viaAddressLabel.data();
    }
    if (m_cancelButton) {
        m_cancelButton->setTitle(text("cancel"), kit::Control::Normal);
    }
    if (m_confirmButton) {
        m_confirmButton->setTitle(text("show_price"), kit::Control::Normal);
    }
    if (m_dismissView) {
        // A tap on the view around the box closes the dialog the same way cancelling does.
        auto* tap =
            new kit::TapGestureRecognizer(this, [this](kit::GestureRecognizer&) { didTapOutsideView(); });
        kit::GestureRecognizer::addGestureRecognizer(m_dismissView, tap);
    }
    // The sender is passed through to both handlers, and both ignore it.
    ORVDialogButtons::onTouch(m_confirmButton, this,
                              [this](QObject* sender) { didTouchConfirmButton(sender); });
    ORVDialogButtons::onTouch(m_cancelButton, this,
                              [this](QObject* sender) { didTouchCancelButton(sender); });
}

void ORVBookTripModalViewController::didTouchConfirmButton(QObject*) {
    // When the delegate is gone, no event is sent and no callback is made, but the dialog still
    // closes.
    if (auto delegate = m_delegate.lock()) {
        // The event category is the screen's name, which keeps events from the two dialog types
        // apart.
        ORVGoogleAnalyticsHelper::sendEventWithCategory(analyticsName(), QStringLiteral("Visa pris"),
                                                        QString(QLatin1String("")), {});
        // The delegate is called before the dismissal starts, with the stored type exactly as it
        // was given.
        delegate->didConfirmBookingWantedWithType(m_type);
    }
    dismissViewController(true);
}

void ORVBookTripModalViewController::didTouchCancelButton(QObject*) {
    // Cancelling reports nothing; it only closes the dialog, animated.
    dismissViewController(true);
}

void ORVBookTripModalViewController::didTapOutsideView() {
    // Behaves exactly like cancel.
    dismissViewController(true);
}
