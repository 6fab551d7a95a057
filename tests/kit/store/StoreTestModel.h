#pragma once

#include "kit/store/ManagedObjectContext.h"
#include "kit/store/ManagedObjectModel.h"
#include "kit/store/PersistentStoreCoordinator.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <memory>
#include <ostream>

/// Shows values in failure messages, telling "no value" from the empty text.
inline void PrintTo(const QVariant& value, std::ostream* out) {
    *out << (value.isNull() ? std::string("(none)") : '"' + value.toString().toStdString() + '"');
}

/// A small model for the store's tests: trips with stops (one to many, cascading) and one
/// ticket each (one to one). Version 1 lacks the trip's "paid" flag and the stops.
namespace storetest {

/// The model; its stops are made by `makeStop` when one is given.
std::shared_ptr<const kit::ManagedObjectModel> model(int version = 2,
                                                     kit::EntityDescription::ObjectFactory makeStop = {});

/// A coordinator with the store at `path` added, and its context.
struct OpenStore {
    std::shared_ptr<kit::PersistentStoreCoordinator> coordinator;
    std::unique_ptr<kit::ManagedObjectContext> context;
};
OpenStore open(const QString& path, int version = 2, kit::EntityDescription::ObjectFactory makeStop = {});

/// "<data root>/<name>"
QString pathInDataRoot(const QString& name);

kit::ManagedObjectPtr insertTrip(kit::ManagedObjectContext& context, const QString& name, qint64 seats,
                                 double fare = 0);

/// The values of `key` of `objects`, in order.
QVariantList valuesOf(const QList<kit::ManagedObjectPtr>& objects, const QString& key);

/// Runs one statement on a separate connection to the file and answers the first column of
/// every row (or nothing when it fails).
std::optional<QVariantList> rawQuery(const QString& path, const QString& sql);

QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

} // namespace storetest
