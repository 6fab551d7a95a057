/*
 * Chooses a favourite's display text: its own label when set, otherwise its address's display
 * string.
 */
#include "addresses/DbFavorite_OrvantaLibrary.h"

#include "addresses/DbAddress.h"
#include "addresses/DbAddress_OrvantaLibrary.h"
#include "addresses/DbFavorite.h"

namespace DbFavorite_OrvantaLibrary {

bool hasCustomLabel(const DbFavorite& favorite) {
    return !favorite.label().isEmpty();
}

QString favoriteDisplayString(const DbFavorite& favorite) {
    if (hasCustomLabel(favorite)) {
        return favorite.label();
    }
    const auto address = favorite.address();
    // A favourite with neither label nor address shows an empty string.
    return address ? DbAddress_OrvantaLibrary::addressDisplayString(*address) : QString();
}

} // namespace DbFavorite_OrvantaLibrary
