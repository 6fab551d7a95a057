#pragma once

#include "ui/base/ORVBaseViewController.h"
#include "ui/views/ORVBlinkingLight.h"

#include <QPointer>
#include <array>

/// A screen drawn over the brand's background picture. On the booking screen of the maker's
/// own brand, five lights blink in a band near the bottom of the picture while the screen is
/// visible: each fades in at a fresh random place, fades out where it is, and starts again
/// after a random pause; when the screen goes, each light stops after the fade it is in.
class ORVBackgroundViewController : public ORVBaseViewController {
    Q_OBJECT
public:
    static constexpr int kLightCount = 5;
    /// Where a light can show as it fades in: x from 10 to below 320, y from 410 to below 455.
    static constexpr int kLightBandLeft = 10;
    static constexpr int kLightBandWidth = 310;
    static constexpr int kLightBandTop = 410;
    static constexpr int kLightBandHeight = 45;
    /// One fade takes 2 s, after a pause of 0 or 1 s.
    static constexpr double kFadeSeconds = 2.0;
    static constexpr double kLongPauseSeconds = 1.0;

    ORVBackgroundViewController();
    ~ORVBackgroundViewController() override;

    template <class Screen = ORVBackgroundViewController> static std::shared_ptr<Screen> viewController() {
        return ORVBaseViewController::viewController<Screen>();
    }

    /// True while the lights blink: from their start in `viewWillAppear` until the screen has
    /// disappeared. Only ever true on the booking screen of the maker's own brand.
    bool isVisible() const { return m_isVisible; }

    /// The lights, or null where there are none.
    ORVBlinkingLight* light1() const { return m_lights[0]; }
    ORVBlinkingLight* light2() const { return m_lights[1]; }
    ORVBlinkingLight* light3() const { return m_lights[2]; }
    ORVBlinkingLight* light4() const { return m_lights[3]; }
    ORVBlinkingLight* light5() const { return m_lights[4]; }

    /// Makes the five lights from the application's pictures "l1" and "l3" and places them.
    void setupAnimation();
    /// Puts `light` at (x, y) at its picture's size, invisible, behind every other subview.
    void setupLight(ORVBlinkingLight* light, int x, int y);
    /// One step of a light's cycle: a fade in (at a new place) or a fade out.
    void animateImageView(ORVBlinkingLight* light);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    /// The lights blink on the booking screen of the maker's own brand only.
    bool hasBlinkingLights() const;
    void lightDidFinishStep(ORVBlinkingLight* light);

    bool m_isVisible = false;
    std::array<QPointer<ORVBlinkingLight>, kLightCount> m_lights;
};
