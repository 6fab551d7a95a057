#pragma once

#include "kit/ui/map/AnnotationView.h"

namespace kit {

/// The standard mark of the passenger's position: a blue dot in a white ring.
class UserLocationView : public AnnotationView {
    Q_OBJECT
public:
    static constexpr qreal kDiameter = 22;

    explicit UserLocationView(std::shared_ptr<MapAnnotation> annotation, QWidget* parent = nullptr);

protected:
    void drawContent(QPainter& painter, const QRectF& bounds) override;
};

} // namespace kit
