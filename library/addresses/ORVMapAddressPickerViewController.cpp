/*
 * Lets the passenger pick an address by moving a map under a pin fixed at its centre. Once the map
 * settles, the screen reverse-geocodes the centre after a delay and reports the result to its map
 * delegate. A wildcard recognizer on the map turns raw touches into flags (moved, moving, touched,
 * double tap) that decide whether a settle triggers a lookup; pending lookups are cancelled when a
 * new touch begins. The embedding screen drives the picker through setMapViewEnabled,
 * updateMapExpanded, centerUserLocation and selectCurrentAddress, and selectCurrentAddress hands
 * the chosen address to the picker delegate.
 */
#include "addresses/ORVMapAddressPickerViewController.h"

#include "addresses/ORVAddressPickerDelegate.h"
#include "addresses/ORVAddressTypeHelper.h"
#include "addresses/ORVMapAddressPickerViewControllerDelegate.h"
#include "core/ORVAddress.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVTexts.h"
#include "core/OrvantaAPIClient.h"
#include "core/OrvantaLibrary.h"
#include "ui/extensions/ORVMapPassengerPosition.h"
#include "ui/views/ORVWildcardGestureRecognizer.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/services/UsageAnalytics.h"
#include "kit/ui/Application.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/gestures/PanGestureRecognizer.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"
#include "kit/ui/gestures/Touch.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/map/MapUserLocation.h"
#include "kit/ui/map/MapViewDelegate.h"

#include <QEvent>
#include <QLineF>

namespace {

const QString kTitleKey = QStringLiteral("map_picker_title");
const QString kActivePinName = QStringLiteral("pin_map_active");
const QString kRestingPinName = QStringLiteral("pin_map");
// Where the pin pictures put the pin's tip, in points from their top left corner.
constexpr QPointF kPinTip(16, 48);

} // namespace

/// The screen as its map's delegate, which the map holds weakly.
class ORVMapAddressPickerViewController::MapDelegate : public kit::MapViewDelegate {
public:
    // Holds the screen through a QPointer, so callbacks that arrive after the screen is destroyed
    // are dropped.
    explicit MapDelegate(ORVMapAddressPickerViewController* screen) : m_screen(screen) {}

    void mapViewRegionDidChangeAnimated(kit::MapView&, bool animated) override {
        if (m_screen) {
            m_screen->mapViewRegionDidChangeAnimated(animated);
        }
    }
    void mapViewDidUpdateUserLocation(kit::MapView&, kit::MapUserLocation& userLocation) override {
        if (m_screen) {
            m_screen->mapViewDidUpdateUserLocation(userLocation);
        }
    }

private:
    QPointer<ORVMapAddressPickerViewController> m_screen;
};

// The map delegate is made here but given to the map only in viewWillAppear. This shared_ptr is
// what keeps it alive.
ORVMapAddressPickerViewController::ORVMapAddressPickerViewController(
    std::weak_ptr<ORVAddressPickerDelegate> delegate, unsigned addressType)
    : m_delegate(std::move(delegate)), m_mapDelegate(std::make_shared<MapDelegate>(this)),
      m_addressType(addressType) {}

// Detaches everything that could call back into this object: the map delegate, both recognizers
// and the notification observers.
ORVMapAddressPickerViewController::~ORVMapAddressPickerViewController() {
    if (m_mapView) {
        m_mapView->setDelegate({});
    }
    removeGestureRecognizers();
    kit::NotificationCenter::defaultCenter().removeObserver(this);
}

std::shared_ptr<ORVMapAddressPickerViewController>
ORVMapAddressPickerViewController::mapAddressPickerWithDelegate(
    const std::weak_ptr<ORVAddressPickerDelegate>& delegate, unsigned addressType) {
    return kit::makeShared<ORVMapAddressPickerViewController>(delegate, addressType);
}

// Null once removeGestureRecognizers has cleared the pointer or the recognizer has been destroyed.
ORVWildcardGestureRecognizer* ORVMapAddressPickerViewController::mapTapGesture() const {
    return qobject_cast<ORVWildcardGestureRecognizer*>(m_mapTapGesture.data());
}

kit::TapGestureRecognizer* ORVMapAddressPickerViewController::backgroundTapGesture() const {
    return qobject_cast<kit::TapGestureRecognizer*>(m_backgroundTapGesture.data());
}

// ---- building ----

void ORVMapAddressPickerViewController::viewDidLoad() {
    ORVBaseViewController::viewDidLoad();
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets({{"mapView", m_mapView}, {"mapPinImageView", m_mapPinImageView}});
    }
    // Without either outlet the screen stays inert, with no pin, recognizers, observers or
    // position following.
    if (!m_mapView || !m_mapPinImageView) {
        return;
    }
    if (auto* root = qobject_cast<kit::View*>(view())) {
        root->setClipsToBounds(true);
    }
    kit::Bundle* bundle = OrvantaLibrary::libraryBundle();
    // A missing bundle or picture leaves a null image, and placePin then falls back to a 32×52
    // size.
    m_activePinImage = bundle ? kit::Image::named(kActivePinName, *bundle) : kit::Image();
    m_notActivePinImage = bundle ? kit::Image::named(kRestingPinName, *bundle) : kit::Image();
    showPin(false);
    // The pin only marks the centre: touches on it reach the map beneath.
    m_mapPinImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Map resizes and moves place the pin again through eventFilter.
    m_mapView->installEventFilter(this);
    placePin();

    setScreenName(ORVAddressTypeHelper::addressPickerPrefixFromAddressType(m_addressType) +
                  QStringLiteral("Karta"));
    addGestureRecognizers();
    kit::NotificationCenter& center = kit::NotificationCenter::defaultCenter();
    // In the background, both recognizers are detached.
    center.addObserver(this, kit::Application::DidEnterBackgroundNotification,
                       [this](const kit::Notification&) { removeGestureRecognizers(); });
    // Becoming active without having been in the background finds the old pair still attached:
    // it goes first, so that each touch reaches the callbacks once.
    center.addObserver(this, kit::Application::DidBecomeActiveNotification, [this](const kit::Notification&) {
        removeGestureRecognizers();
        addGestureRecognizers();
    });
    ORVMapPassengerPosition::follow(m_mapView);
    localizeView();
}

void ORVMapAddressPickerViewController::localizeView() {
    ORVBaseViewController::localizeView();
    setTitle(ORVTexts::text(kTitleKey));
}

void ORVMapAddressPickerViewController::viewWillAppear(bool animated) {
    ORVBaseViewController::viewWillAppear(animated);
    if (m_mapView) {
        // Set on every appearance, together with the user-location display.
        m_mapView->setDelegate(m_mapDelegate);
        m_mapView->setShowsUserLocation(true);
    }
}

bool ORVMapAddressPickerViewController::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && watched == m_mapView) {
        placePin();
    }
    return ORVBaseViewController::eventFilter(watched, event);
}

void ORVMapAddressPickerViewController::placePin() {
    if (!m_mapView || !m_mapPinImageView) {
        return;
    }
    // The pin's top left goes at the map's centre minus the tip offset, so the tip marks the
    // centre. Example: a map at (0,0) sized 375×400 has integer centre (187,199), which is shifted
    // to (187.5,199.5), giving a top left of (171.5,151.5) before rounding.
    const QSize size = m_notActivePinImage.isNull() ? QSize(32, 52) : m_notActivePinImage.size().toSize();
    const QPointF centre = m_mapView->geometry().center() + QPointF(0.5, 0.5);
    m_mapPinImageView->setGeometry(QRectF(centre - kPinTip, QSizeF(size)).toRect());
    // Raised so the map does not cover it.
    m_mapPinImageView->raise();
}

void ORVMapAddressPickerViewController::showPin(bool active) {
    if (m_mapPinImageView) {
        m_mapPinImageView->setImage(active ? m_activePinImage : m_notActivePinImage);
    }
}

// ---- recognizers ----

void ORVMapAddressPickerViewController::addGestureRecognizers() {
    if (!m_mapView) {
        return;
    }
    // Every callback holds the screen by QPointer and does nothing once the screen is gone.
    auto* wildcard = new ORVWildcardGestureRecognizer();
    QPointer<ORVMapAddressPickerViewController> self(this);
    wildcard->setTouchesBeganCallback([self](const kit::Touch& touch) {
        if (self) {
            self->touchesBegan(touch);
        }
    });
    wildcard->setTouchesMovedCallback([self](const kit::Touch& touch) {
        if (self) {
            self->touchesMoved(touch);
        }
    });
    wildcard->setTouchesEndedCallback([self](const kit::Touch& touch) {
        if (self) {
            self->touchesEnded(touch);
        }
    });
    wildcard->setTouchesCancelledCallback([self](const kit::Touch& touch) {
        if (self) {
            self->touchesCancelled(touch);
        }
    });
    kit::GestureRecognizer::addGestureRecognizer(m_mapView, wildcard);
    m_mapTapGesture = wildcard;

    // Taps anywhere in the root view are reported to the map delegate. Not cancelling touches lets
    // the same taps still reach the views beneath.
    auto* tap =
        new kit::TapGestureRecognizer(this, [this](kit::GestureRecognizer&) { backgroundViewTapped(); });
    tap->setCancelsTouchesInView(false);
    kit::GestureRecognizer::addGestureRecognizer(view(), tap);
    m_backgroundTapGesture = tap;
}

// The pointers are cleared even when removal was skipped, so a later add starts from an empty
// pair. view() is used only once the view has been loaded.
void ORVMapAddressPickerViewController::removeGestureRecognizers() {
    if (m_mapView && mapTapGesture()) {
        kit::GestureRecognizer::removeGestureRecognizer(m_mapView, mapTapGesture());
    }
    if (isViewLoaded() && backgroundTapGesture()) {
        kit::GestureRecognizer::removeGestureRecognizer(view(), backgroundTapGesture());
    }
    m_mapTapGesture.clear();
    m_backgroundTapGesture.clear();
}

void ORVMapAddressPickerViewController::touchesBegan(const kit::Touch& touch) {
    // The start point is compared with the end point later to tell a tap from a drag.
    m_touchStart = m_mapView ? touch.locationInView(m_mapView) : QPointF();
    // A new touch cancels every lookup still waiting, so none fires while the finger is down.
    cancelDelayedGeocodes();
    showPin(true);
}

void ORVMapAddressPickerViewController::touchesMoved(const kit::Touch&) {
    // The moved flag stays set until a found address arrives while no finger is dragging. The
    // moving flag lasts only until the touch ends.
    m_userHasMovedMap = true;
    m_userIsMovingMap = true;
}

void ORVMapAddressPickerViewController::touchesCancelled(const kit::Touch&) {
    m_userIsMovingMap = false;
    // A cancelled touch counts as the map settling, just like an ended one.
    mapViewRegionDidChangeAnimated(false);
    showPin(false);
}

void ORVMapAddressPickerViewController::touchesEnded(const kit::Touch& touch) {
    showPin(false);
    m_userIsMovingMap = false;
    // A finger that travelled drew the map along: that was no tap, whatever went before it.
    const bool travelled = m_mapView && QLineF(touch.locationInView(m_mapView), m_touchStart).length() >
                                            kit::PanGestureRecognizer::kHysteresis;
    // Example: a finger that moved farther than the pan hysteresis between start and end gives
    // tapCount 0, so neither branch runs and only the settle below happens.
    const int tapCount = travelled ? 0 : touch.tapCount();
    if (tapCount == 2) {
        // A double tap counts as a move, so the settle below schedules a lookup. The flag also
        // stops any pending single-tap recentre.
        m_userHasMovedMap = true;
        m_wasDoubleTap = true;
    } else if (tapCount == 1) {
        m_wasDoubleTap = false;
        // A single tap on the open map recentres on the tapped point after kSingleTapSeconds,
        // unless a second tap turns it into a double tap in the meantime.
        if (m_mapExpanded && m_mapView) {
            const QPointF point = touch.locationInView(m_mapView);
            kit::Scheduler::shared().after(kSingleTapSeconds, this,
                                           [this, point] { scrollToLocationIfMapNotDoubleTapped(point); });
        }
    }
    // Every ended touch goes through the settle logic as an unanimated region change.
    mapViewRegionDidChangeAnimated(false);
}

void ORVMapAddressPickerViewController::backgroundViewTapped() {
    if (const auto mapDelegate = mapAddressPickerDelegate()) {
        mapDelegate->didTapMapViewForMapAddressPickerViewController(this);
    }
}

// ---- settling and lookups ----

void ORVMapAddressPickerViewController::mapViewRegionDidChangeAnimated(bool animated) {
    // Unanimated changes, which touch ends and cancels pass in, mark the map as touched and
    // schedule a lookup only if the map was moved. Animated changes schedule a lookup only while
    // the map has never been touched.
    if (!animated) {
        m_userHasTouchedMap = true;
        if (m_userHasMovedMap) {
            scheduleDelayedGeocode();
        }
    } else if (!m_userHasTouchedMap) {
        scheduleDelayedGeocode();
    }
}

void ORVMapAddressPickerViewController::scheduleDelayedGeocode() {
    // Each pending lookup's handle is kept so that cancelDelayedGeocodes can cancel them all.
    // Several may be pending at once.
    m_delayedGeocodes.push_back(
        kit::Scheduler::shared().after(kSettleSeconds, this, [this] { delayedGeocodeCallback(); }));
}

void ORVMapAddressPickerViewController::cancelDelayedGeocodes() {
    for (const kit::Scheduler::Handle handle : m_delayedGeocodes) {
        kit::Scheduler::shared().cancel(handle);
    }
    m_delayedGeocodes.clear();
}

void ORVMapAddressPickerViewController::delayedGeocodeCallback() {
    // The conditions are checked when the timer fires, not when it was scheduled. A collapsed map,
    // or one neither moved nor double-tapped since the last found address, triggers no lookup.
    if (m_mapExpanded && (m_userHasMovedMap || m_wasDoubleTap) && m_mapView) {
        geocodeLocation(m_mapView->centerCoordinate());
    }
}

void ORVMapAddressPickerViewController::scrollToLocationIfMapNotDoubleTapped(const QPointF& pointInMap) {
    // A double tap arrived during the wait, so the flag is used up and the tap does not recentre.
    if (m_wasDoubleTap) {
        m_wasDoubleTap = false;
        return;
    }
    if (m_mapView) {
        // The tapped point is converted to a coordinate, and the map moves there while keeping its
        // current span.
        zoomToCoordinates(m_mapView->convertPoint(pointInMap, m_mapView), m_mapView->region().span);
    }
}

void ORVMapAddressPickerViewController::zoomToCoordinates(const QGeoCoordinate& coordinate,
                                                          const kit::CoordinateSpan& span) {
    if (!m_mapView) {
        return;
    }
    m_mapView->setRegion({coordinate, span}, true);
    // The lookup waits for the map's own move to end, so that it asks for where the map stops.
    kit::Scheduler::shared().after(kit::MapView::kRegionAnimationSeconds, this, [this] {
        if (m_mapView) {
            geocodeLocation(m_mapView->centerCoordinate());
        }
    });
}

void ORVMapAddressPickerViewController::mapViewDidUpdateUserLocation(kit::MapUserLocation& userLocation) {
    // The collapsed map follows the passenger; the open one only until it was first positioned.
    if ((m_userHasTouchedMap && m_mapExpanded) || !m_mapView) {
        return;
    }
    const QGeoCoordinate fix = userLocation.coordinate();
    // Recentres on each fix without animation, at the standard span.
    m_mapView->setRegion({fix, {kMapSpan, kMapSpan}}, false);
    const double accuracy = userLocation.horizontalAccuracy();
    // Only an open map with a fix whose accuracy is non-negative and under kFixAccuracyMetres
    // counts as positioned. That marks the map as touched, which ends this following, and looks
    // the fix up.
    if (accuracy >= 0 && accuracy < kFixAccuracyMetres && m_mapExpanded) {
        m_userHasTouchedMap = true;
        geocodeLocation(fix);
    }
}

void ORVMapAddressPickerViewController::geocodeLocation(const QGeoCoordinate& coordinate) {
    if (const auto mapDelegate = mapAddressPickerDelegate()) {
        // The delegate hears that the search has started before the request is sent.
        mapDelegate->didStartSearchingForAddressWithMapAddressPickerViewController(this);
    }
    QPointer<ORVMapAddressPickerViewController> self(this);
    // Success and failure both end in reportFound, failure with a null address, so the delegate
    // hears back as long as the screen still exists.
    OrvantaAPIClient::sharedClient().closestAddressToCoordinate(
        coordinate,
        [self](const std::shared_ptr<ORVAddress>& address) {
            if (self) {
                self->reportFound(address);
            }
        },
        [self](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) {
            if (self) {
                self->reportFound(nullptr);
            }
        });
}

void ORVMapAddressPickerViewController::reportFound(const std::shared_ptr<ORVAddress>& address) {
    // A null address or a missing map keeps the previous selection.
    if (address && m_mapView) {
        m_selectedAddress = address;
        // While a finger is still dragging, the map is left where it is. Otherwise the moved flag
        // resets and the map moves to the found address.
        if (!m_userIsMovingMap) {
            m_userHasMovedMap = false;
            const QGeoCoordinate found(address->latitude(), address->longitude());
            // The (0,0) value that returnToPassenger sets marks the first result since a reset.
            // That result also sets the span, while later results only move the centre.
            if (m_geocodedCoordinate == QGeoCoordinate(0, 0)) {
                m_mapView->setRegion({found, {kMapSpan, kMapSpan}}, true);
            } else {
                m_mapView->setCenterCoordinate(found, true);
            }
        }
        // Recorded for every found address, so after a reset only the first result sets the
        // region.
        m_geocodedCoordinate = m_mapView->centerCoordinate();
    }
    if (const auto mapDelegate = mapAddressPickerDelegate()) {
        // Called for null results too.
        mapDelegate->mapAddressPickerViewControllerDidFoundAddress(this, address);
    }
}

// ---- what the embedding screen calls ----

void ORVMapAddressPickerViewController::setMapViewEnabled(bool enabled) {
    // Loads the view first so the outlets exist before they are changed.
    loadViewIfNeeded();
    if (!m_mapView) {
        return;
    }
    m_mapView->setUserInteractionEnabled(enabled);
    m_mapView->setScrollEnabled(enabled);
    m_mapView->setZoomEnabled(enabled);
    m_mapView->setPitchEnabled(enabled);
    if (m_mapPinImageView) {
        kit::AnimationOptions options;
        options.duration = kPinFadeSeconds;
        // Fades the pin to fully shown or fully hidden over kPinFadeSeconds rather than switching
        // it at once.
        kit::Animator::shared().animate(options,
                                        {kit::AnimatedChange::alpha(m_mapPinImageView, enabled ? 1 : 0)});
    }
}

void ORVMapAddressPickerViewController::updateMapExpanded(bool expanded) {
    loadViewIfNeeded();
    m_mapExpanded = expanded;
    // Collapsing returns to the passenger. Opening with no address yet looks up whatever the map
    // is centred on.
    if (!expanded) {
        returnToPassenger();
    } else if (!m_selectedAddress && m_mapView) {
        geocodeLocation(m_mapView->centerCoordinate());
    }
}

void ORVMapAddressPickerViewController::returnToPassenger() {
    if (!m_mapView || !m_mapView->userLocation()->isLocated()) {
        return; // nowhere to return to: the map and its address stay as they are
    }
    // Clears pending lookups, the selection and the flags. It also resets m_geocodedCoordinate so
    // the next found address sets the region afresh.
    cancelDelayedGeocodes();
    m_selectedAddress.reset();
    m_geocodedCoordinate = QGeoCoordinate(0, 0);
    m_userHasMovedMap = false;
    m_wasDoubleTap = false;
    m_mapView->setRegion({m_mapView->userLocation()->coordinate(), {kMapSpan, kMapSpan}}, false);
}

void ORVMapAddressPickerViewController::centerUserLocation() {
    loadViewIfNeeded();
    if (m_mapView) {
        // Moves to the passenger with animation at the standard span, with a lookup once the move
        // ends.
        zoomToCoordinates(m_mapView->userLocation()->coordinate(), {kMapSpan, kMapSpan});
    }
}

void ORVMapAddressPickerViewController::selectCurrentAddress() {
    const QString label =
        m_selectedAddress ? m_selectedAddress->displayStringWithStreetNumber(true) : QString();
    ORVGoogleAnalyticsHelper::sendEventWithCategory(
        ORVAddressTypeHelper::addressPickerPrefixFromAddressType(m_addressType) +
            QStringLiteral("Välj gatnummer"),
        QStringLiteral("Karta"), label, std::nullopt);
    kit::UsageAnalytics::sharedInstance().logEvent(QStringLiteral("ADDRESSPICK"),
                                                   {{QStringLiteral("method"), QStringLiteral("MAP")}});
    if (const auto pickDelegate = delegate()) {
        // The delegate gets m_selectedAddress even when it is null.
        pickDelegate->addressPickerDidPickAddress(this, m_selectedAddress, m_addressType);
    }
}
