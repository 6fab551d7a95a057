/*
 * Holds the alert on screen and a first-in-first-out line of waiting alerts, in one instance
 * shared through the registry. `enqueue` appends and then calls `showNext`, which promotes the
 * front only when the screen is free. `takeVisible` empties the screen without promoting, so its
 * caller calls `showNext` after its own callbacks.
 */
#include "kit/ui/AlertQueue.h"

#include "kit/foundation/SharedRegistry.h"
#include "kit/ui/AlertView.h"

#include <algorithm>

namespace kit {

AlertQueue& AlertQueue::sharedQueue() {
    return shared<AlertQueue>();
}

bool AlertQueue::contains(const AlertView* alert) const {
    return m_visible.get() == alert || std::any_of(m_waiting.begin(), m_waiting.end(),
                                                   [alert](const auto& a) { return a.get() == alert; });
}

void AlertQueue::enqueue(const std::shared_ptr<AlertView>& alert) {
    // A null alert, or one already visible or waiting, is ignored, so showing the same alert twice
    // queues it once.
    if (!alert || contains(alert.get())) {
        return;
    }
    m_waiting.push_back(alert);
    showNext();
}

bool AlertQueue::removeWaiting(const AlertView* alert) {
    const auto found =
        std::find_if(m_waiting.begin(), m_waiting.end(), [alert](const auto& a) { return a.get() == alert; });
    if (found == m_waiting.end()) {
        return false;
    }
    m_waiting.erase(found);
    return true;
}

std::shared_ptr<AlertView> AlertQueue::takeVisible(const AlertView* alert) {
    if (!m_visible || m_visible.get() != alert) {
        return nullptr;
    }
    // `taken` keeps the alert alive while it is detached, even though the queue no longer holds
    // it.
    std::shared_ptr<AlertView> taken = std::move(m_visible);
    m_visible.reset();
    taken->detachFromScreen();
    return taken;
}

void AlertQueue::showNext() {
    if (m_visible || m_waiting.empty()) {
        return;
    }
    m_visible = m_waiting.front();
    m_waiting.pop_front();
    m_visible->attachToScreen();
}

} // namespace kit
