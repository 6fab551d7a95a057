#pragma once

#include <QObject>
#include <memory>
#include <type_traits>
#include <utility>

namespace kit {

namespace detail {

/// Whether the release running now is the deferred one of a let-go object (see `makeShared`);
/// reading it takes the turn.
bool takeDeferredReleaseTurn();
/// Keeps `kept` until the event loop's next deferred deletion, then lets go of it.
void keepUntilDeferredDeletion(std::shared_ptr<QObject> kept);

/// Whether T hands out references to itself (`std::enable_shared_from_this`).
template <class T, class = void> struct SharesItself : std::false_type {};
template <class T>
struct SharesItself<T, std::void_t<decltype(std::declval<T&>().weak_from_this())>> : std::true_type {};

/// The deleter of `makeShared` for objects that hand out references to themselves.
template <class T> struct DeferredRelease {
    void operator()(T* object) const {
        if (takeDeferredReleaseTurn()) {
            delete object;
            return;
        }
        // A new owner in place of the last one: the object's own reference to itself is seated
        // on it again, so it stays shareable until it goes.
        keepUntilDeferredDeletion(std::shared_ptr<T>(object, DeferredRelease<T>{}));
    }
};

} // namespace detail

/// A strong reference to a new QObject of type T. When the last strong reference goes, the
/// object is deleted at the event loop's next deferred deletion (as by `deleteLater()`), so code
/// still running inside one of its methods or signals finishes safely; `std::weak_ptr` copies
/// expire at once.
///
/// An object that hands out references to itself (`shared_from_this`, as screens and alerts do)
/// is kept until then by its pending deletion: whatever reaches it meanwhile (a request's or a
/// dismissal's completion, a scheduler callback, guarded by a `QPointer` that still sees it) can
/// take a reference without failing. It goes then unless such a reference still holds it, and
/// then when that one goes.
template <class T, class... Arguments> std::shared_ptr<T> makeShared(Arguments&&... arguments) {
    static_assert(std::is_base_of_v<QObject, T>, "makeShared is for QObject classes");
    if constexpr (detail::SharesItself<T>::value) {
        return std::shared_ptr<T>(new T(std::forward<Arguments>(arguments)...), detail::DeferredRelease<T>{});
    } else {
        return std::shared_ptr<T>(new T(std::forward<Arguments>(arguments)...),
                                  [](T* object) { object->deleteLater(); });
    }
}

} // namespace kit
