#pragma once

#include <QObject>
#include <memory>
#include <type_traits>
#include <utility>

namespace kit {

/// A strong reference to a new QObject of type T. When the last strong reference goes, the
/// object is deleted with `deleteLater()`, so code still running inside one of its methods or
/// signals finishes safely; `std::weak_ptr` copies expire at once.
template <class T, class... Arguments> std::shared_ptr<T> makeShared(Arguments&&... arguments) {
    static_assert(std::is_base_of_v<QObject, T>, "makeShared is for QObject classes");
    return std::shared_ptr<T>(new T(std::forward<Arguments>(arguments)...),
                              [](T* object) { object->deleteLater(); });
}

} // namespace kit
