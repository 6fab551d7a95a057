/*
 * Wraps one SQLite prepared statement so callers bind values by placeholder position and step
 * through rows without touching SQLite directly. `prepare()` compiles the SQL and maps each
 * ":p<n>" placeholder to SQLite's own parameter index, and every bind goes through that map,
 * quietly skipping positions the SQL does not use. `exec()` resets the statement and takes the
 * first step, holding back a row it lands on so that the first `next()` hands it out; later
 * `next()` calls step on. Failures set `m_failed` and `m_lastError` through `fail()`, and after
 * `finalize()` the connection pointer is gone, so every later prepare or run reports the
 * closed-connection message.
 */
#include "kit/store/BoundStatement.h"

#include <QLocale>
#include <sqlite3.h>

namespace kit {

namespace {

// The error reported whenever there is no connection or no compiled statement to work with.
const QString kFinalized = QStringLiteral("the store's connection is closed");

} // namespace

BoundStatement::BoundStatement(sqlite3* database) : m_database(database) {}

BoundStatement::~BoundStatement() {
    finalize();
}

// Any earlier statement is finalized first, so one object can be prepared again; a failed prepare
// leaves `m_statement` null, and the maps stay as they were before.
bool BoundStatement::prepare(const QString& sql) {
    if (m_statement) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
    if (!m_database) {
        m_lastError = kFinalized;
        return false;
    }
    const QByteArray text = sql.toUtf8();
    // The length includes the terminating NUL that `QByteArray::constData()` provides, which lets
    // SQLite skip copying the SQL text.
    if (sqlite3_prepare_v3(m_database, text.constData(), static_cast<int>(text.size()) + 1,
                           SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr) != SQLITE_OK) {
        // The connection's message is read before anything else touches it, so it describes this
        // failed prepare.
        fail();
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        return false;
    }
    // Placeholders are named ":p<position>"; SQLite numbers them in the order they appear.
    const int count = sqlite3_bind_parameter_count(m_statement);
    // Both vectors are indexed by placeholder position. For "VALUES (:p0, :p1, :p0)", SQLite
    // counts two distinct names, so count is 2 and `m_indexes` becomes {1, 2}; a position no
    // placeholder names keeps 0, which `index()` treats as absent.
    m_indexes.assign(static_cast<size_t>(count), 0);
    m_texts.assign(static_cast<size_t>(count), QByteArray());
    for (int parameter = 1; parameter <= count; ++parameter) {
        const char* name = sqlite3_bind_parameter_name(m_statement, parameter);
        bool ok = false;
        // The name + 2 skips the ":p" prefix. An anonymous "?" has no name and gives -1, and a
        // number outside 0..count-1 is dropped, so such parameters can never be bound and stay
        // NULL.
        const int position = name && name[0] == ':' && name[1] == 'p' ? QByteArray(name + 2).toInt(&ok) : -1;
        if (ok && position >= 0 && position < count) {
            m_indexes[static_cast<size_t>(position)] = parameter;
        }
    }
    return true;
}

void BoundStatement::finalize() {
    if (m_statement) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
    // Clearing the connection pointer makes `fail()` and any later `prepare()` report `kFinalized`
    // instead of asking a closed connection.
    m_database = nullptr;
    m_indexes.clear();
    m_texts.clear();
    m_rowPending = false;
    m_onRow = false;
}

// SQLite numbers parameters from 1, so 0 means "no such placeholder"; every bind method tests for
// it and does nothing.
int BoundStatement::index(int position) const {
    return position >= 0 && position < static_cast<int>(m_indexes.size())
               ? m_indexes[static_cast<size_t>(position)]
               : 0;
}

void BoundStatement::bindNull(int position) {
    if (const int at = index(position)) {
        sqlite3_bind_null(m_statement, at);
    }
}

void BoundStatement::bindInteger(int position, qint64 value) {
    if (const int at = index(position)) {
        sqlite3_bind_int64(m_statement, at, value);
    }
}

void BoundStatement::bindDouble(int position, double value) {
    if (const int at = index(position)) {
        sqlite3_bind_double(m_statement, at, value);
    }
}

void BoundStatement::bindText(int position, const QString& value) {
    if (const int at = index(position)) {
        // The buffer slot per position is shared with blobs, so binding a text over a blob, or the
        // other way round, replaces the one buffer SQLite reads from.
        QByteArray& bytes = m_texts[static_cast<size_t>(position)];
        bytes = value.toUtf8();
        // SQLite reads the bytes where they are; they live until this position is bound again.
        sqlite3_bind_text(m_statement, at, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_STATIC);
    }
}

void BoundStatement::bind(int position, const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        bindNull(position);
        return;
    }
    // Unsigned 64-bit values are cast to qint64, so their bits are kept as a signed integer;
    // booleans become 1 or 0, so they read back as integers.
    switch (value.typeId()) {
    case QMetaType::Bool:
        bindInteger(position, value.toBool() ? 1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        bindInteger(position, value.toLongLong());
        break;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        bindInteger(position, static_cast<qint64>(value.toULongLong()));
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        bindDouble(position, value.toDouble());
        break;
    case QMetaType::QByteArray:
        // A null byte array binds NULL, while an empty but non-null one binds a zero-length blob.
        if (value.toByteArray().isNull()) {
            bindNull(position);
        } else if (const int at = index(position)) {
            QByteArray& bytes = m_texts[static_cast<size_t>(position)];
            bytes = value.toByteArray();
            sqlite3_bind_blob(m_statement, at, bytes.constData(), static_cast<int>(bytes.size()),
                              SQLITE_STATIC);
        }
        break;
    default: {
        // A null text is no value, as for Qt SQL.
        const QString text = value.toString();
        if (text.isNull()) {
            bindNull(position);
        } else {
            bindText(position, text);
        }
        break;
    }
    }
}

bool BoundStatement::exec() {
    m_rowPending = false;
    m_onRow = false;
    m_failed = false;
    if (!m_statement) {
        m_lastError = kFinalized;
        m_failed = true;
        return false;
    }
    // Resetting first restarts a statement left mid-rows by an earlier run; SQLite keeps the
    // bindings across a reset, which is what lets values stay bound between runs.
    sqlite3_reset(m_statement);
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW) {
        m_rowPending = true;
        return true;
    }
    if (result == SQLITE_DONE) {
        return true;
    }
    // The message is taken before the reset, so it is the step's error; the reset then leaves the
    // statement ready for another run.
    fail();
    sqlite3_reset(m_statement);
    return false;
}

// For two rows: `exec()` steps onto row 1 and holds it; `next()` hands it out without stepping;
// the next call steps to row 2; the third steps to the end and answers false; any further call
// answers false without stepping, since `m_onRow` is cleared.
bool BoundStatement::next() {
    if (m_rowPending) {
        m_rowPending = false;
        m_onRow = true;
        return true;
    }
    if (!m_onRow || !m_statement) {
        return false;
    }
    const int result = sqlite3_step(m_statement);
    m_onRow = result == SQLITE_ROW;
    if (result != SQLITE_ROW && result != SQLITE_DONE) {
        fail();
    }
    return m_onRow;
}

void BoundStatement::finish() {
    m_rowPending = false;
    m_onRow = false;
    if (m_statement) {
        // Resetting ends the statement's read so a transaction can finish; bindings survive, as in
        // `exec()`.
        sqlite3_reset(m_statement);
    }
}

// The column readers are meaningful only while `next()` has left the statement on a row.
bool BoundStatement::isNull(int column) const {
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

qint64 BoundStatement::integer(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

double BoundStatement::real(int column) const {
    return sqlite3_column_double(m_statement, column);
}

QString BoundStatement::text(int column) const {
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT:
        // Numbers are formatted by Qt rather than by SQLite; `FloatingPointShortest` gives the
        // shortest text that reads back as the same double, so 2.5 becomes "2.5".
        return QString::number(sqlite3_column_double(m_statement, column), 'g',
                               QLocale::FloatingPointShortest);
    default: {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return QString::fromUtf8(bytes, sqlite3_column_bytes(m_statement, column));
    }
    }
}

QVariant BoundStatement::value(int column) const {
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        // Every INTEGER column comes back as a qlonglong, including values bound from booleans or
        // dates.
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
        return QVariant(QByteArray(bytes, sqlite3_column_bytes(m_statement, column)));
    }
    default:
        return QVariant(text(column));
    }
}

void BoundStatement::fail() {
    m_failed = true;
    // Once `finalize()` has cleared the connection, the fixed closed-connection text is used
    // instead of `sqlite3_errmsg`.
    m_lastError = m_database ? QString::fromUtf8(sqlite3_errmsg(m_database)) : kFinalized;
}

} // namespace kit
