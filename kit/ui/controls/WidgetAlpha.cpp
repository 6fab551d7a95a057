/*
 * Keeps a widget's alpha in an opacity effect and switches off its mouse input below the touch
 * threshold. A dynamic property marks the widgets this helper switched off, so a later rise in
 * alpha undoes only its own change.
 */
#include "kit/ui/controls/WidgetAlpha.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>
#include <algorithm>

namespace kit {

namespace {

// Marks a widget whose touches this helper switched off, so it only switches back its own.
constexpr char kTouchesOffProperty[] = "kitAlphaTouchesOff";

} // namespace

qreal WidgetAlpha::alpha(const QWidget* widget) {
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(widget->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

void WidgetAlpha::setAlpha(QWidget* widget, qreal alpha) {
    alpha = std::clamp<qreal>(alpha, 0, 1);
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    // At full alpha the effect is removed rather than left at 1; setGraphicsEffect deletes the old
    // one.
    if (alpha >= 1) {
        if (effect) {
            widget->setGraphicsEffect(nullptr);
        }
    } else {
        if (!effect) {
            effect = new QGraphicsOpacityEffect(widget);
            widget->setGraphicsEffect(effect);
        }
        effect->setOpacity(alpha);
    }

    const bool touchesOff = alpha < kTouchThreshold;
    // A widget that was already transparent for mouse events stays unmarked, so raising its alpha
    // keeps it transparent.
    if (touchesOff && !widget->testAttribute(Qt::WA_TransparentForMouseEvents)) {
        widget->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        widget->setProperty(kTouchesOffProperty, true);
    } else if (!touchesOff && widget->property(kTouchesOffProperty).toBool()) {
        widget->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        widget->setProperty(kTouchesOffProperty, QVariant());
    }
}

} // namespace kit
