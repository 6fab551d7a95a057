/*
 * Holds one transition's container, its two screens and its flags, and hands the completion on
 * exactly once through `completeTransition`.
 */
#include "kit/ui/TransitionContext.h"

namespace kit {

TransitionContext::TransitionContext(QWidget* containerView, std::shared_ptr<ViewController> from,
                                     std::shared_ptr<ViewController> to, bool isPresenting, bool isAnimated,
                                     Completion completion)
    : m_container(containerView), m_from(std::move(from)), m_to(std::move(to)), m_isPresenting(isPresenting),
      m_isAnimated(isAnimated), m_completion(std::move(completion)) {}

QRect TransitionContext::finalFrame() const {
    // The container is held through a guarded pointer; once it is destroyed the frame is an empty
    // rectangle.
    return m_container ? m_container->rect() : QRect();
}

void TransitionContext::completeTransition(bool didComplete) {
    if (!m_completion) {
        return;
    }
    // Moving the completion out first makes any later or nested call find it empty and return.
    Completion completion = std::move(m_completion);
    m_completion = nullptr;
    completion(didComplete);
}

} // namespace kit
