#pragma once

#include <functional>

/// Whether push notifications can reach this run (a push token arrived and the system reports
/// push enabled). The push service answers it once it exists; until then, and in tests, the
/// answer comes from the installed check, and without one push counts as unavailable.
class ORVPushAvailability {
public:
    static ORVPushAvailability& sharedAvailability();

    bool isServiceEnabled() const { return m_check ? m_check() : false; }
    void setCheck(std::function<bool()> check) { m_check = std::move(check); }

private:
    std::function<bool()> m_check;
};
