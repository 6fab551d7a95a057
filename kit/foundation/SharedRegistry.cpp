#include "kit/foundation/SharedRegistry.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>

namespace kit {

SharedRegistry& SharedRegistry::instance() {
    // When the process ends, the instances are destroyed newest first while the registry itself
    // stays whole, because their destructors may look up others (to stop observing, say). The
    // registry is therefore never destroyed; a destroyed map would hand those lookups freed nodes.
    // Once Qt's application object is gone, Qt's own global registries (the SQL connections',
    // say) may be gone too: what is left then is not destroyed, since its destructors may reach
    // into them. The application resets the registry itself before that.
    static SharedRegistry* const registry = [] {
        auto* made = new SharedRegistry;
        std::atexit([] {
            if (QCoreApplication::instance() != nullptr) {
                registry->reset();
            }
        });
        return made;
    }();
    return *registry;
}

void* SharedRegistry::find(const std::type_index& key) const {
    const auto it = m_objects.find(key);
    return it == m_objects.end() ? nullptr : it->second.get();
}

void SharedRegistry::store(const std::type_index& key, std::shared_ptr<void> object) {
    auto it = m_objects.find(key);
    if (it != m_objects.end()) {
        // Keep the old one alive until the new one is in place: its destructor may look
        // up other shared instances.
        std::shared_ptr<void> old = std::move(it->second);
        it->second = std::move(object);
        m_creationOrder.erase(std::remove(m_creationOrder.begin(), m_creationOrder.end(), key),
                              m_creationOrder.end());
        m_creationOrder.push_back(key);
        old.reset();
        return;
    }
    m_objects.emplace(key, std::move(object));
    m_creationOrder.push_back(key);
}

void SharedRegistry::reset() {
    // Destroying one instance may create or look up others; repeat until nothing is left.
    while (!m_creationOrder.empty()) {
        const std::type_index key = m_creationOrder.back();
        m_creationOrder.pop_back();
        auto it = m_objects.find(key);
        if (it == m_objects.end()) {
            continue;
        }
        std::shared_ptr<void> object = std::move(it->second);
        m_objects.erase(it);
        object.reset();
    }
    m_objects.clear();
}

} // namespace kit
