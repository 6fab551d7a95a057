/*
 * Checks an open store and brings its tables up to the model. migrate reads the file's recorded
 * version and, when asked, runs a quick integrity check. A Planner then compares sqlite_master and
 * each table's columns with the model and collects Steps, each an SQL text with its bound values.
 * Steps come per entity in model order, the table or its added columns first and its indexes
 * after, so an index never precedes its table. All steps, plus a final version write, run in one
 * transaction that is rolled back on the first failure, and failure sorts every SQLite error into
 * a Result.
 */
#include "kit/store/SchemaMigrator.h"

#include "kit/store/StoreSchema.h"
#include "kit/store/StoreValues.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariantList>
#include <vector>

namespace kit {

namespace {

/// SQLite's primary result codes that matter here.
enum SqliteCode {
    Perm = 3,
    Busy = 5,
    Locked = 6,
    NoMemory = 7,
    ReadOnly = 8,
    InputOutput = 10,
    Corrupt = 11,
    Full = 13,
    CannotOpen = 14,
    Protocol = 15,
    NoLargeFiles = 22,
    Authorization = 23,
    NotADatabase = 26,
};

// Qt reports SQLite's code as text. The low byte of an extended code is its primary code, so 261
// becomes 5 (Busy). Text that is not a number yields -1, which matches no enum value.
int sqliteCode(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xff) : -1;
}

struct Step {
    QString sql;
    QVariantList bindings;
};

using Result = SchemaMigrator::Result;

// Always sets reason to the driver's message, then picks the result. Damage wins over everything,
// and environmental trouble means the store is unavailable. Any other error takes the caller's
// `otherwise`, so a corrupt file found at commit still gives FileUnusable.
Result failure(const QSqlError& error, Result otherwise, QString* reason) {
    *reason = error.text();
    if (SchemaMigrator::isDamage(error)) {
        return Result::FileUnusable;
    }
    return SchemaMigrator::isEnvironmental(error) ? Result::StoreUnavailable : otherwise;
}

// Index names are derived rather than stored, so plan can look an index up again by name: entity E
// and column c give E_c_index.
QString indexName(const EntityDescription& entity, const QString& column) {
    return entity.name() + QLatin1Char('_') + column + QStringLiteral("_index");
}

// IF NOT EXISTS lets the statement run even where an index of that name is already present.
Step createIndex(const EntityDescription& entity, const QString& column) {
    return {QStringLiteral("CREATE INDEX IF NOT EXISTS ") + StoreSchema::quoted(indexName(entity, column)) +
                QStringLiteral(" ON ") + StoreSchema::quoted(entity.name()) + QStringLiteral(" (") +
                StoreSchema::quoted(column) + QLatin1Char(')'),
            {}};
}

// A column that is not an attribute is a to-one relationship holding the related object's key,
// hence INTEGER.
QString columnType(const EntityDescription& entity, const QString& column) {
    const int attribute = entity.attributeIndex(column);
    return attribute >= 0 ? StoreSchema::columnType(entity.attributes()[static_cast<size_t>(attribute)].type)
                          : QStringLiteral("INTEGER");
}

// The key column comes first as INTEGER PRIMARY KEY, then the columns in columnNames order, the
// order StoreSchema's statements rely on.
Step createTable(const EntityDescription& entity) {
    QStringList columns{StoreSchema::quoted(StoreSchema::primaryKeyColumn()) +
                        QStringLiteral(" INTEGER PRIMARY KEY")};
    for (const QString& column : StoreSchema::columnNames(entity)) {
        columns << StoreSchema::quoted(column) + QLatin1Char(' ') + columnType(entity, column);
    }
    return {QStringLiteral("CREATE TABLE ") + StoreSchema::quoted(entity.name()) + QStringLiteral(" (") +
                columns.join(QLatin1String(", ")) + QLatin1Char(')'),
            {}};
}

/// Reads what the file has and lists the statements that add what the model has beyond it.
class Planner {
public:
    explicit Planner(QSqlDatabase& database) : m_query(database) {}

    // Returns nothing when planning finished. A result means planning stopped with reason set, and
    // migrate then discards the partial steps.
    std::optional<Result> plan(const ManagedObjectModel& model, std::vector<Step>& steps, QString* reason) {
        for (const EntityDescription& entity : model.entities()) {
            const auto exists = hasObject(QStringLiteral("table"), entity.name());
            // An empty optional means the lookup itself failed, not that the table is absent; the
            // shared query's last error says why.
            if (!exists) {
                return failure(m_query.lastError(), Result::FileUnusable, reason);
            }
            // A new table gets every column at once; an existing one is compared column by column.
            if (!*exists) {
                steps.push_back(createTable(entity));
            } else if (const auto failed = planColumns(entity, steps, reason)) {
                return failed;
            }
            for (const QString& column : StoreSchema::columnNames(entity)) {
                if (!StoreSchema::isIndexed(entity, column)) {
                    continue;
                }
                // Indexes are checked even for a table planned just now; its indexes are then
                // absent and are queued after its CREATE TABLE.
                const auto indexed = hasObject(QStringLiteral("index"), indexName(entity, column));
                if (!indexed) {
                    return failure(m_query.lastError(), Result::FileUnusable, reason);
                }
                if (!*indexed) {
                    steps.push_back(createIndex(entity, column));
                }
            }
        }
        return std::nullopt;
    }

private:
    // Counts sqlite_master rows with this type and name. Gives nothing when prepare, exec or
    // reading the row fails.
    std::optional<bool> hasObject(const QString& type, const QString& name) {
        if (!m_query.prepare(
                QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = ? AND name = ?"))) {
            return std::nullopt;
        }
        m_query.addBindValue(type);
        m_query.addBindValue(name);
        if (!m_query.exec() || !m_query.next()) {
            return std::nullopt;
        }
        const bool found = m_query.value(0).toLongLong() > 0;
        // Releases the statement so the shared query can be prepared again for the next check.
        m_query.finish();
        return found;
    }

    std::optional<Result> planColumns(const EntityDescription& entity, std::vector<Step>& steps,
                                      QString* reason) {
        if (!m_query.exec(QStringLiteral("PRAGMA table_info(") + StoreSchema::quoted(entity.name()) +
                          QLatin1Char(')'))) {
            return failure(m_query.lastError(), Result::FileUnusable, reason);
        }
        QHash<QString, bool> existing; // column name -> part of the primary key
        while (m_query.next()) {
            existing.insert(m_query.value(1).toString(), m_query.value(5).toInt() == 1);
        }
        m_query.finish();
        // A table without _pk at key position 1 was not made by createTable. It is refused rather
        // than altered.
        if (!existing.value(StoreSchema::primaryKeyColumn(), false)) {
            *reason =
                QStringLiteral("the table ") + entity.name() + QStringLiteral(" is not one this store made");
            return Result::FileUnusable;
        }
        // Only missing columns are added. Columns the model no longer has, or whose type differs,
        // are left as they are.
        for (const QString& column : StoreSchema::columnNames(entity)) {
            if (existing.contains(column)) {
                continue;
            }
            steps.push_back({QStringLiteral("ALTER TABLE ") + StoreSchema::quoted(entity.name()) +
                                 QStringLiteral(" ADD COLUMN ") + StoreSchema::quoted(column) +
                                 QLatin1Char(' ') + columnType(entity, column),
                             {}});
            // Relationship columns have no default and stay NULL in the rows already there.
            const int attribute = entity.attributeIndex(column);
            if (attribute < 0) {
                continue;
            }
            const AttributeDescription& description = entity.attributes()[static_cast<size_t>(attribute)];
            const QVariant value =
                StoreValues::normalized(description.type, description.options.defaultValue());
            // The UPDATE has no WHERE, so every existing row gets the default. A default that
            // normalizes to null needs no update, since an added column starts out NULL.
            if (!value.isNull()) {
                steps.push_back({QStringLiteral("UPDATE ") + StoreSchema::quoted(entity.name()) +
                                     QStringLiteral(" SET ") + StoreSchema::quoted(column) +
                                     QStringLiteral(" = ?"),
                                 {StoreValues::toColumn(description.type, value)}});
            }
        }
        return std::nullopt;
    }

    QSqlQuery m_query;
};

} // namespace

bool SchemaMigrator::isDamage(const QSqlError& error) {
    const int code = sqliteCode(error);
    return code == Corrupt || code == NotADatabase;
}

bool SchemaMigrator::isEnvironmental(const QSqlError& error) {
    switch (sqliteCode(error)) {
    case Perm:
    case Busy:
    case Locked:
    case NoMemory:
    case ReadOnly:
    case InputOutput:
    case Full:
    case CannotOpen:
    case Protocol:
    case NoLargeFiles:
    case Authorization:
        return true;
    default:
        return false;
    }
}

SchemaMigrator::Result SchemaMigrator::migrate(QSqlDatabase& database, const ManagedObjectModel& model,
                                               bool checkIntegrity, QString* reason) {
    // user_version reads 0 in a file that has never set it.
    int fileVersion = 0;
    {
        QSqlQuery query(database);
        if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
            return failure(query.lastError(), Result::FileUnusable, reason);
        }
        fileVersion = query.value(0).toInt();
        query.finish();
        // quick_check returns the single row "ok" or one row per problem. Only the first problem
        // is kept for reason.
        if (checkIntegrity) {
            if (!query.exec(QStringLiteral("PRAGMA quick_check"))) {
                return failure(query.lastError(), Result::FileUnusable, reason);
            }
            QString problem;
            while (query.next()) {
                const QString line = query.value(0).toString();
                if (line != QLatin1String("ok") && problem.isEmpty()) {
                    problem = line;
                }
            }
            // An error met while stepping rows ends the loop like the last row would, so it is
            // checked here.
            if (query.lastError().isValid()) {
                return failure(query.lastError(), Result::FileUnusable, reason);
            }
            query.finish();
            if (!problem.isEmpty()) {
                *reason = QStringLiteral("damaged: ") + problem;
                return Result::FileUnusable;
            }
        }
    }
    // A newer file is refused before any planning, so nothing in it changes. For example, file
    // version 3 with model version 2 gives FileUnusable.
    if (fileVersion > model.version()) {
        *reason = QStringLiteral("written by a newer model (version ") + QString::number(fileVersion) +
                  QLatin1Char(')');
        return Result::FileUnusable;
    }
    std::vector<Step> steps;
    {
        // The planner's query lives only in this scope and is gone before the transaction starts.
        Planner planner(database);
        if (const auto failed = planner.plan(model, steps, reason)) {
            return *failed;
        }
    }
    // With nothing to add and the same version, the file is used untouched and no transaction is
    // opened. An older version with nothing to add still goes on, only to record the new version.
    if (steps.empty() && fileVersion == model.version()) {
        return Result::Ready;
    }
    // The version is written last and inside the transaction, so it is recorded only when every
    // step commits. A failed step leaves both the old version and the old schema.
    steps.push_back({QStringLiteral("PRAGMA user_version = ") + QString::number(model.version()), {}});
    if (!database.transaction()) {
        return failure(database.lastError(), Result::StoreUnavailable, reason);
    }
    {
        QSqlQuery query(database);
        for (const Step& step : steps) {
            // A failed prepare is not returned at once; the && skips exec and the shared error
            // path below handles it.
            bool done = query.prepare(step.sql);
            for (const QVariant& value : step.bindings) {
                query.addBindValue(value);
            }
            done = done && query.exec();
            if (!done) {
                // The error is taken before finish and rollback, so reason shows the failing
                // step's message.
                const QSqlError error = query.lastError();
                query.finish();
                database.rollback();
                return failure(error, Result::FileUnusable, reason);
            }
            query.finish();
        }
    }
    // A failed commit counts as unavailable unless the error shows damage, and the rollback leaves
    // the file as it was before migration.
    if (!database.commit()) {
        const QSqlError error = database.lastError();
        database.rollback();
        return failure(error, Result::StoreUnavailable, reason);
    }
    return Result::Ready;
}

} // namespace kit
