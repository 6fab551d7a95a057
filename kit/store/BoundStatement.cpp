#include "kit/store/BoundStatement.h"

#include "kit/store/StoreSchema.h"

#include <cstring>

namespace kit {

namespace {

/// Equal in every way that matters to the column: type, nullness and value, with decimals
/// compared bit for bit (so 0.0 and -0.0 differ and NaN equals itself).
bool identical(const QVariant& left, const QVariant& right) {
    if (left.typeId() != right.typeId() || left.isNull() != right.isNull()) {
        return false;
    }
    if (left.isNull()) {
        return true;
    }
    if (left.typeId() == QMetaType::Double) {
        const double a = left.toDouble();
        const double b = right.toDouble();
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
    return left == right;
}

} // namespace

BoundStatement::BoundStatement(const QSqlDatabase& database) : m_query(database) {
    m_query.setForwardOnly(true);
}

bool BoundStatement::prepare(const QString& sql) {
    m_bound.clear();
    return m_query.prepare(sql);
}

void BoundStatement::bind(int position, const QVariant& value) {
    if (position < m_bound.size() && identical(m_bound[position], value)) {
        return;
    }
    if (position >= m_bound.size()) {
        m_bound.resize(position + 1);
    }
    m_bound[position] = value;
    m_query.bindValue(StoreSchema::placeholder(position), value);
}

} // namespace kit
