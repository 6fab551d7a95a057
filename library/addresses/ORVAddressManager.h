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
    /// city), else a new one; then the JSON's id, number, letter, city, street name, type and
    /// sub-type are copied into it (a key the JSON lacks empties its attribute); "ZipCode",
    /// "Latitude" and "Longitude" (else "Lat" and "Lon") only when the JSON holds them, so a
    /// known position is never erased. With `persist` the shared context is saved.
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

    /// The favourite of `username` for `address`, inserted (dated by the address's last trip,
    /// without a label) when there is none. With `persist` the shared context is saved.
    static std::shared_ptr<DbFavorite> addFavoriteAddress(const std::shared_ptr<DbAddress>& address,
                                                          const QString& username, bool persist);

    /// The favourite of `username` that an entry of the service's favourites list (an account
    /// record's "AddressList") stands for, not saved. The upload writes every favourite as a
    /// "road" (`ORVUserManager::JSONDictionaryWithUser`), so the entry finds the passenger's
    /// favourite of the same place whatever its type: by the street id, number and letter (and,
    /// without a positive id, the street name and city); that favourite's address takes the
    /// entry's values but keeps its own type and sub-type. Without one, it is the favourite of
    /// `dbAddressFromJSONDictionary(entry)`, inserted when there is none. Further favourites of
    /// the place (copies an earlier reading of the list made) are deleted.
    static std::shared_ptr<DbFavorite> favoriteFromJSONDictionary(const QJsonObject& entry,
                                                                  const QString& username);

    /// Deletes the favourite (not its address). With `persist` the shared context is saved.
    static void removeFavorite(const std::shared_ptr<DbFavorite>& favorite, bool persist);
    /// Deletes the favourite of `username` for `address` when there is one; nothing otherwise
    /// (not even a save).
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
