#pragma once

#include <functional>

class QWidget;

namespace kit {
class View;
}

/// Three canned view animations, run by the kit's animator.
class ORVAnimationHelper {
public:
    ORVAnimationHelper() = delete;

    /// The error shake: the view swings between 2 points right and 2 points left of its place,
    /// four times at 0.05 s a swing, and then stands where it was.
    static void shakeView(QWidget* view);

    /// Slides the view down until its top edge is at the screen's height, in 0.3 s; keeps its x,
    /// width and height. `completion` (may be empty) runs when the slide ends, finished or not.
    /// The view stays in its parent.
    static void moveViewToBottom(QWidget* view, std::function<void()> completion = {});

    /// One half turn in `duration` seconds, after which the view shows itself unrotated again.
    /// A second spin while one runs replaces it.
    static void rotateView(kit::View* view, double duration);

    static constexpr double kShakeSwingSeconds = 0.05;
    static constexpr int kShakeSwings = 4;
    static constexpr double kShakeDistance = 2;
    static constexpr double kMoveToBottomSeconds = 0.3;
};
