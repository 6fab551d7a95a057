#pragma once

#include "kit/ui/controls/ImageView.h"

/// One of the background lights of the booking screen: a picture that fades in and out. It
/// knows whether its blink is running, so that a light never runs two blinks at once.
class ORVBlinkingLight : public kit::ImageView {
    Q_OBJECT
public:
    explicit ORVBlinkingLight(QWidget* parent = nullptr);
    explicit ORVBlinkingLight(const kit::Image& image, QWidget* parent = nullptr);

    bool isBlinking() const { return m_blinking; }
    void setBlinking(bool blinking) { m_blinking = blinking; }

private:
    bool m_blinking = false;
};
