#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVector>

namespace kit {

/// A prepared statement whose values are bound by position through the named placeholders
/// that `StoreSchema::placeholder()` writes. A value equal to the one already bound
/// at its position (same type, same nullness, same value) is not bound again: rows written one
/// after another repeat many values, and binding is the costly part of a write.
class BoundStatement {
public:
    explicit BoundStatement(const QSqlDatabase& database);

    bool prepare(const QString& sql);
    void bind(int position, const QVariant& value);
    /// Runs the statement with the values bound so far.
    bool exec() { return m_query.exec(); }
    /// Lets go of the statement's result, so a transaction can end.
    void finish() { m_query.finish(); }

    QSqlQuery& query() { return m_query; }

private:
    QSqlQuery m_query;
    QVector<QVariant> m_bound;
};

} // namespace kit
