#pragma once

#include <QString>

class DbFavorite;

/// What a favourite shows.
namespace DbFavorite_OrvantaLibrary {

/// The favourite has a label that is not "".
bool hasCustomLabel(const DbFavorite& favorite);
/// The label, else the address's display string.
QString favoriteDisplayString(const DbFavorite& favorite);

} // namespace DbFavorite_OrvantaLibrary
