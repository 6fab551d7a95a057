/*
 * Runs the order screen's map: it takes or makes the map and find-position button, puts a car
 * marker on the map from the order, glides the car to new positions and zooms to keep the
 * annotations (and, when accurate, the passenger) in view. A Delegates object carries the map's
 * and pan recognizer's callbacks back to the view through a guarded pointer. Two flags steer
 * following: m_mapHasBeenMovedByUser is set by any drag or wheel zoom and stops every automatic
 * fit until the button clears it. m_userHasUpdatedLocationBefore makes only the first location fix
 * start a fit. awakeFromNib has to run before the car can be added to the map.
 */
#include "orders/ORVOrderMapView.h"

#include "artwork/icons/ORVCarOnMap.h"
#include "artwork/icons/ORVMapFindPositionIcon.h"
#include "booking/DbDeliveryStatus.h"
#include "booking/DbOrder.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVTexts.h"
#include "orders/ORVAnnotationView.h"
#include "orders/ORVPointAnnotation.h"
#include "ui/extensions/ORVMapPassengerPosition.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"

#include "kit/ui/SharedObject.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/WidgetAlpha.h"
#include "kit/ui/gestures/GestureRecognizerDelegate.h"
#include "kit/ui/gestures/PanGestureRecognizer.h"
#include "kit/ui/map/MapProjection.h"
#include "kit/ui/map/MapUserLocation.h"
#include "kit/ui/map/MapView.h"
#include "kit/ui/map/MapViewDelegate.h"

#include <QResizeEvent>
#include <cmath>

namespace {

// Key of the car title text; the car's vehicle id fills its placeholder.
const QString kCarTitleKey = QStringLiteral("car_title");
// Where the map starts before anything is known: the whole of Sweden.
const QGeoCoordinate kStartCentre(63.194018, 15.556641);
constexpr double kStartLatitudeSpan = 10;
constexpr double kStartLongitudeSpan = 5;
// Set on the car annotation, and also the centre offset given to annotations that are not a car.
constexpr QPointF kMarkerOffset(0, -25);
// The find-position button's distance from the map's edge and from the status area.
constexpr int kButtonMargin = 12;

// Rejects NaN, infinity and out-of-range values; for example (91, 10) and (10, 181) fail, while
// (0, 0) passes.
bool isOnEarth(double latitude, double longitude) {
    return std::isfinite(latitude) && std::isfinite(longitude) && std::abs(latitude) <= 90 &&
           std::abs(longitude) <= 180;
}

/// The square of `side` map points centred on `coordinate`.
kit::MapRect squareAround(const QGeoCoordinate& coordinate, double side) {
    // Map points rather than degrees, so squares of one side have one size across the map.
    const kit::MapPoint centre = kit::MapProjection::mapPointForCoordinate(coordinate);
    // Floored, so an odd side such as 7 gives a half of 3 and the square runs from x−3 to x+4.
    const double half = std::floor(side / 2);
    return kit::MapRect(centre.x() - half, centre.y() - half, side, side);
}

// A null rect means nothing has been gathered yet, so the first square is taken as it is.
kit::MapRect unite(const kit::MapRect& first, const kit::MapRect& second) {
    return first.isNull() ? second : first.united(second);
}

} // namespace

/// The view as the map's delegate and its pan recognizer's, both of which are held weakly.
class ORVOrderMapView::Delegates : public kit::MapViewDelegate, public kit::GestureRecognizerDelegate {
public:
    // Shared with the map and the recognizer; the QPointer makes every call a no-op once the view
    // is destroyed.
    explicit Delegates(ORVOrderMapView* view) : m_view(view) {}

    kit::AnnotationView*
    mapViewViewForAnnotation(kit::MapView& mapView,
                             const std::shared_ptr<kit::MapAnnotation>& annotation) override {
        return m_view ? m_view->mapViewViewForAnnotation(mapView, annotation) : nullptr;
    }
    void mapViewDidAddAnnotationViews(kit::MapView& mapView,
                                      const std::vector<kit::AnnotationView*>& views) override {
        if (m_view) {
            m_view->mapViewDidAddAnnotationViews(mapView, views);
        }
    }
    void mapViewDidUpdateUserLocation(kit::MapView& mapView, kit::MapUserLocation& userLocation) override {
        if (m_view) {
            m_view->mapViewDidUpdateUserLocation(mapView, userLocation);
        }
    }
    // The map's own dragging and zooming keep working while the view watches them.
    bool
    gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(kit::GestureRecognizer&,
                                                                        kit::GestureRecognizer&) override {
        return true;
    }

private:
    QPointer<ORVOrderMapView> m_view;
};

// Made here so it exists before awakeFromNib hands it to the map and the pan recognizer.
ORVOrderMapView::ORVOrderMapView(QWidget* parent)
    : kit::View(parent), m_delegates(std::make_shared<Delegates>(this)) {}

ORVOrderMapView::~ORVOrderMapView() = default;

kit::MapView* ORVOrderMapView::mapView() const {
    return m_mapView;
}

kit::Button* ORVOrderMapView::zoomButton() const {
    return m_zoomButton;
}

void ORVOrderMapView::awakeFromNib() {
    // Waking twice would add a second pan recognizer and duplicate every connection.
    if (m_awake) {
        return;
    }
    m_awake = true;
    takeOrMakeChildren();
    m_mapHasBeenMovedByUser = false;
    // Hidden while the map follows on its own; only a user drag or zoom fades it in.
    kit::WidgetAlpha::setAlpha(m_zoomButton, 0);
    m_mapView->setDelegate(m_delegates);
    m_mapView->setShowsUserLocation(true);
    m_mapView->setRegion({kStartCentre, {kStartLatitudeSpan, kStartLongitudeSpan}}, false);

    // Any pan on the map, from the user, turns automatic following off.
    m_pan = new kit::PanGestureRecognizer(
        this, [this](kit::GestureRecognizer&) { didDragOrZoomMapFromUserInput(); });
    m_pan->setDelegate(m_delegates);
    // Touches still reach the map, so it keeps panning itself.
    m_pan->setCancelsTouchesInView(false);
    kit::GestureRecognizer::addGestureRecognizer(m_mapView, m_pan);
    // The wheel is the mouse's pinch.
    connect(m_mapView, &kit::MapView::zoomedByWheel, this, &ORVOrderMapView::didDragOrZoomMapFromUserInput);

    const QImage icon = ORVMapFindPositionIcon::image();
    m_zoomButton->setImage(UIImage_OrvantaLibrary::imageOf(icon), kit::Control::Normal);
    connect(m_zoomButton, &kit::Control::touchUpInside, this, &ORVOrderMapView::didPressResetZoom);
    // Resizes that came before the children existed were ignored, so the children are placed now.
    placeChildren();

    ORVMapPassengerPosition::follow(m_mapView);
}

void ORVOrderMapView::takeOrMakeChildren() {
    // Children that a layout made are found by object name and kept; missing ones are made under
    // the same names, so a later search finds them.
    m_mapView = findChild<kit::MapView*>(QStringLiteral("mapView"), Qt::FindDirectChildrenOnly);
    if (!m_mapView) {
        m_mapView = new kit::MapView(this);
        m_mapView->setObjectName(QStringLiteral("mapView"));
        // The map goes under every other child, and the button goes on top of it.
        m_mapView->lower();
    }
    m_zoomButton = findChild<kit::Button*>(QStringLiteral("zoomButton"), Qt::FindDirectChildrenOnly);
    if (!m_zoomButton) {
        m_zoomButton = new kit::Button(this);
        m_zoomButton->setObjectName(QStringLiteral("zoomButton"));
    }
    m_zoomButton->raise();
}

void ORVOrderMapView::resizeEvent(QResizeEvent* event) {
    kit::View::resizeEvent(event);
    placeChildren();
}

// Either child missing, which happens before waking, leaves everything unplaced.
void ORVOrderMapView::placeChildren() {
    if (!m_mapView || !m_zoomButton) {
        return;
    }
    m_mapView->setGeometry(rect());
    // Right-hand side, above the status area where the map shows.
    const QSize button = ORVMapFindPositionIcon::imageSize().toSize();
    // With height 800 and a 40×40 icon: bottom = 800 − 248 − 12 = 540, so y = 500 and x = width −
    // 52. With height 200, bottom is −60 and y is clamped to 12.
    const int bottom = height() - int(kFitPadding.bottom()) - kButtonMargin;
    m_zoomButton->setGeometry(width() - kButtonMargin - button.width(),
                              std::max(kButtonMargin, bottom - button.height()), button.width(),
                              button.height());
}

// ---- the car ----

QColor ORVOrderMapView::carColorForCompanyColor(const QString& companyColor) {
    // Lowercased, so "Yellow" matches; every other text, empty included, gives white.
    const QString colour = companyColor.toLower();
    return colour == QLatin1String("yellow") ? QColor(71, 61, 20) : QColor(255, 255, 255);
}

// Same matching as the car colour; anything but yellow or blue gives the dark default.
QColor ORVOrderMapView::ballColorForCompanyColor(const QString& companyColor) {
    const QString colour = companyColor.toLower();
    if (colour == QLatin1String("yellow")) {
        return QColor(241, 206, 75);
    }
    if (colour == QLatin1String("blue")) {
        return QColor(26, 77, 130);
    }
    return QColor(34, 34, 34);
}

void ORVOrderMapView::setupMapViewForOrder(const DbOrder& order) {
    const QList<std::shared_ptr<DbDeliveryStatus>> companies = order.deliveryStatus();
    // Only the first delivery status is used; with none, the colour and vehicle id stay empty and
    // the default colours apply.
    const std::shared_ptr<DbDeliveryStatus> company = companies.isEmpty() ? nullptr : companies.first();
    const bool existed = m_carOnMap != nullptr;
    // The position is only set when the car is first made; later calls keep it and leave movement
    // to updateMapWithLat.
    if (!existed) {
        m_carOnMap = kit::makeShared<ORVPointAnnotation>();
        // A missing latitude or longitude becomes 0, so the car then starts at (0, 0), as it does
        // for an off-earth position.
        const double latitude = order.carLatitude().value_or(0);
        const double longitude = order.carLongitude().value_or(0);
        // A stored position that is not a place on earth counts as none.
        m_carOnMap->setCoordinate(isOnEarth(latitude, longitude) ? QGeoCoordinate(latitude, longitude)
                                                                 : QGeoCoordinate(0, 0));
    }
    const QString colour = company ? company->color() : QString();
    m_carOnMap->setLabelColor(Qt::black);
    m_carOnMap->setCarColor(carColorForCompanyColor(colour));
    m_carOnMap->setBallColor(ballColorForCompanyColor(colour));
    m_carOnMap->setOffset(kMarkerOffset);
    const QString vehicleId = company ? company->vehicleId() : QString();
    m_carOnMap->setTitle(
        NSString_OrvantaLibrary::stringByFillingPlaceholder(ORVTexts::text(kCarTitleKey), vehicleId));
    m_carOnMap->setVehicleId(vehicleId);
    m_carOnMap->setSubtitle(company ? company->shortName() : QString());
    // Before waking there is no map, so the car is only prepared.
    if (!m_mapView) {
        return;
    }
    if (existed) {
        m_mapView->removeAnnotation(m_carOnMap);
    }
    // Added again, the car is asked for its view again, which shows the new colours and texts.
    m_mapView->addAnnotation(m_carOnMap);
}

kit::AnnotationView*
ORVOrderMapView::mapViewViewForAnnotation(kit::MapView& mapView,
                                          const std::shared_ptr<kit::MapAnnotation>& annotation) {
    // The passenger's own position gets no view from here.
    if (annotation == mapView.userLocation()) {
        return nullptr;
    }
    // Views are reused by identifier; when none is free, or the free one is not an
    // ORVAnnotationView, a new one is made.
    auto* view =
        qobject_cast<ORVAnnotationView*>(mapView.dequeueReusableAnnotationView(AnnotationIdentifier));
    if (!view) {
        view = new ORVAnnotationView(annotation, AnnotationIdentifier);
    }
    view->setAnnotation(annotation);
    view->setCanShowCallout(false);
    view->setDraggable(false);
    // Annotations that are not a car get a white car, the default ball colour, the marker offset
    // and a black label.
    const auto car = std::dynamic_pointer_cast<ORVPointAnnotation>(annotation);
    const QColor carColor = car ? car->carColor() : QColor(Qt::white);
    const QColor ballColor = car ? car->ballColor() : ballColorForCompanyColor({});
    const QImage picture = ORVCarOnMap::imageWithMaxSize(ORVCarOnMap::imageSize(), carColor, ballColor);
    view->setImage(UIImage_OrvantaLibrary::imageOf(picture));
    view->setCenterOffset(car ? car->offset() : kMarkerOffset);
    view->setTexts(annotation->title(), annotation->subtitle(), car ? car->labelColor() : QColor(Qt::black));
    return view;
}

void ORVOrderMapView::mapViewDidAddAnnotationViews(kit::MapView& mapView,
                                                   const std::vector<kit::AnnotationView*>& views) {
    for (kit::AnnotationView* view : views) {
        // Stops the passenger position's view from showing a callout.
        if (view && view->annotation() == mapView.userLocation()) {
            view->setCanShowCallout(false);
        }
    }
}

void ORVOrderMapView::mapViewDidUpdateUserLocation(kit::MapView&, kit::MapUserLocation&) {
    // Only the first fix fits the map; later fixes leave the zoom alone.
    if (m_userHasUpdatedLocationBefore) {
        return;
    }
    m_userHasUpdatedLocationBefore = true;
    setZoomToFitAnnotationsAndIncludeUserLocation(true);
}

// ---- following ----

void ORVOrderMapView::setZoomToFitAnnotationsAndIncludeUserLocation(bool includeUser) {
    if (m_mapHasBeenMovedByUser || !m_mapView) {
        return;
    }
    // The passenger's square counts only when the fix is located and its accuracy is between 0
    // (exclusive) and 1000 m. Then every square uses side 1000; otherwise each annotation gets
    // 8000. An accuracy of 65 gives 1000, while 0 or 1500 gives 8000 and leaves the passenger out.
    double side = kFarSide;
    kit::MapRect zoomRect;
    const std::shared_ptr<kit::MapUserLocation> user = m_mapView->userLocation();
    const double accuracy = user->horizontalAccuracy();
    if (includeUser && user->isLocated() && accuracy > 0 && accuracy <= kMostAccurateMetres) {
        side = kNearSide;
        zoomRect = squareAround(user->coordinate(), kNearSide);
    }
    for (const std::shared_ptr<kit::MapAnnotation>& annotation : m_mapView->annotations()) {
        // Annotations with invalid coordinates add nothing to the rect.
        if (annotation->coordinate().isValid()) {
            zoomRect = unite(zoomRect, squareAround(annotation->coordinate(), side));
        }
    }
    // The padding keeps the bottom 248 points clear for the status area.
    m_mapView->setVisibleMapRect(zoomRect, kFitPadding, true);
}

void ORVOrderMapView::updateMapWithLat(double latitude, double longitude) {
    if (!m_carOnMap || !isOnEarth(latitude, longitude)) {
        return;
    }
    const QGeoCoordinate now = m_carOnMap->coordinate();
    // Exact comparison: only an identical position is skipped.
    if (now.latitude() == latitude && now.longitude() == longitude) {
        return;
    }
    // While the car glides, map zooming and the button are disabled; the completion re-enables
    // both.
    setCarMoving(true);
    kit::AnimationOptions options;
    options.duration = kCarMoveSeconds;
    options.curve = kit::AnimationCurve::EaseInOut;
    // The completion may run after the view is gone, so it goes through a guarded pointer and does
    // nothing then.
    QPointer<ORVOrderMapView> self(this);
    // Animates the annotation's "latitude" and "longitude" properties by name over
    // kCarMoveSeconds.
    kit::Animator::shared().animate(options,
                                    {kit::AnimatedChange::property(m_carOnMap.get(), "latitude", latitude),
                                     kit::AnimatedChange::property(m_carOnMap.get(), "longitude", longitude)},
                                    [self](bool) {
                                        if (!self) {
                                            return;
                                        }
                                        self->setCarMoving(false);
                                        // Refits after the move unless the user has since moved
                                        // the map.
                                        if (self->shouldUpdateZoom()) {
                                            self->setZoomToFitAnnotationsAndIncludeUserLocation(true);
                                        }
                                    });
}

void ORVOrderMapView::setCarMoving(bool moving) {
    if (m_mapView) {
        m_mapView->setZoomEnabled(!moving);
    }
    if (m_zoomButton) {
        // Makes the button pass mouse events through instead of reacting while the car moves.
        m_zoomButton->setAttribute(Qt::WA_TransparentForMouseEvents, moving);
    }
}

void ORVOrderMapView::didDragOrZoomMapFromUserInput() {
    m_mapHasBeenMovedByUser = true;
    showZoomToFitButton();
}

// Turns following back on, hides the button and refits with the passenger's position included.
void ORVOrderMapView::didPressResetZoom() {
    m_mapHasBeenMovedByUser = false;
    hideZoomToFitButton();
    setZoomToFitAnnotationsAndIncludeUserLocation(true);
}

void ORVOrderMapView::showZoomToFitButton() {
    animateZoomToAlpha(1);
}

void ORVOrderMapView::hideZoomToFitButton() {
    animateZoomToAlpha(0);
}

void ORVOrderMapView::animateZoomToAlpha(qreal alpha) {
    if (!m_zoomButton) {
        return;
    }
    kit::AnimationOptions options;
    options.duration = kButtonFadeSeconds;
    // Fades the button's alpha over kButtonFadeSeconds; without a button nothing happens.
    kit::Animator::shared().animate(options, {kit::AnimatedChange::alpha(m_zoomButton, alpha)});
}
