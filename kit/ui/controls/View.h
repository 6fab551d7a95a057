#pragma once

#include "kit/ui/controls/Image.h"

#include <QColor>
#include <QWidget>

class QPainterPath;

namespace kit {

/// The plain view every kit control stands on, painted by hand: a background colour and/or a
/// tiled pattern picture, rounded corners, a border drawn over the content, an alpha that
/// also stops touches below 0.01, and a rotation of what it paints about its centre.
/// Subclasses paint their content in `drawContent`. A hidden view lets go of the pixels of the
/// bundle pictures it draws; they are read again when it is next painted.
class View : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(bool clipsToBounds READ clipsToBounds WRITE setClipsToBounds)
    Q_PROPERTY(qreal alpha READ alpha WRITE setAlpha)
    Q_PROPERTY(qreal rotation READ rotation WRITE setRotation)
public:
    explicit View(QWidget* parent = nullptr);

    QColor backgroundColor() const { return m_backgroundColor; }
    /// Virtual so that a view can refuse colours that others set on it.
    virtual void setBackgroundColor(const QColor& color);

    const Image& backgroundPattern() const { return m_backgroundPattern; }
    void setBackgroundPattern(const Image& pattern);

    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);

    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width);

    /// Whether the content is cut to the rounded bounds (the background always is).
    bool clipsToBounds() const { return m_clipsToBounds; }
    void setClipsToBounds(bool clips);

    qreal alpha() const;
    void setAlpha(qreal alpha);

    qreal rotation() const { return m_rotation; }
    void setRotation(qreal degrees);

    /// A line thinner than a point (a hairline of one device pixel): the view keeps its
    /// whole-point size in the layout but paints only `points` of it, from its top edge for a
    /// horizontal line (`Qt::Vertical` thickness) or its left edge for a vertical one
    /// (`Qt::Horizontal`). 0 paints the whole view.
    qreal hairlineThickness(Qt::Orientation orientation) const;
    void setHairlineThickness(Qt::Orientation orientation, qreal points);

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    /// Paints the view's own content inside `bounds`, after the background.
    virtual void drawContent(QPainter& painter, const QRectF& bounds);
    QPainterPath boundsPath() const;

private:
    QColor m_backgroundColor;
    Image m_backgroundPattern;
    qreal m_cornerRadius = 0;
    QColor m_borderColor = Qt::black;
    qreal m_borderWidth = 0;
    bool m_clipsToBounds = false;
    qreal m_rotation = 0;
    qreal m_hairlineHeight = 0;
    qreal m_hairlineWidth = 0;
};

} // namespace kit
