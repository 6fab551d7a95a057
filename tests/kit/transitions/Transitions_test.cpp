// Flips and layer transitions in virtual time: what shows half-way, and how they end.
#include "support/TestSupport.h"

#include "kit/ui/controls/View.h"
#include "kit/ui/transitions/FlipTransition.h"
#include "kit/ui/transitions/LayerTransition.h"

#include <QImage>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The three colours differ in every channel, so one sampled pixel tells which picture shows: the
// window behind the container, the container before the change, or the container after it.
const QColor kBehind(0x20, 0x40, 0xa0);
const QColor kOld(0xe0, 0x30, 0x30);
const QColor kNew(0x30, 0xc0, 0x50);

/// A blue window with a 200 x 100 container at (50, 50) that turns from red to green.
class Transitions : public testing::Test {
protected:
    // The container is a child of the window, so a grab of the window captures the container and
    // anything a transition lays over it. show() comes last so that the first grab already has
    // every colour and geometry in place.
    void SetUp() override {
        window = std::make_unique<kit::View>();
        window->setBackgroundColor(kBehind);
        window->resize(300, 200);
        container = new kit::View(window.get());
        container->setGeometry(50, 50, 200, 100);
        container->setBackgroundColor(kOld);
        window->show();
    }

    // Points are in the container's coordinates and are mapped into the window, so (100, 50) is
    // the container's centre, window pixel (150, 100). The whole window is grabbed on each call,
    // so the sample reflects whatever overlay is there at that moment.
    QColor colourAt(int x, int y) {
        return window->grab().toImage().pixelColor(container->mapTo(window.get(), QPoint(x, y)));
    }
    void turnGreen() { container->setBackgroundColor(kNew); }

    std::unique_ptr<kit::View> window;
    kit::View* container = nullptr;
};

// The flip lasts 0.75 s. The checks at 0.2, 0.375, 0.575 and 0.775 s of virtual time cover the
// front face, the edge-on moment at half-way, the back face and the end.
TEST_F(Transitions, FlipShowsTheOldFaceThenTheNewOneAndCompletesOnce) {
    std::vector<bool> completions;
    QPointer<kit::FlipTransition> flip = kit::FlipTransition::transitionWithView(
        container, kit::FlipTransition::Direction::FromRight, 0.75, kit::AnimationCurve::EaseInOut,
        [this] { turnGreen(); }, [&](bool finished) { completions.push_back(finished); });
    ASSERT_TRUE(flip);
    // The changes block has already run inside transitionWithView, yet the screen must still show
    // kOld, because the picture comes from the transition and not from the live container.
    EXPECT_EQ(container->backgroundColor(), kNew) << "the changes run at once";
    EXPECT_EQ(kit::SnapshotTransition::runningTransition(container), flip.data());
    EXPECT_EQ(colourAt(100, 50), kOld);

    testsupport::advance(0.2);
    EXPECT_LT(flip->angle(), 0);
    EXPECT_GT(flip->angle(), -90);
    EXPECT_EQ(colourAt(100, 50), kOld) << "still the front face";
    // x = 2 lies at the container's left edge; once the face is turned part way, it no longer
    // covers that point.
    EXPECT_EQ(colourAt(2, 50), kBehind) << "the turned face leaves the edge to what lies behind";

    // 0.2 + 0.175 = 0.375 s, half of 0.75 s. There the face is edge-on at -90 degrees, so points
    // at both sides of the centre show the window colour.
    testsupport::advance(0.175);        // half-way: edge on
    EXPECT_NEAR(flip->angle(), -90, 5); // the last tick came up to 1/60 s before
    EXPECT_EQ(colourAt(30, 50), kBehind);
    EXPECT_EQ(colourAt(170, 50), kBehind);

    testsupport::advance(0.2);
    EXPECT_LT(flip->angle(), -90);
    EXPECT_EQ(colourAt(100, 50), kNew) << "the back face";
    EXPECT_TRUE(completions.empty());

    // 0.575 + 0.2 = 0.775 s is past the 0.75 s duration, so the completion has run with true and
    // the container has no running transition.
    testsupport::advance(0.2);
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_EQ(kit::SnapshotTransition::runningTransition(container), nullptr);
    EXPECT_EQ(colourAt(2, 50), kNew) << "the overlay has gone";
    // A further second of virtual time must not call the completion a second time.
    testsupport::advance(1);
    EXPECT_EQ(completions.size(), 1u);
}

// The first flip (0.55 s) is only 0.1 s in when the second starts. Starting the second ends the
// first at once, with true ("first"), and the second's changes then set kOld back.
TEST_F(Transitions, ANewTransitionFinishesTheRunningOne) {
    std::vector<QString> done;
    kit::FlipTransition::transitionWithView(
        container, kit::FlipTransition::Direction::FromLeft, 0.55, kit::AnimationCurve::EaseInOut,
        [this] { turnGreen(); }, [&](bool finished) { done.push_back(finished ? "first" : "first cut"); });
    testsupport::advance(0.1);
    kit::FlipTransition::transitionWithView(
        container, kit::FlipTransition::Direction::FromRight, 0.55, kit::AnimationCurve::EaseInOut,
        [this] { container->setBackgroundColor(kOld); }, [&](bool) { done.push_back("second"); });
    EXPECT_EQ(done, std::vector<QString>{"first"});
    testsupport::advance(1);
    EXPECT_EQ(done, (std::vector<QString>{"first", "second"}));
    EXPECT_EQ(colourAt(100, 50), kOld);
}

// One row per layer transition: two points in the container, sampled half-way through, and the
// colour each must show.
struct LayerCase {
    const char* name;
    kit::LayerTransition::Type type;
    kit::LayerTransition::Subtype subtype;
    QPoint firstPoint;
    QColor firstColour;
    QPoint secondPoint;
    QColor secondColour;
};

class LayerTransitions : public Transitions, public testing::WithParamInterface<LayerCase> {};

TEST_P(LayerTransitions, HalfWayEachPictureHoldsItsPart) {
    using Transition = kit::LayerTransition;
    const LayerCase& example = GetParam();
    bool finished = false;
    // One second on a linear curve, so advance(0.5) lands exactly half-way.
    Transition::transitionWithView(
        container, {example.type, example.subtype, 1.0, kit::AnimationCurve::Linear}, [this] { turnGreen(); },
        [&](bool) { finished = true; });
    testsupport::advance(0.5);
    EXPECT_EQ(colourAt(example.firstPoint.x(), example.firstPoint.y()), example.firstColour);
    EXPECT_EQ(colourAt(example.secondPoint.x(), example.secondPoint.y()), example.secondColour);
    testsupport::advance(0.5);
    EXPECT_TRUE(finished);
    EXPECT_EQ(colourAt(100, 50), kNew);
}

using Type = kit::LayerTransition::Type;
using Subtype = kit::LayerTransition::Subtype;
// Half-way, the moving or uncovered picture holds one half: MoveIn from the top puts kNew at y 25
// over kOld at y 75, and Push from the right puts kNew on the right half. The name callback gives
// each instance a readable test name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LayerTransitions,
    testing::Values(
        LayerCase{"MoveInFromTop", Type::MoveIn, Subtype::FromTop, {100, 25}, kNew, {100, 75}, kOld},
        LayerCase{"PushFromRight", Type::Push, Subtype::FromRight, {50, 50}, kOld, {150, 50}, kNew},
        LayerCase{"RevealFromBottom", Type::Reveal, Subtype::FromBottom, {100, 25}, kOld, {100, 75}, kNew},
        LayerCase{"MoveInFromLeft", Type::MoveIn, Subtype::FromLeft, {50, 50}, kNew, {150, 50}, kOld}),
    [](const testing::TestParamInfo<LayerCase>& info) { return std::string(info.param.name); });

TEST_F(Transitions, FadeMixesBothPictures) {
    kit::LayerTransition::transitionWithView(container,
                                             {kit::LayerTransition::Type::Fade,
                                              kit::LayerTransition::Subtype::FromLeft, 1.0,
                                              kit::AnimationCurve::Linear},
                                             [this] { turnGreen(); });
    testsupport::advance(0.5);
    const QColor middle = colourAt(100, 50);
    // Half-way through a linear one-second fade, each channel sits at the mean of the two
    // pictures, within 3: red (224 + 48) / 2 = 136 and green (48 + 192) / 2 = 120.
    EXPECT_NEAR(middle.red(), (kOld.red() + kNew.red()) / 2, 3);
    EXPECT_NEAR(middle.green(), (kOld.green() + kNew.green()) / 2, 3);
}

} // namespace
