/*
 * Builds the table layout and statement text that the store runs against SQLite. Every statement
 * takes its columns from columnNames, so inserts, updates, selects and the migrator's tables agree
 * on one order: key, attributes, then to-one relationships. Values never enter the text;
 * statements use :pN placeholders numbered from 0, in the order the caller must bind.
 */
#include "kit/store/StoreSchema.h"

#include <QStringList>
#include <vector>

namespace kit {

QString StoreSchema::primaryKeyColumn() {
    return QStringLiteral("_pk");
}

// Names are built once in a function-level cache that grows up to the highest position asked for:
// placeholder(2) on an empty cache makes :p0, :p1 and :p2 and returns the third.
const QString& StoreSchema::placeholder(int position) {
    static std::vector<QString> names;
    while (static_cast<int>(names.size()) <= position) {
        names.push_back(QStringLiteral(":p") + QString::number(names.size()));
    }
    return names[static_cast<size_t>(position)];
}

// Wraps the identifier in double quotes and doubles any quote inside it, so a"b becomes "a""b".
QString StoreSchema::quoted(const QString& identifier) {
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// Boolean and Date share INTEGER because StoreValues stores them as 0 or 1 and as milliseconds
// since the epoch. The final return covers values outside the enumeration.
QString StoreSchema::columnType(AttributeType type) {
    switch (type) {
    case AttributeType::Double:
        return QStringLiteral("REAL");
    case AttributeType::String:
        return QStringLiteral("TEXT");
    case AttributeType::Integer:
    case AttributeType::Boolean:
    case AttributeType::Date:
        return QStringLiteral("INTEGER");
    }
    return QStringLiteral("INTEGER");
}

std::vector<int> StoreSchema::toOneRelationships(const EntityDescription& entity) {
    std::vector<int> indexes;
    const auto& relationships = entity.relationships();
    for (size_t index = 0; index < relationships.size(); ++index) {
        if (!relationships[index].toMany) {
            indexes.push_back(static_cast<int>(index));
        }
    }
    return indexes;
}

// Attributes come first in declaration order, then the to-one relationships; to-many ones have no
// column.
QStringList StoreSchema::columnNames(const EntityDescription& entity) {
    QStringList names;
    for (const AttributeDescription& attribute : entity.attributes()) {
        names << attribute.name;
    }
    for (int index : toOneRelationships(entity)) {
        names << entity.relationships()[static_cast<size_t>(index)].name;
    }
    return names;
}

// A column that is not an attribute is indexed when it names a relationship. Since columnNames
// lists only to-one relationships, each relationship column is indexed.
bool StoreSchema::isIndexed(const EntityDescription& entity, const QString& column) {
    const int attribute = entity.attributeIndex(column);
    if (attribute >= 0) {
        return entity.attributes()[static_cast<size_t>(attribute)].options.isIndexed();
    }
    return entity.relationshipIndex(column) >= 0;
}

QString StoreSchema::selectList(const EntityDescription& entity, const QString& alias) {
    QStringList columns{alias + QLatin1Char('.') + quoted(primaryKeyColumn())};
    for (const QString& name : columnNames(entity)) {
        columns << alias + QLatin1Char('.') + quoted(name);
    }
    return columns.join(QLatin1String(", "));
}

// Binds the key at :p0 and each column at the next position: attributes a, b and relationship r
// give VALUES (:p0, :p1, :p2, :p3).
QString StoreSchema::insertStatement(const EntityDescription& entity) {
    QStringList columns{quoted(primaryKeyColumn())};
    QStringList placeholders{placeholder(0)};
    for (const QString& name : columnNames(entity)) {
        columns << quoted(name);
        placeholders << placeholder(static_cast<int>(placeholders.size()));
    }
    return QStringLiteral("INSERT INTO ") + quoted(entity.name()) + QStringLiteral(" (") +
           columns.join(QLatin1String(", ")) + QStringLiteral(") VALUES (") +
           placeholders.join(QLatin1String(", ")) + QLatin1Char(')');
}

// The columns take :p0 upward and the key binds last: with columns a and b, SET "a" = :p0, "b" =
// :p1 WHERE "_pk" = :p2.
QString StoreSchema::updateStatement(const EntityDescription& entity) {
    QStringList assignments;
    for (const QString& name : columnNames(entity)) {
        assignments << quoted(name) + QStringLiteral(" = ") +
                           placeholder(static_cast<int>(assignments.size()));
    }
    return QStringLiteral("UPDATE ") + quoted(entity.name()) + QStringLiteral(" SET ") +
           assignments.join(QLatin1String(", ")) + QStringLiteral(" WHERE ") + quoted(primaryKeyColumn()) +
           QStringLiteral(" = ") + placeholder(static_cast<int>(assignments.size()));
}

QString StoreSchema::deleteStatement(const EntityDescription& entity) {
    return QStringLiteral("DELETE FROM ") + quoted(entity.name()) + QStringLiteral(" WHERE ") +
           quoted(primaryKeyColumn()) + QStringLiteral(" = ") + placeholder(0);
}

QString StoreSchema::selectByKeyStatement(const EntityDescription& entity) {
    return QStringLiteral("SELECT ") + selectList(entity, QStringLiteral("t0")) + QStringLiteral(" FROM ") +
           quoted(entity.name()) + QStringLiteral(" t0 WHERE t0.") + quoted(primaryKeyColumn()) +
           QStringLiteral(" = ") + placeholder(0);
}

} // namespace kit
