#pragma once

#include <memory>
#include <vector>

namespace kit {

class AnnotationView;
class MapAnnotation;
class MapUserLocation;
class MapView;

/// Told of a map view's region changes and asked for annotation views. Every method is
/// optional.
class MapViewDelegate {
public:
    virtual ~MapViewDelegate() = default;

    virtual void mapViewRegionWillChangeAnimated(MapView& mapView, bool animated) {
        (void)mapView;
        (void)animated;
    }
    virtual void mapViewRegionDidChangeAnimated(MapView& mapView, bool animated) {
        (void)mapView;
        (void)animated;
    }
    /// The view for `annotation` (dequeue one with `MapView::dequeueReusableAnnotationView`);
    /// null for the standard one: a pin, or for the passenger's position the blue dot.
    virtual AnnotationView* mapViewViewForAnnotation(MapView& mapView,
                                                     const std::shared_ptr<MapAnnotation>& annotation) {
        (void)mapView;
        (void)annotation;
        return nullptr;
    }
    virtual void mapViewDidAddAnnotationViews(MapView& mapView, const std::vector<AnnotationView*>& views) {
        (void)mapView;
        (void)views;
    }
    virtual void mapViewDidUpdateUserLocation(MapView& mapView, MapUserLocation& userLocation) {
        (void)mapView;
        (void)userLocation;
    }
};

} // namespace kit
