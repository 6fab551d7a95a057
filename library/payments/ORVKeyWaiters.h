#pragma once

#include "kit/foundation/Error.h"

#include <QList>
#include <functional>
#include <optional>

/// The operations waiting for one processor key request: while a request is under way, later
/// operations join it instead of asking again, and all of them get its outcome.
template <class Key> class ORVKeyWaiters {
public:
    using Success = std::function<void(const Key& key)>;
    using Failure = std::function<void(const std::optional<kit::Error>& error)>;

    /// Adds a waiter; true when it is the first, which must start the request.
    bool join(Success success, Failure failure) {
        m_waiters.append({std::move(success), std::move(failure)});
        return m_waiters.size() == 1;
    }
    bool isWaiting() const { return !m_waiters.isEmpty(); }

    void succeed(const Key& key) {
        for (const Waiter& waiter : std::exchange(m_waiters, {})) {
            if (waiter.success) {
                waiter.success(key);
            }
        }
    }
    void fail(const std::optional<kit::Error>& error) {
        for (const Waiter& waiter : std::exchange(m_waiters, {})) {
            if (waiter.failure) {
                waiter.failure(error);
            }
        }
    }

private:
    struct Waiter {
        Success success;
        Failure failure;
    };
    QList<Waiter> m_waiters;
};
