/*
 * Draws the background pattern under the screen's view and, when `hasBlinkingLights()` holds, runs
 * five blinking lights over it. `viewDidLoad` creates and places the lights. `viewWillAppear`
 * schedules each light's first step after its own delay. Each step in `animateImageView` is one
 * fade, and its completion schedules `lightDidFinishStep`, which clears the light's blinking flag
 * and starts the next step, so every light runs its own endless chain. `m_isVisible` is cleared in
 * `viewDidDisappear` and ends every chain at its next step; each light's blinking flag keeps a
 * light to one step at a time.
 */
#include "ui/base/ORVBackgroundViewController.h"

#include "core/ORVAppUtil.h"
#include "shell/ORVBackgroundImageHelper.h"
#include "ui/base/ORVRandomNumbers.h"
#include "ui/base/ORVScreenClass.h"
#include "ui/views/ORVBlinkingLight.h"

#include "kit/foundation/Scheduler.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/View.h"

#include <QPalette>
#include <cmath>

namespace {

// A light's picture name and its starting top-left point in the screen's view.
struct LightPlacement {
    const char* imageName;
    int x;
    int y;
    /// When its first step starts after the screen begins to appear, in seconds.
    double firstStepDelay;
};

// Indexed like `m_lights`; sized by `kLightCount`, so a new light needs both a new entry here and
// a larger count.
constexpr LightPlacement kLightPlacements[ORVBackgroundViewController::kLightCount] = {
    {"l1", 230, 410, 0},    {"l3", 130, 420, 0.05}, {"l3", 40, 410, 0.1},
    {"l1", 300, 420, 0.15}, {"l3", 90, 430, 0.1},
};

/// Lays `pattern` under `view`, tiled where the view is larger.
void setBackgroundPattern(QWidget* view, const kit::Image& pattern) {
    // `kit::View` has its own pattern setter and receives even a null pattern; any other widget
    // goes through its palette, and a null pattern leaves that palette as it was.
    if (auto* plain = qobject_cast<kit::View*>(view)) {
        plain->setBackgroundPattern(pattern);
        return;
    }
    if (pattern.isNull()) {
        return;
    }
    QPalette colours = view->palette();
    // A pixmap brush tiles when the widget is larger than the picture.
    colours.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(pattern.bitmap())));
    view->setPalette(colours);
    // Without auto-fill, a child widget does not paint its Window brush, and the pattern would not
    // show.
    view->setAutoFillBackground(true);
}

} // namespace

ORVBackgroundViewController::ORVBackgroundViewController() = default;
ORVBackgroundViewController::~ORVBackgroundViewController() = default;

bool ORVBackgroundViewController::hasBlinkingLights() const {
    // Evaluated on every call, from the application and the screen's class name, so it needs no
    // stored state.
    return ORVAppUtil::isOrvantaApp() &&
           ORVScreenClass::isKindOfClass(this, ORVScreenClass::kBookingViewController);
}

void ORVBackgroundViewController::viewDidLoad() {
    ORVBaseViewController::viewDidLoad();
    setBackgroundPattern(view(), ORVBackgroundImageHelper::backgroundImageForViewController(this));
    if (hasBlinkingLights()) {
        setupAnimation();
    }
}

void ORVBackgroundViewController::setupAnimation() {
    for (int index = 0; index < kLightCount; ++index) {
        const LightPlacement& placement = kLightPlacements[index];
        // The light has no parent until `setupLight` puts it in the view, which then owns it;
        // `m_lights` holds only guarded pointers, which become null if the view deletes a light.
        auto* light = new ORVBlinkingLight(kit::Image::named(QString::fromLatin1(placement.imageName)));
        m_lights[static_cast<std::size_t>(index)] = light;
        setupLight(light, placement.x, placement.y);
    }
}

void ORVBackgroundViewController::setupLight(ORVBlinkingLight* light, int x, int y) {
    const QSizeF size = light->image().size();
    light->setGeometry(QRect(QPoint(x, y), QSize(static_cast<int>(std::ceil(size.width())),
                                                 static_cast<int>(std::ceil(size.height())))));
    light->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Starting at alpha 0 makes the first step a fade in, since `animateImageView` picks the
    // direction from the alpha.
    light->setAlpha(0);
    light->setParent(view());
    light->show();
    // Lowered behind every sibling, so the lights sit above the background pattern but under the
    // screen's content.
    light->lower();
}

void ORVBackgroundViewController::viewWillAppear(bool animated) {
    ORVBaseViewController::viewWillAppear(animated);
    // If the screen reappears while a light is still mid-fade, the light's blinking flag makes the
    // new first step return, and the old chain carries on.
    if (!hasBlinkingLights() || m_isVisible) {
        return;
    }
    m_isVisible = true;
    for (int index = 0; index < kLightCount; ++index) {
        const QPointer<ORVBlinkingLight> light = m_lights[static_cast<std::size_t>(index)];
        kit::Scheduler::shared().after(kLightPlacements[index].firstStepDelay, this, [this, light] {
            // The guarded copy is null if the light was deleted before its delay ran out.
            if (light) {
                animateImageView(light);
            }
        });
    }
}

void ORVBackgroundViewController::viewDidDisappear(bool animated) {
    ORVBaseViewController::viewDidDisappear(animated);
    m_isVisible = false;
}

void ORVBackgroundViewController::animateImageView(ORVBlinkingLight* light) {
    // A step that starts after the screen has gone ends the chain here, leaving the light at the
    // alpha its last fade reached.
    if (!m_isVisible || !light || light->isBlinking()) {
        return;
    }
    light->setBlinking(true);
    ORVRandomNumbers& random = ORVRandomNumbers::sharedGenerator();
    // The alpha alternates between 0 and 1, so steps alternate between fading in and fading out.
    const bool fadesIn = light->alpha() == 0;
    if (fadesIn) {
        // A fresh place in the band; whole points, as the band's bounds are.
        const quint32 r1 = random.next();
        const quint32 r2 = random.next();
        // The new place is an offset from the old one, wrapped into the band. For example, r1 =
        // 1234 and x = 230 give 34 + 230 = 264, 264 % 310 = 264, then x = 274. For y, r2 = 100 and
        // y = 410 give 10 + 410 = 420, 420 % 45 = 15, then y = 425.
        const int x = (static_cast<int>(r1 % 300) + light->x()) % kLightBandWidth + kLightBandLeft;
        const int y = (static_cast<int>(r2 % 45) + light->y()) % kLightBandHeight + kLightBandTop;
        light->move(x, y);
    }
    kit::AnimationOptions options;
    options.duration = kFadeSeconds;
    // The lowest random bit picks the pause, so about half the fades wait 1 s first.
    options.delay = (random.next() & 1u) ? kLongPauseSeconds : 0;
    // The completion can run after the screen or the light is destroyed, so both are held by
    // guarded pointers.
    const QPointer<ORVBackgroundViewController> self = this;
    const QPointer<ORVBlinkingLight> blinking = light;
    kit::Animator::shared().animate(options, {kit::AnimatedChange::alpha(light, fadesIn ? 1 : 0)},
                                    [self, blinking](bool) {
                                        if (!self) {
                                            return;
                                        }
                                        // The next step starts on a later turn of the main loop.
                                        kit::Scheduler::shared().after(0, self, [self, blinking] {
                                            if (self && blinking) {
                                                self->lightDidFinishStep(blinking);
                                            }
                                        });
                                    });
}

void ORVBackgroundViewController::lightDidFinishStep(ORVBlinkingLight* light) {
    // The flag must be cleared first; otherwise the `isBlinking()` guard in `animateImageView`
    // would end the chain at once.
    light->setBlinking(false);
    animateImageView(light);
}
