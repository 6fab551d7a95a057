#pragma once

#include "kit/foundation/Error.h"
#include "kit/store/ManagedObjectModel.h"

#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <vector>

struct sqlite3;

namespace kit {

class BoundStatement;

/// Holds the store of a model: one SQLite connection, to a file or in memory, whose tables are
/// brought up to the model when it is opened. Each connection has a name of its own and is
/// closed and removed when the coordinator goes.
class PersistentStoreCoordinator {
public:
    explicit PersistentStoreCoordinator(std::shared_ptr<const ManagedObjectModel> model);
    ~PersistentStoreCoordinator();
    PersistentStoreCoordinator(const PersistentStoreCoordinator&) = delete;
    PersistentStoreCoordinator& operator=(const PersistentStoreCoordinator&) = delete;

    const ManagedObjectModel& managedObjectModel() const { return *m_model; }

    /// Opens the SQLite file at `path`, making it (owner-only) when it is missing and adding to
    /// an older file what the model has and the file lacks; an existing file readable by others
    /// is narrowed to its owner. A file that is not a database, is damaged, was written by a
    /// newer model or cannot be brought up to this one, and a folder or other non-file in its
    /// place, is moved aside under a dated name (never deleted) and a new store is made at
    /// `path`. When the file cannot be opened for any other reason (no access, a full disk, a
    /// lock), or cannot be moved aside, it is left untouched and the store runs in memory for
    /// this session; one console line says so and that what is saved is lost at the end. False
    /// only when no store could be made at all.
    bool addSQLiteStore(const QString& path, Error* error = nullptr);
    /// A store in memory, gone with the coordinator.
    bool addInMemoryStore(Error* error = nullptr);

    bool hasStore() const { return !m_connectionName.isEmpty(); }
    bool isInMemory() const { return hasStore() && m_storePath.isEmpty(); }
    /// The file in use; empty in memory or without a store.
    QString storePath() const { return m_storePath; }
    /// Where the last unusable file was moved; empty when none was.
    QString setAsidePath() const { return m_setAsidePath; }
    QString connectionName() const { return m_connectionName; }
    /// The store's connection; an invalid one without a store.
    QSqlDatabase database() const;
    /// Counts the connections opened: a context keeps its statements while this stays the same.
    int connectionGeneration() const { return m_generation; }
    /// Counts the times a context changed what the connection holds (wrote rows, or took written
    /// ones back): what a context read is still what the store holds, but for the context's own
    /// changes, while this stays the same.
    quint64 changeCount() const { return m_changes; }
    void countChange() { ++m_changes; }

    /// A statement prepared on the store's connection, which the coordinator finalizes before
    /// the connection closes; null (and `error` set) without a store or when SQLite refuses it.
    std::shared_ptr<BoundStatement> prepare(const QString& sql, Error* error = nullptr);
    /// Runs a statement without values on the connection (transactions); false with `error`
    /// set when SQLite refuses it.
    bool execute(const char* sql, Error* error = nullptr);

private:
    enum class Outcome { Ready, FileUnusable, StoreUnavailable };

    Outcome open(const QString& databaseName, bool isFile, QString* reason);
    bool runInMemory(const QString& path, const QString& reason, Error* error);
    void closeConnection();

    std::shared_ptr<const ManagedObjectModel> m_model;
    QString m_connectionName;
    QString m_storePath;
    QString m_setAsidePath;
    sqlite3* m_handle = nullptr;
    int m_generation = 0;
    quint64 m_changes = 0;
    std::vector<std::weak_ptr<BoundStatement>> m_statements;
};

} // namespace kit
