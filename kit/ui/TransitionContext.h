#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace kit {

class ViewController;

/// What an animator works with during one presentation or dismissal: the container view that
/// covers the window and holds the presented screen's view, the screen being left ("from") and
/// the screen being shown ("to"). On presentation "to" is the presented screen; on dismissal
/// "from" is.
class TransitionContext {
public:
    using Completion = std::function<void(bool didComplete)>;

    TransitionContext(QWidget* containerView, std::shared_ptr<ViewController> from,
                      std::shared_ptr<ViewController> to, bool isPresenting, bool isAnimated,
                      Completion completion);

    QWidget* containerView() const { return m_container; }
    const std::shared_ptr<ViewController>& fromViewController() const { return m_from; }
    const std::shared_ptr<ViewController>& toViewController() const { return m_to; }
    bool isPresenting() const { return m_isPresenting; }
    bool isAnimated() const { return m_isAnimated; }
    /// The presented screen's place when it is on screen: the whole container.
    QRect finalFrame() const;

    /// Ends the transition; only the first call counts. `didComplete` false undoes it.
    void completeTransition(bool didComplete);
    bool isComplete() const { return !m_completion; }

private:
    QPointer<QWidget> m_container;
    std::shared_ptr<ViewController> m_from;
    std::shared_ptr<ViewController> m_to;
    bool m_isPresenting;
    bool m_isAnimated;
    Completion m_completion;
};

} // namespace kit
