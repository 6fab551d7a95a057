#pragma once

#include "kit/ui/controls/Control.h"

#include <map>
#include <optional>

namespace kit {

/// Values a control keeps per state (titles, colours, images). A state without its own value
/// shows the selected state's value when it includes selected, else the normal state's.
template <class T> class ControlStateValues {
public:
    struct Resolved {
        T value;
        /// Whether the value was set for exactly this state.
        bool exact = false;
    };

    void set(Control::State state, T value) { m_values[key(state)] = std::move(value); }
    void remove(Control::State state) { m_values.erase(key(state)); }

    std::optional<T> exact(Control::State state) const {
        const auto found = m_values.find(key(state));
        return found == m_values.end() ? std::nullopt : std::optional<T>(found->second);
    }

    std::optional<Resolved> resolve(Control::State state) const {
        if (std::optional<T> own = exact(state)) {
            return Resolved{std::move(*own), true};
        }
        if (state.testFlag(Control::Selected)) {
            if (std::optional<T> selected = exact(Control::Selected)) {
                return Resolved{std::move(*selected), false};
            }
        }
        if (std::optional<T> normal = exact(Control::Normal)) {
            return Resolved{std::move(*normal), state == Control::Normal};
        }
        return std::nullopt;
    }

private:
    static int key(Control::State state) { return static_cast<int>(state); }

    std::map<int, T> m_values;
};

} // namespace kit
