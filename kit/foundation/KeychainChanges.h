#pragma once

#include <QHash>
#include <QPair>
#include <QString>

namespace kit {

/// The changes of keychain items that wait for their store's answer. The wait runs the event
/// loop, so a newer change of the same item (a sign-in answering meanwhile) can begin, and even
/// end, before an older one hears back; the older one then leaves the item to the newer one.
class KeychainChanges {
public:
    using Key = QPair<QString, QString>; ///< service and account

    /// A change of the item begins; the ticket it ends with.
    quint64 begin(const Key& key);
    /// The change with `ticket` heard back. True when it is still the item's newest change (none
    /// began while it waited); then the item has no change waiting any more.
    bool end(const Key& key, quint64 ticket);
    /// Whether the item's newest change is still waiting.
    bool isWaiting(const Key& key) const { return m_newest.contains(key); }
    /// The ticket of the last change that began: every later change has a greater one.
    quint64 lastTicket() const { return m_lastTicket; }

private:
    quint64 m_lastTicket = 0;
    /// The ticket of each item's newest change, while it waits.
    QHash<Key, quint64> m_newest;
};

} // namespace kit
