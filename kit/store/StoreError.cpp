/*
 * Builds an error of the store domain carrying only the description.
 */
#include "kit/store/StoreError.h"

namespace kit {

Error StoreError::make(Code code, const QString& description) {
    return Error{Domain, code, {{Error::LocalizedDescriptionKey, description}}};
}

} // namespace kit
