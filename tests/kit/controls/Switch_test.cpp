/*
 * Tests two animated controls under simulated time: the switch's tap, signal and thumb slide, and
 * the activity indicator's stepping, hiding and stopping.
 */
#include "TouchScreen.h"
#include "kit/ui/controls/ActivityIndicator.h"
#include "kit/ui/controls/Switch.h"
#include "support/TestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using testsupport::advance;

TEST(Switch, ATapFlipsItAndSlidesTheThumb) {
    QWidget window;
    window.resize(100, 100);
    auto* toggle = new kit::Switch(&window);
    toggle->setGeometry(10, 10, 51, 31);
    window.show();
    QSignalSpy changes(toggle, &kit::Switch::valueChanged);

    // Only a tap emits valueChanged, with the new value; the thumb then slides from 0 to 1 over
    // kToggleSeconds.
    touchscreen::tap(window, touchscreen::centreOf(*toggle));
    EXPECT_TRUE(toggle->isOn());
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].toBool(), true);
    advance(kit::Switch::kToggleSeconds / 2);
    EXPECT_GT(toggle->thumbPosition(), 0.2);
    EXPECT_LT(toggle->thumbPosition(), 0.8);
    advance(kit::Switch::kToggleSeconds / 2);
    EXPECT_EQ(toggle->thumbPosition(), 1);

    // Setting the value from code moves the thumb at once, with no animation.
    toggle->setOn(false);
    EXPECT_EQ(toggle->thumbPosition(), 0);
    EXPECT_EQ(changes.size(), 1) << "changes from code send nothing";
}

TEST(ActivityIndicator, SpinsWithTimeAndHidesWhenStopped) {
    QWidget window;
    auto* spinner = new kit::ActivityIndicator(kit::ActivityIndicator::Style::Gray, &window);
    window.show();
    EXPECT_FALSE(spinner->isVisible());

    // Starting shows the indicator; each kStepSeconds moves the phase on by one.
    spinner->startAnimating();
    EXPECT_TRUE(spinner->isVisible());
    advance(3 * kit::ActivityIndicator::kStepSeconds);
    EXPECT_EQ(spinner->phase(), 3);

    spinner->stopAnimating();
    EXPECT_FALSE(spinner->isAnimating());
    EXPECT_FALSE(spinner->isVisible());
    // A stopped indicator does not step, so its phase stays at 3 however much time passes.
    advance(1);
    EXPECT_EQ(spinner->phase(), 3);
}
