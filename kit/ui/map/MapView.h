#pragma once

#include "kit/ui/controls/View.h"
#include "kit/ui/map/MapGeometry.h"

#include <QMarginsF>
#include <QPointer>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kit {

class AnnotationView;
class GestureRecognizer;
class MapAnnotation;
class MapUserLocation;
class MapViewDelegate;
class PanGestureRecognizer;
class TapGestureRecognizer;

/// A map: a region of the world in Web Mercator, annotations with their views, the
/// passenger's position, and dragging (pan), double-tap and wheel zooming. With no tile address
/// template it paints a plain schematic map of its own; with one it shows the tile server's
/// pictures (fetched from that server only, kept in memory) over it.
///
/// The camera is a centre in map points and a scale in map points per view point; a region
/// is fitted into the view's shape. Region changes are told to the delegate: from the
/// passenger's drags and wheel turns not animated, from animated calls and double taps
/// animated. Animations run on the shared Animator (virtual time in tests).
class MapView : public View {
    Q_OBJECT
public:
    static constexpr double kRegionAnimationSeconds = 0.35;
    /// The closest zoom: map points per view point.
    static constexpr double kMinimumScale = 1;

    explicit MapView(QWidget* parent = nullptr);
    ~MapView() override;

    /// Held weakly.
    std::shared_ptr<MapViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::weak_ptr<MapViewDelegate>& delegate) { m_delegate = delegate; }

    // ---- region ----
    /// The region the view shows now.
    CoordinateRegion region() const;
    /// Shows `region` as large as the view's shape allows, keeping its centre.
    void setRegion(const CoordinateRegion& region, bool animated);
    QGeoCoordinate centerCoordinate() const;
    void setCenterCoordinate(const QGeoCoordinate& coordinate, bool animated);
    MapRect visibleMapRect() const;
    /// Shows `rect` inside the view less `edgePadding`; a null rectangle changes nothing.
    void setVisibleMapRect(const MapRect& rect, const QMarginsF& edgePadding, bool animated);
    /// Map points per view point.
    double scale() const { return m_scale; }

    // ---- conversion ----
    /// Where `coordinate` lies in `view`'s points (this map's for null).
    QPointF convertCoordinate(const QGeoCoordinate& coordinate, const QWidget* toPointToView) const;
    /// The coordinate under `point` of `view` (this map's for null).
    QGeoCoordinate convertPoint(const QPointF& point, const QWidget* toCoordinateFromView) const;

    // ---- annotations ----
    /// The annotations, the passenger's position among them while it is shown and known.
    std::vector<std::shared_ptr<MapAnnotation>> annotations() const;
    void addAnnotation(const std::shared_ptr<MapAnnotation>& annotation);
    void addAnnotations(const std::vector<std::shared_ptr<MapAnnotation>>& annotations);
    void removeAnnotation(const std::shared_ptr<MapAnnotation>& annotation);
    /// The view showing `annotation`, or null.
    AnnotationView* viewForAnnotation(const MapAnnotation* annotation) const;
    /// A view that showed a removed annotation, to show another; null when there is none.
    AnnotationView* dequeueReusableAnnotationView(const QString& reuseIdentifier);

    // ---- the passenger's position ----
    bool showsUserLocation() const { return m_showsUserLocation; }
    void setShowsUserLocation(bool shows);
    std::shared_ptr<MapUserLocation> userLocation() const { return m_userLocation; }
    /// A new position from the location service (horizontal accuracy in metres, negative for
    /// unknown).
    void updateUserLocation(const QGeoCoordinate& coordinate, double horizontalAccuracy);
    bool isUserLocationVisible() const;

    // ---- interaction ----
    bool isUserInteractionEnabled() const { return m_userInteractionEnabled; }
    void setUserInteractionEnabled(bool enabled);
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);
    bool isZoomEnabled() const { return m_zoomEnabled; }
    void setZoomEnabled(bool enabled);
    /// Kept for callers; the map is always seen from straight above.
    bool isPitchEnabled() const { return m_pitchEnabled; }
    void setPitchEnabled(bool enabled) { m_pitchEnabled = enabled; }

    // ---- pictures ----
    /// An address with "{z}", "{x}" and "{y}"; empty for the schematic map.
    QString tileAddressTemplate() const { return m_tileTemplate; }
    void setTileAddressTemplate(const QString& addressTemplate);

Q_SIGNALS:
    /// The passenger zoomed the map with the wheel (the mouse's pinch). Drags are seen by
    /// recognizers; the wheel is not a touch, so it is told here.
    void zoomedByWheel();

protected:
    void drawContent(QPainter& painter, const QRectF& bounds) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Camera {
        MapPoint centre;
        double scale;
    };

    Camera cameraForRect(const MapRect& rect, const QMarginsF& padding) const;
    void moveCamera(const Camera& camera, bool animated);
    void setCamera(const MapPoint& centre, double scale);
    double maximumScale() const;
    MapPoint mapPointAt(const QPointF& viewPoint) const;
    QPointF viewPointFor(const MapPoint& point) const;
    void willChange(bool animated);
    void didChange(bool animated);

    void showViewFor(const std::shared_ptr<MapAnnotation>& annotation, std::vector<AnnotationView*>& added);
    void placeView(AnnotationView* view);
    void placeAllViews();
    void updateRecognizers();
    void panned(PanGestureRecognizer& pan);
    void doubleTapped(GestureRecognizer& tap);
    void paintTiles(QPainter& painter, const QRectF& bounds);
    void paintAccuracy(QPainter& painter);

    std::weak_ptr<MapViewDelegate> m_delegate;
    MapPoint m_centre;
    double m_scale = 1;
    std::optional<CoordinateRegion> m_pendingRegion;

    std::vector<std::shared_ptr<MapAnnotation>> m_annotations;
    std::map<const MapAnnotation*, QPointer<AnnotationView>> m_views;
    std::multimap<QString, QPointer<AnnotationView>> m_reusable;

    std::shared_ptr<MapUserLocation> m_userLocation;
    bool m_showsUserLocation = false;

    bool m_userInteractionEnabled = true;
    bool m_scrollEnabled = true;
    bool m_zoomEnabled = true;
    bool m_pitchEnabled = true;
    QPointer<PanGestureRecognizer> m_pan;
    QPointer<TapGestureRecognizer> m_doubleTap;

    QString m_tileTemplate;
};

} // namespace kit
