// The booking animation's progress: the keyframes over the played duration, the value it keeps
// afterwards, plain changes animating from what is on screen, and the frame it paints.
#include "LibraryImplementation.h"
#include "support/TestSupport.h"

#include "core/OrvantaLibrary.h"
#include "orders/ORVBookingAnimationView.h"

#include "kit/ui/animation/TimingFunction.h"

#include <QImage>
#include <gtest/gtest.h>

using kit::AnimationCurve;
using testsupport::advance;

namespace {

double ease(AnimationCurve curve, double t) {
    return kit::TimingFunction(curve).valueAt(t);
}

// Values read between animation ticks lag by at most one tick (1/60 s) of a 3 s run.
constexpr double kTolerance = 0.02;

class BookingAnimation : public testing::Test {
protected:
    void SetUp() override {
        OrvantaLibrary::library().setLibraryDelegate(std::make_shared<LibraryImplementation>());
        view.resize(120, 120);
    }

    QImage frame() {
        QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        view.render(&image);
        return image;
    }

    ORVBookingAnimationView view;
};

} // namespace

TEST_F(BookingAnimation, PlaysTheKeyframesOnceAndStaysAtTheEnd) {
    view.animateFrom(0, 1, 3);
    EXPECT_EQ(view.progress(), 1);
    EXPECT_EQ(view.presentationProgress(), 0);

    // Halfway through a symmetric overall ease the keyframes are halfway too: in the second
    // piece (0.2 to 0.6, eased in and out), three quarters along.
    const struct {
        double seconds;
        double progress;
    } samples[] = {
        {1.5, 0.2 + 0.4 * ease(AnimationCurve::EaseInOut, 0.75)},
        {3.0, 1.0},
        {5.0, 1.0},
    };
    double elapsed = 0;
    double previous = 0;
    for (const auto& sample : samples) {
        while (elapsed + 0.1 < sample.seconds) {
            advance(0.1);
            elapsed += 0.1;
            EXPECT_GE(view.presentationProgress(), previous) << "never runs back";
            previous = view.presentationProgress();
        }
        advance(sample.seconds - elapsed);
        elapsed = sample.seconds;
        EXPECT_NEAR(view.presentationProgress(), sample.progress, kTolerance) << sample.seconds;
    }
    EXPECT_EQ(view.presentationProgress(), 1);
    EXPECT_EQ(view.progress(), 1);
}

TEST_F(BookingAnimation, TheKeyframesFollowTheirPiecesOverTheWholeRun) {
    view.animateFrom(0, 1, 3);
    // The overall ease reaches time fraction u at the wall-clock fraction f with
    // ease(f) = u; sample the wall clock and compare with the pieces at ease(f).
    const auto expected = [](double f) {
        const double u = ease(AnimationCurve::EaseInOut, f);
        if (u <= 0.2) {
            return u;
        }
        if (u <= 0.6) {
            return 0.2 + 0.4 * ease(AnimationCurve::EaseInOut, (u - 0.2) / 0.4);
        }
        if (u <= 0.8) {
            return 0.6 + 0.2 * ease(AnimationCurve::EaseInOut, (u - 0.6) / 0.2);
        }
        return 0.8 + 0.2 * ease(AnimationCurve::EaseInOut, (u - 0.8) / 0.2);
    };
    for (int step = 1; step < 30; ++step) {
        advance(0.1);
        EXPECT_NEAR(view.presentationProgress(), expected(step / 30.0), kTolerance) << step;
    }
}

TEST_F(BookingAnimation, ADirectChangeAnimatesFromTheValueOnScreen) {
    view.animateFrom(0, 1, 3);
    advance(1.5);
    const double shown = view.presentationProgress();
    ASSERT_GT(shown, 0.3);
    ASSERT_LT(shown, 0.9);

    view.setProgress(0.1);
    EXPECT_EQ(view.progress(), 0.1);
    EXPECT_NEAR(view.presentationProgress(), shown, 1e-9) << "no jump";
    advance(ORVBookingAnimationView::kChangeSeconds / 2);
    EXPECT_LT(view.presentationProgress(), shown);
    EXPECT_GT(view.presentationProgress(), 0.1);
    advance(5);
    EXPECT_NEAR(view.presentationProgress(), 0.1, 1e-9) << "the replaced keyframes do not come back";
}

TEST_F(BookingAnimation, PaintsTheFrameOfTheShownProgressScaledToTheView) {
    const QImage empty = frame();
    view.setProgress(1);
    advance(1);
    const QImage last = frame();
    EXPECT_NE(last, empty);
    view.resize(240, 240);
    const QImage larger = frame().scaled(120, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The same drawing at twice the size: most pixels agree once scaled down.
    int differing = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 120; ++x) {
            differing += qAbs(qGray(larger.pixel(x, y)) - qGray(last.pixel(x, y))) > 96 ? 1 : 0;
        }
    }
    EXPECT_LT(differing, 120 * 120 / 50);
    view.setProgress(0.3);
    advance(1);
    EXPECT_NE(frame(), last);
}
