#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace kit {

/// Owns the process-wide shared instances (services, managers, the clock and the scheduler).
/// Each is created on first use and lives until `reset()`, which test fixtures call between
/// tests so that nothing leaks from one test into the next, and the application once its event
/// loop has ended, while Qt is still there. Instances are destroyed in the reverse order of
/// their creation. What is still here when the process ends is destroyed then only while Qt's
/// application object exists; after it, the instances are left to the process's end (their
/// destructors may reach into Qt, whose own registries may be gone by then).
class SharedRegistry {
public:
    static SharedRegistry& instance();

    /// The shared instance of T, made by `make` on first use.
    template <class T> T& get(const std::function<std::unique_ptr<T>()>& make) {
        const std::type_index key(typeid(T));
        if (void* existing = find(key)) {
            return *static_cast<T*>(existing);
        }
        std::unique_ptr<T> made = make();
        T* raw = made.get();
        store(key, std::shared_ptr<void>(std::move(made)));
        return *raw;
    }

    /// The shared instance of T, default-constructed on first use.
    template <class T> T& get() {
        return get<T>([] { return std::make_unique<T>(); });
    }

    /// Installs `value` as the shared instance of T, destroying the one it replaces.
    /// Tests use it to swap a service for a stand-in.
    template <class T> T& replace(std::unique_ptr<T> value) {
        T* raw = value.get();
        store(std::type_index(typeid(T)), std::shared_ptr<void>(std::move(value)));
        return *raw;
    }

    /// Whether a shared instance of T exists now.
    template <class T> bool contains() const { return find(std::type_index(typeid(T))) != nullptr; }

    /// Destroys every shared instance, newest first.
    void reset();
    /// Whether no shared instance exists now.
    bool isEmpty() const { return m_objects.empty(); }

private:
    SharedRegistry() = default;
    void* find(const std::type_index& key) const;
    void store(const std::type_index& key, std::shared_ptr<void> object);

    std::unordered_map<std::type_index, std::shared_ptr<void>> m_objects;
    std::vector<std::type_index> m_creationOrder;
};

/// Shortcut for `SharedRegistry::instance().get<T>()`.
template <class T> T& shared() {
    return SharedRegistry::instance().get<T>();
}

} // namespace kit
