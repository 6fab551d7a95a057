/*
 * Tests the blinking background lights of the booking screen on virtual time: which screens and
 * brands get them, where they start, and how they move. Lights may be lit only inside a band near
 * the bottom and must fade out where they are. They must rest when the screen leaves and blink
 * again when it returns. Where the pattern matters, tests seed the shared random generator, show
 * the screen in the fixture's window and step time with testsupport::advance, comparing snapshots
 * of every light between steps.
 */
#include "BaseScreenTesting.h"
#include "support/TestSupport.h"

#include "ui/base/ORVBackgroundViewController.h"
#include "ui/base/ORVRandomNumbers.h"
#include "ui/base/ORVViewControllerWithBurgerMenuAndElasticHeader.h"

#include "kit/ui/Window.h"
#include "kit/ui/animation/Animator.h"

#include <array>
#include <gtest/gtest.h>

using namespace basescreentest;

namespace lighttest {

/// Stands for the booking screen, which the lights recognise by its class name.
class ORVBookingViewController : public ORVViewControllerWithBurgerMenuAndElasticHeader {
    Q_OBJECT
public:
    // Keeps the layout of the class it derives from, so only the class name differs from that base
    // screen.
    QString layoutName() const override {
        return QStringLiteral("ORVViewControllerWithBurgerMenuAndElasticHeader");
    }
};

// Checks that classes derived from the booking screen get the lights too.
class BookingSubclass : public ORVBookingViewController {
    Q_OBJECT
};

} // namespace lighttest

namespace {

// Length of one sampling step, in seconds of virtual time, for the stepping loops below.
constexpr double kStep = 0.1;

// A light's observable state. The defaulted == lets whole snapshots be compared to prove that
// nothing changed.
struct LightState {
    QPoint position;
    qreal alpha = 0;
    bool blinking = false;

    bool operator==(const LightState&) const = default;
};

using Lights = std::array<ORVBlinkingLight*, ORVBackgroundViewController::kLightCount>;

// Returns the lights in index order. The first test shows they are null on screens that get no
// lights.
Lights lightsOf(const ORVBackgroundViewController& screen) {
    return {screen.light1(), screen.light2(), screen.light3(), screen.light4(), screen.light5()};
}

// Dereferences every light, so only screens that have lights may be passed in.
std::array<LightState, ORVBackgroundViewController::kLightCount>
snapshot(const ORVBackgroundViewController& screen) {
    std::array<LightState, ORVBackgroundViewController::kLightCount> states;
    const Lights lights = lightsOf(screen);
    for (std::size_t index = 0; index < lights.size(); ++index) {
        states[index] = {lights[index]->pos(), lights[index]->alpha(), lights[index]->isBlinking()};
    }
    return states;
}

// The band lit lights must stay in: x from 10 to 319 and y from 410 to 454. All five start places
// checked in the second test lie inside it.
bool insideBand(const QPoint& position) {
    return position.x() >= 10 && position.x() < 320 && position.y() >= 410 && position.y() < 455;
}

class BackgroundLightsTest : public testing::Test {
protected:
    // Every test starts with this build's brand delegate and the maker's own brand; the first test
    // overrides the brand per case.
    BackgroundLightsTest() {
        installBrand();
        setBrandIdentifier("orvanta");
    }

    void show(const std::shared_ptr<kit::ViewController>& screen) {
        window.setRootViewController(screen);
        window.makeKeyAndVisible();
    }

    kit::Window window;
};

} // namespace

TEST_F(BackgroundLightsTest, OnlyTheBookingScreenOfTheMakersOwnBrandGetsLights) {
    struct Case {
        const char* name;
        const char* brand;
        std::function<std::shared_ptr<ORVBackgroundViewController>()> make;
        bool lights;
    };
    const Case cases[] = {
        {"booking screen, maker's brand", "orvanta",
         [] { return ORVBaseViewController::viewController<lighttest::ORVBookingViewController>(); }, true},
        {"a subclass of it", "orvanta",
         [] { return ORVBaseViewController::viewController<lighttest::BookingSubclass>(); }, true},
        {"booking screen, another brand", "brisvane",
         [] { return ORVBaseViewController::viewController<lighttest::ORVBookingViewController>(); }, false},
        {"another background screen", "orvanta", [] { return ORVBackgroundViewController::viewController(); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setBrandIdentifier(c.brand);
        const auto screen = c.make();
        show(screen);
        // Three seconds let the shown screen appear and its lights start.
        testsupport::advance(3);

        EXPECT_EQ(screen->isVisible(), c.lights);
        if (!c.lights) {
            EXPECT_EQ(screen->light1(), nullptr);
            EXPECT_EQ(screen->light5(), nullptr);
            continue;
        }
        // Direct children in the order Qt keeps for stacking, bottom first. An index below the
        // light count puts each light under every other subview.
        const QList<QWidget*> behind = screen->view()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (ORVBlinkingLight* light : lightsOf(*screen)) {
            ASSERT_NE(light, nullptr);
            EXPECT_EQ(QSizeF(light->size()), light->image().size()) << "as large as its picture";
            EXPECT_LT(behind.indexOf(light), ORVBackgroundViewController::kLightCount)
                << "behind the other subviews";
            // Lights must let touches pass to the controls above them.
            EXPECT_TRUE(light->testAttribute(Qt::WA_TransparentForMouseEvents));
        }
    }
}

TEST_F(BackgroundLightsTest, LightsStartInvisibleAtTheirPlaces) {
    const auto screen = ORVBaseViewController::viewController<lighttest::ORVBookingViewController>();
    // Loads the view without showing the screen, so the lights exist but have not started.
    screen->loadViewIfNeeded();
    const QPoint places[] = {{230, 410}, {130, 420}, {40, 410}, {300, 420}, {90, 430}};
    const Lights lights = lightsOf(*screen);
    for (std::size_t index = 0; index < lights.size(); ++index) {
        EXPECT_EQ(lights[index]->pos(), places[index]);
        EXPECT_EQ(lights[index]->alpha(), 0);
    }
    EXPECT_FALSE(screen->isVisible()) << "not before it appears";
}

TEST_F(BackgroundLightsTest, ALightFadesInOnlyInsideItsBandAndFadesOutWhereItIs) {
    // Several seeds, one of them above 2^31, so the band and blink checks do not pass by luck of
    // one random sequence.
    for (const quint32 seed : {1u, 7u, 42u, 2024u, 4000000000u}) {
        SCOPED_TRACE(seed);
        ORVRandomNumbers::sharedGenerator().seed(seed);
        const auto screen = ORVBaseViewController::viewController<lighttest::ORVBookingViewController>();
        show(screen);

        auto previous = snapshot(*screen);
        // Per light, counts how often alpha crosses from 0.9 or below to above 0.9, that is, how
        // often the light became fully lit.
        std::array<int, ORVBackgroundViewController::kLightCount> fullyLit{};
        // About 400 steps of 0.1 s cover 40 seconds; each light must become fully lit at least 4
        // times in that span.
        for (double time = 0; time < 40; time += kStep) {
            testsupport::advance(kStep);
            const auto now = snapshot(*screen);
            for (std::size_t index = 0; index < now.size(); ++index) {
                // Any light with alpha above zero, even one just beginning to fade in, must stand
                // inside the band.
                if (now[index].alpha > 0) {
                    EXPECT_TRUE(insideBand(now[index].position))
                        << "light " << index + 1 << " at " << now[index].position.x() << ","
                        << now[index].position.y();
                }
                // A fade in that began within the last step is still below 0.1; anything
                // dimmer than before and brighter than that is fading out.
                if (previous[index].alpha > now[index].alpha && now[index].alpha >= 0.1) {
                    EXPECT_EQ(previous[index].position, now[index].position) << "fading out in place";
                }
                if (now[index].alpha > 0.9 && previous[index].alpha <= 0.9) {
                    ++fullyLit[index];
                }
            }
            previous = now;
        }
        for (int count : fullyLit) {
            EXPECT_GE(count, 4) << "each light keeps blinking";
        }
    }
}

TEST_F(BackgroundLightsTest, WhenTheScreenGoesEachLightEndsItsFadeAndThenRests) {
    // A fixed seed makes the pattern repeatable, so the loop below catches light 1 mid-fade.
    ORVRandomNumbers::sharedGenerator().seed(3);
    const auto screen = ORVBaseViewController::viewController<lighttest::ORVBookingViewController>();
    show(screen);
    // Mid-fade means alpha strictly between 0.2 and 0.8; up to 100 steps, 10 seconds, are tried.
    auto midFade = [&] { return screen->light1()->alpha() > 0.2 && screen->light1()->alpha() < 0.8; };
    for (int step = 0; step < 100 && !midFade(); ++step) {
        testsupport::advance(kStep);
    }
    // Requiring both the blink flag and a running animator entry shows the fade is in progress,
    // not just a frozen partial alpha.
    const bool fadingIn =
        screen->light1()->isBlinking() && kit::Animator::shared().isAnimating(screen->light1());
    ASSERT_TRUE(fadingIn) << "caught in the middle of a fade";

    // Replacing the window's root with a plain controller takes the booking screen off screen.
    show(kit::makeShared<kit::ViewController>());
    EXPECT_FALSE(screen->isVisible());
    // Lets every fade that was running finish. Afterwards alpha must sit at an end, 0 or 1, and no
    // light may start another blink.
    testsupport::advance(3.5);
    const auto rested = snapshot(*screen);
    for (const LightState& light : rested) {
        EXPECT_TRUE(light.alpha == 0 || light.alpha == 1) << "each fade ran to its end: " << light.alpha;
        EXPECT_FALSE(light.blinking);
    }
    // Twenty more seconds with an identical snapshot and no animator entries show the lights rest
    // rather than pause.
    testsupport::advance(20);
    EXPECT_EQ(snapshot(*screen), rested);
    for (ORVBlinkingLight* light : lightsOf(*screen)) {
        EXPECT_FALSE(kit::Animator::shared().isAnimating(light));
    }

    // Showing the same screen again must restart the blinking, so the later snapshot differs from
    // the rested one.
    show(screen);
    EXPECT_TRUE(screen->isVisible());
    testsupport::advance(3.5);
    EXPECT_NE(snapshot(*screen), rested) << "shown again, the lights blink again";
}

#include "BackgroundLights_test.moc"
