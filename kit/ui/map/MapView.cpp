/*
 * Shows a pannable, zoomable Web Mercator map whose camera is a centre in map points and a scale
 * in map points per view point. Every camera change goes through setCamera, which clamps, moves
 * each annotation view to its coordinate, and repaints. Animated changes run as two animations,
 * one for the centre and one for the zoom, with delegate will/did calls around them. Annotations
 * come with views from the delegate, a reuse queue, or a new standard pin; the user's own position
 * is one more annotation with its own view. Painting draws the schematic map, then any cached
 * tiles, then the accuracy circle.
 */
#include "kit/ui/map/MapView.h"

#include "kit/ui/SharedObject.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/gestures/PanGestureRecognizer.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"
#include "kit/ui/map/AnnotationView.h"
#include "kit/ui/map/MapProjection.h"
#include "kit/ui/map/MapTileCache.h"
#include "kit/ui/map/MapUserLocation.h"
#include "kit/ui/map/MapViewDelegate.h"
#include "kit/ui/map/SchematicMapPainter.h"
#include "kit/ui/map/UserLocationView.h"

#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace kit {

namespace {

// Animation keys for the centre and the zoom; cancelAll(this) in moveCamera stops both before a
// new move.
const QByteArray kCentreKey("mapCentre");
const QByteArray kZoomKey("mapZoom");
const QString kPinIdentifier = QStringLiteral("kit.pin");
// Length of the equator in metres; paintAccuracy scales it by cos(latitude) to turn metres into
// map points.
constexpr double kEarthCircumferenceMetres = 40075016.686;
// One notch of the mouse wheel zooms by this factor.
constexpr double kWheelZoomPerNotch = 1.5;
// Qt reports one ordinary wheel notch as an angleDelta of 120.
constexpr int kWheelNotch = 120;

} // namespace

MapView::MapView(QWidget* parent) : View(parent), m_userLocation(makeShared<MapUserLocation>()) {
    setClipsToBounds(true);
    m_centre = MapPoint(MapProjection::kWorldSize / 2, MapProjection::kWorldSize / 2);
    // With this scale, 320 view points span the whole world's width.
    m_scale = MapProjection::kWorldSize / 320;

    m_pan = new PanGestureRecognizer(this, [this](GestureRecognizer& recognizer) {
        panned(static_cast<PanGestureRecognizer&>(recognizer));
    });
    GestureRecognizer::addGestureRecognizer(this, m_pan);
    m_doubleTap = new TapGestureRecognizer(this, [this](GestureRecognizer& tap) { doubleTapped(tap); });
    m_doubleTap->setNumberOfTapsRequired(2);
    m_doubleTap->setCancelsTouchesInView(false);
    GestureRecognizer::addGestureRecognizer(this, m_doubleTap);

    // The cache is shared by every map, so a map without a template ignores arrivals.
    connect(&MapTileCache::shared(), &MapTileCache::tileArrived, this, [this] {
        if (!m_tileTemplate.isEmpty()) {
            update();
        }
    });
    // A new position moves the user-location view and repaints the accuracy circle.
    connect(m_userLocation.get(), &MapAnnotation::changed, this, [this] {
        if (AnnotationView* view = viewForAnnotation(m_userLocation.get())) {
            placeView(view);
        }
        update();
    });
}

MapView::~MapView() = default;

// ---- region ----

CoordinateRegion MapView::region() const {
    return MapProjection::regionForMapRect(visibleMapRect());
}

void MapView::setRegion(const CoordinateRegion& region, bool animated) {
    if (!region.center.isValid()) {
        return;
    }
    if (width() <= 0 || height() <= 0) {
        // cameraForRect needs a real width and height; resizeEvent applies the saved region later,
        // without animation.
        m_pendingRegion = region; // shown once the view has a size
        return;
    }
    m_pendingRegion.reset();
    moveCamera(cameraForRect(MapProjection::mapRectForRegion(region), {}), animated);
}

QGeoCoordinate MapView::centerCoordinate() const {
    return MapProjection::coordinateForMapPoint(m_centre);
}

void MapView::setCenterCoordinate(const QGeoCoordinate& coordinate, bool animated) {
    if (coordinate.isValid()) {
        moveCamera({MapProjection::mapPointForCoordinate(coordinate), m_scale}, animated);
    }
}

MapRect MapView::visibleMapRect() const {
    // At least one point per side keeps the rectangle non-empty before layout.
    const QSizeF size = QSizeF(std::max(1, width()), std::max(1, height())) * m_scale;
    return MapRect(m_centre - QPointF(size.width(), size.height()) / 2, size);
}

void MapView::setVisibleMapRect(const MapRect& rect, const QMarginsF& edgePadding, bool animated) {
    if (rect.isNull()) {
        return;
    }
    moveCamera(cameraForRect(rect, edgePadding), animated);
}

MapView::Camera MapView::cameraForRect(const MapRect& rect, const QMarginsF& padding) const {
    const double availableWidth = std::max(1.0, width() - padding.left() - padding.right());
    const double availableHeight = std::max(1.0, height() - padding.top() - padding.bottom());
    // The larger ratio makes the whole rect fit. Example: 400×300 view, left padding 100, rect
    // 600×300 map points: available 300×300, scale max(2, 1) = 2.
    const double scale = std::max(rect.width() / availableWidth, rect.height() / availableHeight);
    const QPointF paddedCentre(padding.left() + availableWidth / 2, padding.top() + availableHeight / 2);
    const QPointF shift = paddedCentre - QPointF(width(), height()) / 2;
    // Continuing the example: paddedCentre (250,150) minus view centre (200,150) gives shift
    // (50,0). The camera centre is moved 100 map points west, so the rect's centre appears at x
    // 250, the middle of the padded area.
    return {rect.center() - shift * scale, scale};
}

double MapView::maximumScale() const {
    // The largest scale at which the world fills the view's shorter side; kMinimumScale is the
    // floor when the view is larger than the world.
    return MapProjection::kWorldSize / std::max(1, std::min(width(), height()));
}

void MapView::moveCamera(const Camera& camera, bool animated) {
    const double scale = std::clamp(camera.scale, kMinimumScale, std::max(kMinimumScale, maximumScale()));
    Animator& animator = Animator::shared();
    // A new move replaces any running one, so two animations never fight over the camera.
    animator.cancelAll(this);
    willChange(animated);
    if (!animated) {
        setCamera(camera.centre, scale);
        didChange(false);
        return;
    }
    AnimationOptions options;
    options.duration = kRegionAnimationSeconds;
    AnimatedChange centre;
    centre.target = this;
    centre.key = kCentreKey;
    centre.to = QPointF(camera.centre);
    centre.get = [this] { return QVariant(QPointF(m_centre)); };
    // Each animation writes only its own part and reads the other part's current value, so both
    // can run at once.
    centre.set = [this](const QVariant& value) { setCamera(value.toPointF(), m_scale); };
    // The zoom moves evenly in powers of two, as a camera rising or falling does.
    AnimatedChange zoom;
    zoom.target = this;
    zoom.key = kZoomKey;
    // Zoom is animated in log2 of the scale and turned back with exp2, so halving or doubling
    // takes equal time.
    zoom.to = std::log2(scale);
    zoom.get = [this] { return QVariant(std::log2(m_scale)); };
    zoom.set = [this](const QVariant& value) { setCamera(m_centre, std::exp2(value.toDouble())); };
    QPointer<MapView> self(this);
    // The map may be destroyed before the animation ends; the QPointer skips didChange then.
    animator.animate(options, {centre, zoom}, [self](bool) {
        if (self) {
            self->didChange(true);
        }
    });
}

void MapView::setCamera(const MapPoint& centre, double scale) {
    m_scale = std::clamp(scale, kMinimumScale, std::max(kMinimumScale, maximumScale()));
    const double world = MapProjection::kWorldSize;
    // The centre is kept within the world square; the scale is clamped again because the animation
    // and the pan reach here directly.
    m_centre = MapPoint(std::clamp(centre.x(), 0.0, world), std::clamp(centre.y(), 0.0, world));
    placeAllViews();
    update();
}

void MapView::willChange(bool animated) {
    if (auto delegate = m_delegate.lock()) {
        delegate->mapViewRegionWillChangeAnimated(*this, animated);
    }
}

void MapView::didChange(bool animated) {
    if (auto delegate = m_delegate.lock()) {
        delegate->mapViewRegionDidChangeAnimated(*this, animated);
    }
}

// ---- conversion ----

MapPoint MapView::mapPointAt(const QPointF& viewPoint) const {
    // View point to map point. Example: the view's middle gives m_centre; one point right of it
    // gives m_centre.x + m_scale.
    return m_centre + (viewPoint - QPointF(width(), height()) / 2) * m_scale;
}

QPointF MapView::viewPointFor(const MapPoint& point) const {
    // Exact inverse of mapPointAt.
    return QPointF(width(), height()) / 2 + (point - m_centre) / m_scale;
}

QPointF MapView::convertCoordinate(const QGeoCoordinate& coordinate, const QWidget* toPointToView) const {
    const QPointF point = viewPointFor(MapProjection::mapPointForCoordinate(coordinate));
    // Both points go through window coordinates, so any widget in the same window can be the
    // target.
    return toPointToView && toPointToView != this
               ? mapTo(toPointToView->window(), point) -
                     toPointToView->mapTo(toPointToView->window(), QPointF())
               : point;
}

QGeoCoordinate MapView::convertPoint(const QPointF& point, const QWidget* toCoordinateFromView) const {
    const QPointF inMap = toCoordinateFromView && toCoordinateFromView != this
                              ? toCoordinateFromView->mapTo(window(), point) - mapTo(window(), QPointF())
                              : point;
    return MapProjection::coordinateForMapPoint(mapPointAt(inMap));
}

// ---- annotations ----

std::vector<std::shared_ptr<MapAnnotation>> MapView::annotations() const {
    std::vector<std::shared_ptr<MapAnnotation>> result = m_annotations;
    // The user's position is listed only while it is both shown and located; it is never stored in
    // m_annotations.
    if (m_showsUserLocation && m_userLocation->isLocated()) {
        result.push_back(m_userLocation);
    }
    return result;
}

void MapView::addAnnotation(const std::shared_ptr<MapAnnotation>& annotation) {
    addAnnotations({annotation});
}

void MapView::addAnnotations(const std::vector<std::shared_ptr<MapAnnotation>>& annotations) {
    std::vector<AnnotationView*> added;
    for (const std::shared_ptr<MapAnnotation>& annotation : annotations) {
        // Null entries and annotations already held (the same pointer) are skipped.
        if (!annotation ||
            std::find(m_annotations.begin(), m_annotations.end(), annotation) != m_annotations.end()) {
            continue;
        }
        m_annotations.push_back(annotation);
        // The raw pointer is only a lookup key; removeAnnotation disconnects this connection.
        connect(annotation.get(), &MapAnnotation::changed, this, [this, raw = annotation.get()] {
            if (AnnotationView* view = viewForAnnotation(raw)) {
                placeView(view);
            }
        });
        showViewFor(annotation, added);
    }
    // The delegate hears once for the whole batch, and not at all if nothing was added.
    if (!added.empty()) {
        if (auto delegate = m_delegate.lock()) {
            delegate->mapViewDidAddAnnotationViews(*this, added);
        }
    }
}

void MapView::removeAnnotation(const std::shared_ptr<MapAnnotation>& annotation) {
    const auto found = std::find(m_annotations.begin(), m_annotations.end(), annotation);
    if (found == m_annotations.end()) {
        return;
    }
    // Drops every connection from this annotation to the map, including the lambda above.
    disconnect(annotation.get(), nullptr, this, nullptr);
    m_annotations.erase(found);
    const auto view = m_views.find(annotation.get());
    if (view == m_views.end()) {
        return;
    }
    if (AnnotationView* shown = view->second) {
        shown->hide();
        shown->setAnnotation(nullptr);
        // Views with an identifier wait, hidden, in m_reusable for dequeueReusableAnnotationView;
        // the rest are deleted.
        if (!shown->reuseIdentifier().isEmpty()) {
            m_reusable.emplace(shown->reuseIdentifier(), shown);
        } else {
            shown->deleteLater();
        }
    }
    m_views.erase(view);
}

AnnotationView* MapView::viewForAnnotation(const MapAnnotation* annotation) const {
    const auto found = m_views.find(annotation);
    return found == m_views.end() ? nullptr : found->second.data();
}

AnnotationView* MapView::dequeueReusableAnnotationView(const QString& reuseIdentifier) {
    // Entries whose view has since been deleted are erased along the way, until a live one is
    // found.
    auto [entry, end] = m_reusable.equal_range(reuseIdentifier);
    while (entry != end) {
        const QPointer<AnnotationView> view = entry->second;
        entry = m_reusable.erase(entry);
        if (view) {
            view->prepareForReuse();
            return view;
        }
    }
    return nullptr;
}

void MapView::showViewFor(const std::shared_ptr<MapAnnotation>& annotation,
                          std::vector<AnnotationView*>& added) {
    AnnotationView* view = nullptr;
    if (auto delegate = m_delegate.lock()) {
        view = delegate->mapViewViewForAnnotation(*this, annotation);
    }
    // Views come from the delegate first; otherwise the user position gets its own view type, and
    // everything else gets a pin, reused where possible.
    if (!view && annotation == m_userLocation) {
        view = new UserLocationView(annotation);
    } else if (!view) {
        view = dequeueReusableAnnotationView(kPinIdentifier);
        if (!view) {
            view = new AnnotationView(annotation, kPinIdentifier);
            // A new pin gets the standard picture; a reused pin keeps the picture and offset it
            // already has.
            view->setImage(AnnotationView::standardPinImage());
            // The pin's needle ends on the place.
            view->setCenterOffset(QPointF(0, -view->image().size().height() / 2));
        }
    }
    view->setParent(this);
    view->setAnnotation(annotation);
    // A reused view is already connected: once is enough (a lambda cannot be a unique connection).
    disconnect(view, &AnnotationView::placementChanged, this, nullptr);
    connect(view, &AnnotationView::placementChanged, this, [this, view] { placeView(view); });
    // Any earlier view for the same annotation is overwritten in the map.
    m_views[annotation.get()] = view;
    placeView(view);
    view->show();
    added.push_back(view);
}

void MapView::placeView(AnnotationView* view) {
    const std::shared_ptr<MapAnnotation> annotation = view->annotation();
    // Views whose annotation is null or not yet located stay where they are.
    if (!annotation || !annotation->coordinate().isValid()) {
        return;
    }
    const QPointF centre = convertCoordinate(annotation->coordinate(), this) + view->centerOffset();
    // The view's centre lands on the coordinate's point plus centerOffset. Example: a 24×38 pin
    // with offset (0,−19) puts its bottom edge on the point.
    view->move((centre - QPointF(view->width(), view->height()) / 2).toPoint());
}

void MapView::placeAllViews() {
    for (const auto& [annotation, view] : m_views) {
        if (view) {
            placeView(view);
        }
    }
}

// ---- the passenger's position ----

void MapView::setShowsUserLocation(bool shows) {
    if (m_showsUserLocation == shows) {
        return;
    }
    m_showsUserLocation = shows;
    // The view is deleted rather than queued; it leaves m_views at once, and deleteLater frees it
    // later.
    if (!shows) {
        if (AnnotationView* view = viewForAnnotation(m_userLocation.get())) {
            view->deleteLater();
        }
        m_views.erase(m_userLocation.get());
    } else if (m_userLocation->isLocated()) {
        // Replaying the stored position creates the view and tells the delegate.
        updateUserLocation(m_userLocation->coordinate(), m_userLocation->horizontalAccuracy());
    }
    update();
}

void MapView::updateUserLocation(const QGeoCoordinate& coordinate, double horizontalAccuracy) {
    m_userLocation->update(coordinate, horizontalAccuracy);
    // The position is stored even while hidden, so turning the display on later shows the last
    // one.
    if (!m_showsUserLocation || !coordinate.isValid()) {
        return;
    }
    if (!viewForAnnotation(m_userLocation.get())) {
        std::vector<AnnotationView*> added;
        showViewFor(m_userLocation, added);
        if (auto delegate = m_delegate.lock()) {
            delegate->mapViewDidAddAnnotationViews(*this, added);
        }
    }
    if (auto delegate = m_delegate.lock()) {
        delegate->mapViewDidUpdateUserLocation(*this, *m_userLocation);
    }
}

bool MapView::isUserLocationVisible() const {
    // Checked in map points against the current camera, not against the view's widget rectangle.
    return m_showsUserLocation && m_userLocation->isLocated() &&
           visibleMapRect().contains(MapProjection::mapPointForCoordinate(m_userLocation->coordinate()));
}

// ---- interaction ----

void MapView::setUserInteractionEnabled(bool enabled) {
    m_userInteractionEnabled = enabled;
    updateRecognizers();
}

void MapView::setScrollEnabled(bool enabled) {
    m_scrollEnabled = enabled;
    updateRecognizers();
}

void MapView::setZoomEnabled(bool enabled) {
    m_zoomEnabled = enabled;
    updateRecognizers();
}

void MapView::updateRecognizers() {
    if (m_pan) {
        // Dragging needs both the general switch and the scroll switch; double-tap needs the
        // general switch and the zoom switch.
        m_pan->setEnabled(m_userInteractionEnabled && m_scrollEnabled);
    }
    if (m_doubleTap) {
        m_doubleTap->setEnabled(m_userInteractionEnabled && m_zoomEnabled);
    }
}

void MapView::panned(PanGestureRecognizer& pan) {
    switch (pan.state()) {
    case GestureRecognizer::State::Began:
        Animator::shared().cancelAll(this);
        willChange(false);
        // A new drag stops any animation, tells the delegate, and then applies its first movement
        // like any later one.
        [[fallthrough]];
    case GestureRecognizer::State::Changed: {
        const QPointF moved = pan.translationInView(this);
        pan.setTranslation(QPointF(), this);
        // Translation is reset each time, so `moved` is the step since the last call. Dragging 10
        // points right moves the centre 10 × m_scale map points west.
        setCamera(m_centre - moved * m_scale, m_scale);
        break;
    }
    case GestureRecognizer::State::Ended:
    case GestureRecognizer::State::Cancelled:
        didChange(false);
        break;
    default:
        break;
    }
}

void MapView::doubleTapped(GestureRecognizer& tap) {
    const QPointF point = tap.locationInView(this);
    const MapPoint under = mapPointAt(point);
    const double scale = m_scale / 2;
    // Halves the scale while keeping the map point under the tap at the same view point.
    moveCamera({under - (point - QPointF(width(), height()) / 2) * scale, scale}, true);
}

void MapView::wheelEvent(QWheelEvent* event) {
    // An ignored event can pass to a parent widget.
    if (!m_userInteractionEnabled || !m_zoomEnabled || event->angleDelta().y() == 0) {
        event->ignore();
        return;
    }
    event->accept();
    const QPointF point = event->position();
    const MapPoint under = mapPointAt(point);
    const double notches = event->angleDelta().y() / double(kWheelNotch);
    // Example: a delta of 120 is one notch, giving scale / 1.5; −240 is two notches out, giving
    // scale × 2.25.
    const double scale = m_scale / std::pow(kWheelZoomPerNotch, notches);
    // The same fixed-point rule as a double tap keeps the map under the cursor still.
    moveCamera({under - (point - QPointF(width(), height()) / 2) * scale, scale}, false);
    Q_EMIT zoomedByWheel();
}

// ---- pictures ----

void MapView::setTileAddressTemplate(const QString& addressTemplate) {
    m_tileTemplate = addressTemplate;
    update();
}

void MapView::resizeEvent(QResizeEvent* event) {
    View::resizeEvent(event);
    // A region saved while the view had no size is applied now, directly through setCamera.
    if (m_pendingRegion && width() > 0 && height() > 0) {
        const Camera camera = cameraForRect(MapProjection::mapRectForRegion(*m_pendingRegion), {});
        m_pendingRegion.reset();
        setCamera(camera.centre, camera.scale);
        return;
    }
    // Re-clamps the scale against the new maximumScale and re-places every view for the new size.
    setCamera(m_centre, m_scale);
}

void MapView::drawContent(QPainter& painter, const QRectF& bounds) {
    // The schematic map is always painted, so missing tiles leave it visible underneath.
    SchematicMapPainter::paint(painter, bounds, m_centre, m_scale);
    if (!m_tileTemplate.isEmpty()) {
        paintTiles(painter, bounds);
    }
    paintAccuracy(painter);
}

void MapView::paintTiles(QPainter& painter, const QRectF& bounds) {
    const double world = MapProjection::kWorldSize;
    const int zoom = std::clamp(
        static_cast<int>(std::lround(std::log2(world / (MapTileCache::kTileSize * m_scale)))), 0, 20);
    const double tileExtent = world / std::exp2(zoom);
    const MapRect visible = visibleMapRect();
    const int tiles = 1 << zoom;
    const int firstColumn = std::max(0, static_cast<int>(std::floor(visible.left() / tileExtent)));
    const int lastColumn = std::min(tiles - 1, static_cast<int>(std::floor(visible.right() / tileExtent)));
    const int firstRow = std::max(0, static_cast<int>(std::floor(visible.top() / tileExtent)));
    // Visible tile indices clipped to the grid of 2^zoom tiles on each side.
    const int lastRow = std::min(tiles - 1, static_cast<int>(std::floor(visible.bottom() / tileExtent)));
    painter.save();
    painter.setClipRect(bounds);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            // A null result means the tile is not here yet; a later tileArrived repaints.
            const QImage tile = MapTileCache::shared().tile(m_tileTemplate, zoom, column, row);
            if (tile.isNull()) {
                continue;
            }
            const QPointF topLeft = viewPointFor(MapPoint(column * tileExtent, row * tileExtent));
            const QPointF bottomRight =
                viewPointFor(MapPoint((column + 1) * tileExtent, (row + 1) * tileExtent));
            painter.drawImage(QRectF(topLeft, bottomRight), tile);
        }
    }
    painter.restore();
}

void MapView::paintAccuracy(QPainter& painter) {
    if (!m_showsUserLocation || !m_userLocation->isLocated() || m_userLocation->horizontalAccuracy() <= 0) {
        return;
    }
    const QGeoCoordinate where = m_userLocation->coordinate();
    // Map points per metre shrink with cos(latitude), matching Mercator's stretch away from the
    // equator.
    const double metresPerMapPoint = kEarthCircumferenceMetres *
                                     std::cos(where.latitude() * std::numbers::pi / 180) /
                                     MapProjection::kWorldSize;
    // Example: at the equator one map point is about 0.149 m, so 100 m at scale 10 is a radius of
    // about 67 view points.
    const double radius = m_userLocation->horizontalAccuracy() / metresPerMapPoint / m_scale;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x0a, 0x84, 0xff, 90), 1));
    painter.setBrush(QColor(0x0a, 0x84, 0xff, 38));
    painter.drawEllipse(convertCoordinate(where, this), radius, radius);
}

} // namespace kit
