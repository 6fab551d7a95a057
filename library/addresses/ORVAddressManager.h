#pragma once

#include "kit/foundation/Error.h"

#include <QJsonObject>
#include <QString>
#include <memory>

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
    /// sub-type are copied into it (a key the JSON lacks empties its attribute). With `persist`
    /// the shared context is saved.
    static std::shared_ptr<DbAddress> dbAddressFromJSONDictionary(const QJsonObject& dictionary,
                                                                  bool persist);

    /// The favourite of `username` for `address`, inserted (dated by the address's last trip,
    /// without a label) when there is none. With `persist` the shared context is saved.
    static std::shared_ptr<DbFavorite> addFavoriteAddress(const std::shared_ptr<DbAddress>& address,
                                                          const QString& username, bool persist);

    /// Saves the shared context; false, with `error` set, when that failed.
    static bool save(kit::Error* error = nullptr);
};
