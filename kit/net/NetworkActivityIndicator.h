#pragma once

namespace kit {

/// Counts the requests in flight, so the interface can show that the network is busy.
class NetworkActivityIndicator {
public:
    static NetworkActivityIndicator& sharedManager();

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    int activityCount() const { return m_activityCount; }
    void incrementActivityCount() { ++m_activityCount; }
    void decrementActivityCount() {
        if (m_activityCount > 0) {
            --m_activityCount;
        }
    }

    /// Whether the indicator shows: enabled and at least one request in flight.
    bool isNetworkActivityIndicatorVisible() const { return m_enabled && m_activityCount > 0; }

private:
    bool m_enabled = false;
    int m_activityCount = 0;
};

} // namespace kit
