/*
 * Each begin stores a rising ticket as the item's newest, and end succeeds and clears it only for
 * that ticket. For example, begin gives 1, a second begin gives 2, and end with 1 is false.
 */
#include "kit/foundation/KeychainChanges.h"

namespace kit {

quint64 KeychainChanges::begin(const Key& key) {
    m_newest.insert(key, ++m_lastTicket);
    return m_lastTicket;
}

bool KeychainChanges::end(const Key& key, quint64 ticket) {
    const auto newest = m_newest.constFind(key);
    if (newest == m_newest.constEnd() || *newest != ticket) {
        return false;
    }
    m_newest.erase(newest);
    return true;
}

} // namespace kit
