#pragma once

#include <QImage>
#include <QWidget>

namespace kit {

/// Shows one picture scaled to its bounds and changes it either at once or by cross-dissolving
/// from the old one over 0.2 s (on `kit::Animator`, so virtual time drives it in tests).
class DissolvingImageView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal dissolve READ dissolve WRITE setDissolve)
public:
    static constexpr double DissolveSeconds = 0.2;

    explicit DissolvingImageView(QWidget* parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage& image, bool animated);
    /// The picture being dissolved from; null when no dissolve runs.
    QImage previousImage() const { return m_previous; }

    qreal dissolve() const { return m_dissolve; }
    void setDissolve(qreal dissolve);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    QImage m_previous;
    qreal m_dissolve = 1;
};

} // namespace kit
