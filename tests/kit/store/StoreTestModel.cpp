/*
 * Builds the store tests' model and opens stores on it, with small helpers that work on the file
 * directly. model() always makes Trip and Ticket; from version 2 it adds Trip's paid flag, the
 * stops relationship and the Stop entity. open() wraps the model in a coordinator, adds the SQLite
 * store at the path, and only then makes the context on that coordinator. rawQuery, readFile and
 * writeFile bypass the store and touch the file itself.
 */
#include "StoreTestModel.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

using kit::AttributeType;

namespace storetest {

std::shared_ptr<const kit::ManagedObjectModel> model(int version,
                                                     kit::EntityDescription::ObjectFactory makeStop) {
    auto model = std::make_shared<kit::ManagedObjectModel>(version);
    kit::EntityDescription trip("Trip");
    trip.addAttribute("name", AttributeType::String, kit::AttributeOptions().indexed())
        .addAttribute("seats", AttributeType::Integer, kit::AttributeOptions().withDefault(1))
        .addAttribute("fare", AttributeType::Double)
        .addAttribute("when", AttributeType::Date)
        .addToOneRelationship("ticket", "Ticket", "trip", kit::DeleteRule::Cascade);
    kit::EntityDescription ticket("Ticket");
    ticket.addAttribute("code", AttributeType::String).addToOneRelationship("trip", "Trip", "ticket");
    // Version 1 has no Stop entity and no paid column, which is the file the migration tests start
    // from.
    if (version >= 2) {
        trip.addAttribute("paid", AttributeType::Boolean, kit::AttributeOptions().withDefault(false))
            .addToManyRelationship("stops", "Stop", "trip", kit::DeleteRule::Cascade);
        kit::EntityDescription stop =
            makeStop ? kit::EntityDescription("Stop", std::move(makeStop)) : kit::EntityDescription("Stop");
        stop.addAttribute("label", AttributeType::String, kit::AttributeOptions().required())
            .addToOneRelationship("trip", "Trip", "stops");
        model->addEntity(std::move(stop));
    }
    model->addEntity(std::move(trip)).addEntity(std::move(ticket));
    return model;
}

OpenStore open(const QString& path, int version, kit::EntityDescription::ObjectFactory makeStop) {
    OpenStore store;
    store.coordinator =
        std::make_shared<kit::PersistentStoreCoordinator>(model(version, std::move(makeStop)));
    store.coordinator->addSQLiteStore(path);
    store.context = std::make_unique<kit::ManagedObjectContext>(store.coordinator);
    return store;
}

QString pathInDataRoot(const QString& name) {
    return QDir(testsupport::dataRoot()).filePath(name);
}

kit::ManagedObjectPtr insertTrip(kit::ManagedObjectContext& context, const QString& name, qint64 seats,
                                 double fare) {
    kit::ManagedObjectPtr trip = context.insertNewObject("Trip");
    // Nothing is saved here, so the caller's save writes the row; a null name stays without a
    // value.
    trip->setValue(name, "name");
    trip->setValue(seats, "seats");
    trip->setValue(fare, "fare");
    return trip;
}

QVariantList valuesOf(const QList<kit::ManagedObjectPtr>& objects, const QString& key) {
    QVariantList values;
    for (const auto& object : objects) {
        values << object->value(key);
    }
    return values;
}

std::optional<QVariantList> rawQuery(const QString& path, const QString& sql) {
    // A fixed connection name, added and removed on each call, so no connection outlives the call.
    const QString name = QStringLiteral("storetest.raw");
    std::optional<QVariantList> values;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", name);
        database.setDatabaseName(path);
        if (database.open()) {
            QSqlQuery query(database);
            if (query.exec(sql)) {
                // Set only after exec succeeds: a statement with no rows answers an empty list,
                // while a failed open or statement answers nothing.
                values = QVariantList();
                while (query.next()) {
                    *values << query.value(0);
                }
            }
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return values;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A missing or unreadable file reads as an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // WriteOnly truncates an existing file; if the file cannot be opened, nothing is written and
    // no error is reported.
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
}

} // namespace storetest
