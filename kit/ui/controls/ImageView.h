#pragma once

#include "kit/ui/controls/Image.h"
#include "kit/ui/controls/View.h"

namespace kit {

/// Shows one picture in its bounds: stretched to fill, fitted whole (aspect fit), covering
/// the bounds (aspect fill) or at its own size in the middle (centre).
class ImageView : public View {
    Q_OBJECT
    Q_PROPERTY(ContentMode contentMode READ contentMode WRITE setContentMode)
public:
    enum class ContentMode { ScaleToFill, AspectFit, AspectFill, Center };
    Q_ENUM(ContentMode)

    explicit ImageView(QWidget* parent = nullptr);
    explicit ImageView(const Image& image, QWidget* parent = nullptr);

    const Image& image() const { return m_image; }
    void setImage(const Image& image);

    ContentMode contentMode() const { return m_contentMode; }
    void setContentMode(ContentMode mode);

    /// Where the picture is drawn in `bounds`.
    QRectF imageRect(const QRectF& bounds) const;
    QSize sizeHint() const override;

protected:
    void drawContent(QPainter& painter, const QRectF& bounds) override;
    void hideEvent(QHideEvent* event) override;

private:
    Image m_image;
    ContentMode m_contentMode = ContentMode::ScaleToFill;
};

} // namespace kit
