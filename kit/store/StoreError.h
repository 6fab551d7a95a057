#pragma once

#include "kit/foundation/Error.h"

#include <QString>

namespace kit {

/// The errors of the local object store, in the domain `StoreError::Domain`.
class StoreError {
public:
    static inline const QString Domain = QStringLiteral("kit.store");

    enum Code : qint64 {
        /// No store could be opened, not even one in memory.
        NoStore = 1,
        /// SQLite refused a statement; the user information holds its message.
        SqlFailure = 2,
        /// The object model names something twice, misses an inverse, or uses a bad name.
        InvalidModel = 3,
        /// A fetch names an entity the model does not have.
        UnknownEntity = 4,
        /// A predicate or sort descriptor names a key the entity does not have.
        UnknownKey = 5,
        /// A required attribute has no value at save time.
        MissingValue = 6,
    };

    /// An error of this domain with `description` as its localized description.
    static Error make(Code code, const QString& description);
};

} // namespace kit
