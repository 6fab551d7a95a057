#pragma once

namespace kit {

class GestureRecognizer;
class Touch;

/// Decides for a gesture recognizer whether it may take a touch, begin, or recognize beside
/// another one. Every method is optional.
class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;

    /// Asked when a touch starts; false keeps the touch from this recognizer.
    virtual bool gestureRecognizerShouldReceiveTouch(GestureRecognizer& recognizer, const Touch& touch) {
        (void)recognizer;
        (void)touch;
        return true;
    }
    /// Asked when the recognizer is about to begin (or, for a discrete one, to recognize).
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
        (void)recognizer;
        return true;
    }
    /// Whether `recognizer` and `other` may both recognize the same touch. One yes from either
    /// delegate is enough.
    virtual bool
    gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(GestureRecognizer& recognizer,
                                                                        GestureRecognizer& other) {
        (void)recognizer;
        (void)other;
        return false;
    }
};

} // namespace kit
