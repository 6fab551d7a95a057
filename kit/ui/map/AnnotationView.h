#pragma once

#include "kit/ui/controls/Image.h"
#include "kit/ui/controls/View.h"

#include <memory>

namespace kit {

class MapAnnotation;

/// What a map shows for one annotation: by default its picture, centred on the annotation's
/// place and moved by `centerOffset`. Subclasses may add labels or paint more. Map views reuse
/// annotation views by reuse identifier.
class AnnotationView : public View {
    Q_OBJECT
public:
    explicit AnnotationView(std::shared_ptr<MapAnnotation> annotation = nullptr,
                            const QString& reuseIdentifier = {}, QWidget* parent = nullptr);

    std::shared_ptr<MapAnnotation> annotation() const { return m_annotation; }
    void setAnnotation(std::shared_ptr<MapAnnotation> annotation);
    QString reuseIdentifier() const { return m_reuseIdentifier; }

    const Image& image() const { return m_image; }
    /// Sizes the view to the picture.
    void setImage(const Image& image);
    QPointF centerOffset() const { return m_centerOffset; }
    void setCenterOffset(const QPointF& offset);

    bool canShowCallout() const { return m_canShowCallout; }
    void setCanShowCallout(bool canShow) { m_canShowCallout = canShow; }
    bool isDraggable() const { return m_draggable; }
    void setDraggable(bool draggable) { m_draggable = draggable; }

    /// Made ready to show another annotation.
    virtual void prepareForReuse() {}

    /// The standard pin: a red head on a short needle, its tip at the bottom centre.
    static Image standardPinImage();

Q_SIGNALS:
    /// The centre offset or size changed: the map places the view again.
    void placementChanged();

protected:
    void drawContent(QPainter& painter, const QRectF& bounds) override;

private:
    std::shared_ptr<MapAnnotation> m_annotation;
    QString m_reuseIdentifier;
    Image m_image;
    QPointF m_centerOffset;
    bool m_canShowCallout = false;
    bool m_draggable = false;
};

} // namespace kit
