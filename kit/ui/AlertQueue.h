#pragma once

#include <deque>
#include <memory>

namespace kit {

class AlertView;

/// Keeps the alerts of the application in order: one on screen, the others waiting. It holds
/// every alert it has until the alert is dismissed.
class AlertQueue {
public:
    static AlertQueue& sharedQueue();

    /// Shows `alert` now when nothing is on screen, else queues it.
    void enqueue(const std::shared_ptr<AlertView>& alert);
    /// Forgets a waiting alert; returns whether it was waiting.
    bool removeWaiting(const AlertView* alert);
    /// Takes the visible alert off the screen; returns it (null when `alert` is not on screen).
    std::shared_ptr<AlertView> takeVisible(const AlertView* alert);
    /// Shows the next waiting alert when nothing is on screen.
    void showNext();

    const std::shared_ptr<AlertView>& visible() const { return m_visible; }
    bool contains(const AlertView* alert) const;
    int waitingCount() const { return static_cast<int>(m_waiting.size()); }

private:
    std::shared_ptr<AlertView> m_visible;
    std::deque<std::shared_ptr<AlertView>> m_waiting;
};

} // namespace kit
