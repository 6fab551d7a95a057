/*
 * Opens and owns one SQLite connection for a model through Qt's SQL module, falling back from a
 * file to memory when the file cannot be used. addSQLiteStore validates the model, moves a blocked
 * or unusable file aside with its journal companions and narrows permissions. It then calls open,
 * which registers a uniquely named QSqlDatabase, runs SchemaMigrator and, on success, extracts the
 * raw sqlite3 handle. prepare and execute work on that handle; prepared statements are tracked
 * weakly, so closeConnection can finalize those still alive before the Qt connection is closed and
 * removed.
 */
#include "kit/store/PersistentStoreCoordinator.h"

#include "kit/foundation/FileAside.h"
#include "kit/foundation/PrivateFiles.h"
#include "kit/store/BoundStatement.h"
#include "kit/store/SchemaMigrator.h"
#include "kit/store/StoreError.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QtDebug>
#include <sqlite3.h>

namespace kit {

namespace {

const QString kDriver = QStringLiteral("QSQLITE");
const QString kInMemory = QStringLiteral(":memory:");

/// The files SQLite keeps beside a database while it writes to it.
const QStringList& companionSuffixes() {
    static const QStringList suffixes{QStringLiteral("-journal"), QStringLiteral("-wal"),
                                      QStringLiteral("-shm")};
    return suffixes;
}

// The counter only grows, so names never repeat within the process and one coordinator's
// removeDatabase cannot touch another's connection; the third call returns "kit.store.3".
QString newConnectionName() {
    static qint64 connections = 0;
    return QStringLiteral("kit.store.") + QString::number(++connections);
}

/// Moves the database and the files SQLite keeps beside it aside together, so a new database
/// at `path` never meets an old journal.
QString moveStoreAside(const QString& path) {
    // An empty result means the main file stayed put, and its companions are left with it. A
    // companion that fails to move only warns; the aside name is still returned.
    const QString aside = FileAside::moveAside(path);
    if (aside.isEmpty()) {
        return {};
    }
    for (const QString& suffix : companionSuffixes()) {
        if (QFile::exists(path + suffix) && !QFile::rename(path + suffix, aside + suffix)) {
            qWarning() << "kit store: cannot move" << path + suffix << "aside";
        }
    }
    return aside;
}

/// Makes the store file owner-only before SQLite opens it: a missing file is created empty
/// (0600), an existing one and the files SQLite keeps beside it are narrowed. SQLite gives the
/// files it makes beside a database the database's mode.
void makeOwnerOnly(const QString& path) {
    // NewOnly refuses a file that appeared in the meantime, so this branch never truncates an
    // existing store. The file closes when `file` leaves scope.
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            file.setPermissions(PrivateFiles::FileMode);
        }
        return;
    }
    // Companions that already exist keep their own mode, so they are narrowed one by one alongside
    // the database.
    PrivateFiles::narrow(path);
    for (const QString& suffix : companionSuffixes()) {
        PrivateFiles::narrow(path + suffix);
    }
}

} // namespace

PersistentStoreCoordinator::PersistentStoreCoordinator(std::shared_ptr<const ManagedObjectModel> model)
    : m_model(std::move(model)) {}

PersistentStoreCoordinator::~PersistentStoreCoordinator() {
    closeConnection();
}

QSqlDatabase PersistentStoreCoordinator::database() const {
    // Passing false looks up the named connection without trying to open it again.
    return hasStore() ? QSqlDatabase::database(m_connectionName, false) : QSqlDatabase();
}

std::shared_ptr<BoundStatement> PersistentStoreCoordinator::prepare(const QString& sql, Error* error) {
    if (!m_handle) {
        if (error) {
            *error = StoreError::make(StoreError::NoStore, QStringLiteral("no store is open"));
        }
        return nullptr;
    }
    auto statement = std::make_shared<BoundStatement>(m_handle);
    if (!statement->prepare(sql)) {
        if (error) {
            *error = StoreError::make(StoreError::SqlFailure, statement->lastError());
        }
        qWarning() << "kit store: cannot prepare a statement:" << statement->lastError();
        return nullptr;
    }
    // Statements let go of are forgotten now and then, so the list stays as long as the cache.
    if (m_statements.size() >= 64 && m_statements.size() % 64 == 0) {
        std::erase_if(m_statements, [](const std::weak_ptr<BoundStatement>& kept) { return kept.expired(); });
    }
    m_statements.push_back(statement);
    return statement;
}

bool PersistentStoreCoordinator::execute(const char* sql, Error* error) {
    if (!m_handle) {
        if (error) {
            *error = StoreError::make(StoreError::NoStore, QStringLiteral("no store is open"));
        }
        return false;
    }
    // No callback or error buffer is passed; on failure the message is read from the handle
    // instead.
    if (sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        if (error) {
            *error = StoreError::make(StoreError::SqlFailure, QString::fromUtf8(sqlite3_errmsg(m_handle)));
        }
        return false;
    }
    return true;
}

void PersistentStoreCoordinator::closeConnection() {
    if (m_connectionName.isEmpty()) {
        return;
    }
    // SQLite closes no connection that still has statements.
    for (const std::weak_ptr<BoundStatement>& kept : m_statements) {
        if (const auto statement = kept.lock()) {
            statement->finalize();
        }
    }
    m_statements.clear();
    m_handle = nullptr;
    {
        // The copy lives in its own block so that no QSqlDatabase referring to the connection
        // remains when removeDatabase runs.
        QSqlDatabase database = QSqlDatabase::database(m_connectionName, false);
        database.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
    m_storePath.clear();
}

PersistentStoreCoordinator::Outcome PersistentStoreCoordinator::open(const QString& databaseName, bool isFile,
                                                                     QString* reason) {
    // Each attempt gets a fresh name, so a failed attempt and the retry after it never share a
    // connection.
    const QString name = newConnectionName();
    Outcome outcome = Outcome::Ready;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(kDriver, name);
        database.setDatabaseName(databaseName);
        // A failure that SchemaMigrator::isDamage counts as damage sends the file aside. Any other
        // failure leaves the file alone and leads to memory.
        if (!database.open()) {
            *reason = database.lastError().text();
            outcome = SchemaMigrator::isDamage(database.lastError()) ? Outcome::FileUnusable
                                                                     : Outcome::StoreUnavailable;
        } else {
            // Migration brings the opened database up to the model; its three results map one to
            // one onto Outcome.
            switch (SchemaMigrator::migrate(database, *m_model, isFile, reason)) {
            case SchemaMigrator::Result::Ready:
                outcome = Outcome::Ready;
                break;
            case SchemaMigrator::Result::FileUnusable:
                outcome = Outcome::FileUnusable;
                break;
            case SchemaMigrator::Result::StoreUnavailable:
                outcome = Outcome::StoreUnavailable;
                break;
            }
        }
        if (outcome != Outcome::Ready) {
            database.close();
        }
    }
    // The removal waits until the block above has ended, so the local QSqlDatabase is already
    // destroyed.
    if (outcome != Outcome::Ready) {
        QSqlDatabase::removeDatabase(name);
        return outcome;
    }
    m_connectionName = name;
    m_storePath = isFile ? databaseName : QString();
    // The driver exposes its handle as a QVariant. Only a value typed "sqlite3*" is read; anything
    // else leaves m_handle null, so prepare and execute then report that no store is open.
    const QVariant handle = QSqlDatabase::database(name, false).driver()->handle();
    m_handle = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                   ? *static_cast<sqlite3* const*>(handle.constData())
                   : nullptr;
    // Each successful open changes the generation, which tells holders of statements that the old
    // connection is gone.
    ++m_generation;
    return outcome;
}

bool PersistentStoreCoordinator::addSQLiteStore(const QString& path, Error* error) {
    // Any earlier store is closed first, so a coordinator holds at most one connection.
    closeConnection();
    m_setAsidePath.clear();
    Error invalid;
    if (!m_model->isValid(&invalid)) {
        if (error) {
            *error = invalid;
        }
        return false;
    }
    // A folder or other non-file at `path` is moved aside before makeOwnerOnly tries to create the
    // file there.
    if (PrivateFiles::isBlocked(path)) {
        const QString aside = moveStoreAside(path);
        if (aside.isEmpty()) {
            return runInMemory(
                path, QStringLiteral("something other than a file is in its place and cannot be moved"),
                error);
        }
        m_setAsidePath = aside;
        qWarning().noquote() << "kit store:" << path << "was not a file; it was kept as" << aside
                             << "and a new store is made";
    }
    makeOwnerOnly(path);
    QString reason;
    // Ready returns at once. StoreUnavailable (no access, a lock, a full disk) leaves the file
    // untouched and falls back to memory. FileUnusable moves the file aside and retries once on a
    // fresh file.
    const Outcome outcome = open(path, true, &reason);
    if (outcome == Outcome::Ready) {
        return true;
    }
    if (outcome == Outcome::StoreUnavailable) {
        return runInMemory(path, reason, error);
    }
    const QString aside = moveStoreAside(path);
    if (aside.isEmpty()) {
        return runInMemory(path, reason + QStringLiteral("; it cannot be moved aside"), error);
    }
    m_setAsidePath = aside;
    qWarning().noquote() << "kit store:" << path << "could not be used (" + reason + "); it was kept as"
                         << aside << "and a new store was made";
    // The old file is gone, so the new one is created owner-only again. A second failure goes to
    // memory rather than moving anything aside again.
    makeOwnerOnly(path);
    QString secondReason;
    if (open(path, true, &secondReason) == Outcome::Ready) {
        return true;
    }
    return runInMemory(path, secondReason, error);
}

bool PersistentStoreCoordinator::runInMemory(const QString& path, const QString& reason, Error* error) {
    qWarning().noquote() << "kit store: cannot open" << path
                         << "(" + reason + "); this session keeps its data in"
                         << "memory only, and what it saves is lost when the application ends";
    // The caller gets addInMemoryStore's result, so true here still means nothing survives the
    // session; isInMemory() tells the cases apart.
    return addInMemoryStore(error);
}

// m_setAsidePath is not cleared here, so after a fallback from addSQLiteStore it still names where
// the old file went.
bool PersistentStoreCoordinator::addInMemoryStore(Error* error) {
    closeConnection();
    Error invalid;
    if (!m_model->isValid(&invalid)) {
        if (error) {
            *error = invalid;
        }
        return false;
    }
    QString reason;
    // Passing isFile as false leaves m_storePath empty, which makes isInMemory() true afterwards.
    if (open(kInMemory, false, &reason) == Outcome::Ready) {
        return true;
    }
    if (error) {
        *error = StoreError::make(StoreError::NoStore, reason);
    }
    return false;
}

} // namespace kit
