/*
 * Only the constructors live here; the blink flag starts false.
 */
#include "ui/views/ORVBlinkingLight.h"

ORVBlinkingLight::ORVBlinkingLight(QWidget* parent) : kit::ImageView(parent) {}

ORVBlinkingLight::ORVBlinkingLight(const kit::Image& image, QWidget* parent)
    : kit::ImageView(image, parent) {}
