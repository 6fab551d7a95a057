/*
 * Keeps an ordered list of observer registrations and, when a notification is posted, calls the
 * matching handlers synchronously. Each registration holds a guarded pointer that turns null when
 * its observer is destroyed, plus the raw address used to match removals; dead entries are pruned
 * at each post. Delivery matches by name and object on a snapshot of registration ids, so handlers
 * may add or remove registrations while it runs.
 */
#include "kit/foundation/NotificationCenter.h"

#include "kit/foundation/SharedRegistry.h"

#include <algorithm>

namespace kit {

NotificationCenter& NotificationCenter::defaultCenter() {
    return shared<NotificationCenter>();
}

void NotificationCenter::addObserver(QObject* observer, const QString& name, Handler handler,
                                     const QVariant& object) {
    // Null observers and empty handlers are ignored. Registering the same observer twice keeps
    // both registrations, and both are called.
    if (!observer || !handler) {
        return;
    }
    Registration registration;
    // Ids only grow, so an id never names two registrations, even after removals.
    registration.id = m_nextId++;
    registration.observer = observer;
    registration.observerIdentity = observer;
    registration.name = name;
    registration.object = object;
    // Held by shared pointer, so a handler that removes its own registration keeps running on the
    // copy taken during delivery.
    registration.handler = std::make_shared<Handler>(std::move(handler));
    m_registrations.push_back(std::move(registration));
}

void NotificationCenter::removeObserver(const QObject* observer) {
    // Matches the stored address, not the guarded pointer, so this works even after the observer
    // is destroyed.
    std::erase_if(m_registrations, [&](const Registration& r) { return r.observerIdentity == observer; });
}

void NotificationCenter::removeObserver(const QObject* observer, const QString& name,
                                        const QVariant& object) {
    std::erase_if(m_registrations, [&](const Registration& r) {
        // The name must match exactly, so removing with an empty name removes only the
        // registrations made for every name.
        return r.observerIdentity == observer && r.name == name && (!object.isValid() || r.object == object);
    });
}

void NotificationCenter::prune() {
    std::erase_if(m_registrations, [](const Registration& r) { return r.observer.isNull(); });
}

void NotificationCenter::postNotification(const QString& name, const QVariant& object,
                                          const QVariantMap& userInfo) {
    postNotification(Notification{name, object, userInfo});
}

void NotificationCenter::postNotification(const Notification& notification) {
    prune();
    // Take the matching registrations first: a handler may add or remove observers.
    std::vector<quint64> ids;
    for (const Registration& r : m_registrations) {
        const bool nameMatches = r.name.isEmpty() || r.name == notification.name;
        const bool objectMatches = !r.object.isValid() || r.object == notification.object;
        if (nameMatches && objectMatches) {
            ids.push_back(r.id);
        }
    }
    // Each id is looked up again at this point. Registrations added during delivery are not in the
    // snapshot, so they are not called for this post.
    for (quint64 id : ids) {
        auto it = std::find_if(m_registrations.begin(), m_registrations.end(),
                               [id](const Registration& r) { return r.id == id; });
        if (it == m_registrations.end() || it->observer.isNull()) {
            continue; // removed or destroyed by an earlier handler
        }
        std::shared_ptr<Handler> handler = it->handler;
        (*handler)(notification);
    }
}

int NotificationCenter::observerCount(const QString& name) const {
    return static_cast<int>(
        std::count_if(m_registrations.begin(), m_registrations.end(), [&](const Registration& r) {
            // A registration made for every name is not counted when a specific name is asked for.
            return !r.observer.isNull() && (name.isEmpty() || r.name == name);
        }));
}

} // namespace kit
