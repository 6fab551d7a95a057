#pragma once

#include "kit/foundation/Error.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class DbAddress;
class DbFavorite;

/// The stored addresses and the passengers' favourites in the local store. No state; every
/// operation works on the shared context.
class ORVAddressManager {
public:
    ORVAddressManager() = delete;

    /// The stored address for an address of the booking service's JSON: the row with the same
    /// street id, number, letter and type (and, without a positive id, the same street name and
    /// city; of several, the first of the same street name; a row a favourite points at only
    /// under its own name, so a favourite keeps the place it was made of), else a new one; then the JSON's
    /// id, number, letter, city, street name, type and sub-type are copied into it (a key the JSON lacks
    /// empties its attribute); "ZipCode", "Latitude" and "Longitude" (else "Lat" and "Lon") only when the
    /// JSON holds them, so a known position is never erased. With `persist` the shared context is saved.
    static std::shared_ptr<DbAddress> dbAddressFromJSONDictionary(const QJsonObject& dictionary,
                                                                  bool persist);
    /// The stored addresses found by the lookups of a batch, by what they were looked up with;
    /// null where none is stored.
    using FoundAddresses = QHash<QString, std::shared_ptr<DbAddress>>;
    /// Looks up the stored rows of these address JSONs into `found` (changing nothing), all
    /// together in a few fetches; false when the store cannot be read.
    static bool findStoredAddresses(const QList<QJsonObject>& dictionaries, FoundAddresses& found);
    /// The stored addresses for a batch of address JSONs (the addresses of some orders of a
    /// list), each as `dbAddressFromJSONDictionary` without saving would answer it taken in turn,
    /// looked up together first. `known` holds the addresses earlier batches of the same list
    /// found or made, by what they were looked up with: they are taken from there (unless
    /// deleted since) and this batch's are added. An address found stored nowhere is looked up
    /// again by the next batch, as something else may have stored it in between. When the store
    /// cannot be read, nothing is answered or made and `error` (if given) says why.
    static std::optional<QList<std::shared_ptr<DbAddress>>>
    dbAddressesFromJSONDictionaries(const QList<QJsonObject>& dictionaries, FoundAddresses& known,
                                    kit::Error* error = nullptr);

    /// The favourites of `username`, newest first.
    static QList<std::shared_ptr<DbFavorite>> favoritesOf(const QString& username);
    /// Whether two addresses are the same place, the one question every favourite asks (the
    /// star of a list row, the editor's "one favourite per place", the reading of the account's
    /// list): the same street or place id, number (none and 0 alike) and letter (and, without a
    /// positive id, the same street name and city), and of one kind: two addresses of one type
    /// are one place whatever they are called now; a street ("road") and an address of another
    /// type only under the same name, as the favourites upload writes every place as a street of
    /// its name. A street and a place that share an id are two places.
    static bool isSamePlace(const DbAddress& one, const DbAddress& other);
    /// The same for an address of the booking service's JSON and a stored address.
    static bool isSamePlace(const QJsonObject& address, const DbAddress& stored);
    /// The favourites of `username` of the place an address JSON stands for, newest first.
    static QList<std::shared_ptr<DbFavorite>> favoritesOfPlace(const QJsonObject& address,
                                                               const QString& username);

    /// The favourite of `username` for the place `address` is (`isSamePlace`; the favourite of
    /// this very row first), inserted (dated by the address's last trip, without a label) when
    /// there is none. With `persist` the shared context is saved.
    static std::shared_ptr<DbFavorite> addFavoriteAddress(const std::shared_ptr<DbAddress>& address,
                                                          const QString& username, bool persist);

    /// The favourite of `username` that an entry of the service's favourites list (an account
    /// record's "AddressList") stands for, not saved. The upload writes every favourite as a
    /// "road" (`ORVUserManager::JSONDictionaryWithUser`), so the entry finds the passenger's
    /// favourite of the same place (`isSamePlace`) whatever its type; that favourite's address
    /// takes the entry's values but keeps its own type and sub-type. Without one, it is the
    /// favourite of `dbAddressFromJSONDictionary(entry)`, inserted when there is none. Further
    /// favourites of the place (copies an earlier reading of the list made) are deleted; the
    /// one kept takes a copy's name when it has none of its own.
    static std::shared_ptr<DbFavorite> favoriteFromJSONDictionary(const QJsonObject& entry,
                                                                  const QString& username);

    /// Deletes the favourite (not its address). With `persist` the shared context is saved.
    static void removeFavorite(const std::shared_ptr<DbFavorite>& favorite, bool persist);
    /// Deletes the favourite of `username` for the place `address` is when there is one; nothing
    /// otherwise (not even a save).
    static void removeFavoriteAddress(const std::shared_ptr<DbAddress>& address, const QString& username,
                                      bool persist);
    /// Makes every address a favourite of `username`, saves once with `persist`, then uploads
    /// exactly these favourites.
    static void updateFavoriteAddresses(const QList<std::shared_ptr<DbAddress>>& addresses,
                                        const QString& username, bool persist);
    /// Uploads `favorites` as the current passenger's whole favourites list; the answer is
    /// ignored and nothing is sent without a current passenger.
    static void saveFavoritesToRemote(const QList<std::shared_ptr<DbFavorite>>& favorites);

    /// Saves the shared context; false, with `error` set, when that failed.
    static bool save(kit::Error* error = nullptr);

private:
    static std::shared_ptr<DbFavorite> favoriteForAddress(const std::shared_ptr<DbAddress>& address,
                                                          const QString& username);
};
