#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kit {

/// A prepared SQLite statement on the store's connection, driven through SQLite itself: values
/// are bound by position through the named placeholders that `StoreSchema::placeholder()`
/// writes, rows are stepped one at a time and columns read in their stored type. Values stay
/// bound until they are bound again, so rows written one after another bind only what they
/// change if their writer wants.
///
/// A statement belongs to its connection: `PersistentStoreCoordinator::prepare` makes it and
/// finalizes it before the connection closes, after which it fails every run.
class BoundStatement {
public:
    explicit BoundStatement(sqlite3* database);
    ~BoundStatement();
    BoundStatement(const BoundStatement&) = delete;
    BoundStatement& operator=(const BoundStatement&) = delete;

    bool prepare(const QString& sql);
    /// Lets go of the statement for good (its connection is closing).
    void finalize();

    void bindNull(int position);
    void bindInteger(int position, qint64 value);
    void bindDouble(int position, double value);
    void bindText(int position, const QString& value);
    /// Binds a value by its own type: whole numbers and booleans as integers, decimals as
    /// reals, byte arrays as blobs, anything else as its text; nothing, a null text and a null
    /// byte array as NULL.
    void bind(int position, const QVariant& value);

    /// Runs the statement with the values bound so far; the first row, if any, is then current
    /// at the first `next()`.
    bool exec();
    /// Moves to the next row; false after the last one (or on a failure, which `lastError()`
    /// then tells).
    bool next();
    /// Lets go of the statement's result, so a transaction can end; the bound values stay.
    void finish();

    /// Columns of the current row, from 0.
    bool isNull(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QString text(int column) const;
    /// The column in the type it is stored in; nothing for NULL.
    QVariant value(int column) const;

    /// What went wrong at the last failure.
    QString lastError() const { return m_lastError; }
    /// Whether the last run failed, at its start or at a later row (after which `next()` answers
    /// false as after the last row).
    bool failed() const { return m_failed; }

private:
    int index(int position) const;
    void fail();

    sqlite3* m_database;
    sqlite3_stmt* m_statement = nullptr;
    /// The SQLite parameter index of each placeholder position.
    std::vector<int> m_indexes;
    /// The UTF-8 texts bound, kept until they are bound again.
    std::vector<QByteArray> m_texts;
    /// The row `exec()` stepped onto, not yet handed out by `next()`.
    bool m_rowPending = false;
    bool m_onRow = false;
    bool m_failed = false;
    QString m_lastError;
};

} // namespace kit
