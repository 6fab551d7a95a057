#pragma once

#include "kit/ui/controls/Control.h"

namespace kit {

/// An on/off switch: a rounded track filled with the on tint when on, and a white thumb
/// that slides across through the Animator. A tap flips it and sends `valueChanged`;
/// `setOn` from code sends nothing.
class Switch : public Control {
    Q_OBJECT
    Q_PROPERTY(bool on READ isOn WRITE setOn)
    Q_PROPERTY(QColor onTintColor READ onTintColor WRITE setOnTintColor)
    Q_PROPERTY(qreal thumbPosition READ thumbPosition WRITE setThumbPosition)
public:
    static constexpr double kToggleSeconds = 0.25;

    explicit Switch(QWidget* parent = nullptr);

    bool isOn() const { return m_on; }
    void setOn(bool on);
    void setOn(bool on, bool animated);

    QColor onTintColor() const { return m_onTintColor; }
    void setOnTintColor(const QColor& color);

    /// 0 with the thumb at the off end, 1 at the on end; in between while it slides.
    qreal thumbPosition() const { return m_thumbPosition; }
    void setThumbPosition(qreal position);

    QSize sizeHint() const override;

Q_SIGNALS:
    void valueChanged(bool on);

protected:
    void drawContent(QPainter& painter, const QRectF& bounds) override;

private:
    void toggle();

    bool m_on = false;
    QColor m_onTintColor = QColor(0x4c, 0xd9, 0x64);
    qreal m_thumbPosition = 0;
};

} // namespace kit
