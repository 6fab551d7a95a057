#pragma once

#include "kit/store/ManagedObjectModel.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

namespace kit {

/// Brings a store's tables up to the model when it is opened: missing tables, columns and
/// indexes are added (a new attribute's default is given to the rows already there), all in
/// one transaction, and the model's version is recorded in `PRAGMA user_version`. Nothing is
/// ever dropped or renamed.
class SchemaMigrator {
public:
    enum class Result {
        Ready,
        /// The file cannot serve as this store: not a database, damaged, written by a newer
        /// model, or its migration failed.
        FileUnusable,
        /// The file could not be read or written (access, space, locks); it may be fine.
        StoreUnavailable,
    };

    /// Migrates the open connection; `checkIntegrity` also runs SQLite's quick check (for
    /// files). `reason` says what went wrong.
    static Result migrate(QSqlDatabase& database, const ManagedObjectModel& model, bool checkIntegrity,
                          QString* reason);

    /// True when SQLite reports a file that is not a database or is damaged.
    static bool isDamage(const QSqlError& error);
    /// True when SQLite reports trouble with the file's surroundings rather than its content:
    /// access, space, locks, input and output.
    static bool isEnvironmental(const QSqlError& error);
};

} // namespace kit
