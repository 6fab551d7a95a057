/*
 * Turns a predicate tree into a SQL WHERE fragment over one entity's table alias, plus the values
 * to bind to its placeholders. compile handles the match-all case; otherwise one compiler object
 * walks the tree recursively through append, which dispatches on the node kind. Each leaf appends
 * its text and pushes its bindings in the same order, so each placeholder's number is the count of
 * bindings before it. Keys are checked against the entity description and quoted by StoreSchema,
 * while values never enter the text. The first unknown or ill-fitting key stops the walk and sets
 * the error.
 */
#include "kit/store/PredicateSql.h"

#include "kit/store/StoreError.h"
#include "kit/store/StoreSchema.h"
#include "kit/store/StoreValues.h"

namespace kit {

namespace {

using Kind = Predicate::Node::Kind;
using Operator = Predicate::Operator;

QString sqlOperator(Operator op) {
    switch (op) {
    case Operator::Equal:
        // IS and IS NOT treat null as a value, so Equal with a null value finds missing values and
        // NotEqual matches them. The ordering operators yield null when either side is null and so
        // never match.
        return QStringLiteral(" IS ");
    case Operator::NotEqual:
        return QStringLiteral(" IS NOT ");
    case Operator::Less:
        return QStringLiteral(" < ");
    case Operator::LessOrEqual:
        return QStringLiteral(" <= ");
    case Operator::Greater:
        return QStringLiteral(" > ");
    case Operator::GreaterOrEqual:
        return QStringLiteral(" >= ");
    }
    // Reached only for a value outside the enum.
    return QStringLiteral(" IS ");
}

// Joins the alias and the quoted column name with a dot.
QString column(const QString& alias, const QString& name) {
    return alias + QLatin1Char('.') + StoreSchema::quoted(name);
}

} // namespace

std::optional<PredicateSql::Clause> PredicateSql::compile(const Predicate& predicate,
                                                          const ManagedObjectModel& model,
                                                          const EntityDescription& entity,
                                                          const QString& alias, Error* error) {
    if (predicate.matchesAll()) {
        // "1" is always true in SQLite, so the fragment drops straight into a WHERE clause with no
        // bindings.
        return Clause{QStringLiteral("1"), {}};
    }
    PredicateSql compiler(model, error);
    QString sql;
    // On failure, the partly built text and bindings are thrown away; the error was already set by
    // the step that failed.
    if (!compiler.append(*predicate.root(), entity, alias, sql)) {
        return std::nullopt;
    }
    return Clause{sql, compiler.m_bindings};
}

bool PredicateSql::append(const Predicate::Node& node, const EntityDescription& entity, const QString& alias,
                          QString& sql) {
    switch (node.kind) {
    case Kind::Compare:
        return appendCompare(node, entity, alias, sql);
    case Kind::In:
        return appendIn(node, entity, alias, sql);
    case Kind::IsNull:
        return appendIsNull(node, entity, alias, sql);
    case Kind::And:
    case Kind::Or:
        return appendGroup(node, entity, alias, sql);
    case Kind::Any:
        return appendAny(node, entity, alias, sql);
    }
    return false;
}

bool PredicateSql::appendCompare(const Predicate::Node& node, const EntityDescription& entity,
                                 const QString& alias, QString& sql) {
    const int relationshipIndex = entity.relationshipIndex(node.key);
    // An object comparison on an attribute key skips this branch and then fails in the
    // relationship checks below.
    if (entity.attributeIndex(node.key) >= 0 && !node.comparesObject) {
        sql += column(alias, node.key) + sqlOperator(node.op) + nextPlaceholder();
        m_bindings << StoreValues::bindable(node.value);
        return true;
    }
    if (relationshipIndex < 0) {
        return unknownKey(entity, node.key, QStringLiteral("no such key"));
    }
    const RelationshipDescription& relationship =
        entity.relationships()[static_cast<size_t>(relationshipIndex)];
    // A relationship accepts only a null plain value or an object of its destination entity.
    // equals("folder", QVariant()) and equalsObject("folder", aFolder) pass, but equals("folder",
    // 5) is refused. Only Equal and NotEqual apply, and to-many keys are refused.
    const bool nullValue = !node.comparesObject && node.value.isNull();
    const bool fitsRelationship =
        nullValue ||
        (node.comparesObject && (node.objectKey == 0 || node.objectEntity == relationship.destinationEntity));
    if (relationship.toMany || !fitsRelationship ||
        (node.op != Operator::Equal && node.op != Operator::NotEqual)) {
        return unknownKey(entity, node.key, QStringLiteral("compared with something that is not its object"));
    }
    sql += column(alias, node.key) + sqlOperator(node.op) + nextPlaceholder();
    // The relationship column holds the related object's primary key, so that key is bound
    // directly; a key of 0 binds null.
    m_bindings << (node.objectKey == 0 ? StoreValues::bindable(QVariant()) : QVariant(node.objectKey));
    return true;
}

bool PredicateSql::appendIn(const Predicate::Node& node, const EntityDescription& entity,
                            const QString& alias, QString& sql) {
    // A to-one relationship is one of the objects whose primary keys are listed.
    const int relationshipIndex = entity.relationshipIndex(node.key);
    const bool toOne =
        relationshipIndex >= 0 && !entity.relationships()[static_cast<size_t>(relationshipIndex)].toMany;
    if (entity.attributeIndex(node.key) < 0 && !toOne) {
        return unknownKey(entity, node.key, QStringLiteral("not an attribute or to-one relationship"));
    }
    // An empty list writes the always-false 0 with no bindings, since SQL has no empty IN list.
    if (node.values.isEmpty()) {
        sql += QStringLiteral("0");
        return true;
    }
    QStringList placeholders;
    // Each placeholder is numbered before its binding is pushed, so three values following two
    // earlier bindings take placeholder indexes 2, 3 and 4.
    for (const QVariant& value : node.values) {
        placeholders << nextPlaceholder();
        m_bindings << StoreValues::bindable(value);
    }
    sql += column(alias, node.key) + QStringLiteral(" IN (") + placeholders.join(QLatin1String(", ")) +
           QLatin1Char(')');
    return true;
}

bool PredicateSql::appendIsNull(const Predicate::Node& node, const EntityDescription& entity,
                                const QString& alias, QString& sql) {
    const int relationshipIndex = entity.relationshipIndex(node.key);
    const bool toOne =
        relationshipIndex >= 0 && !entity.relationships()[static_cast<size_t>(relationshipIndex)].toMany;
    if (entity.attributeIndex(node.key) < 0 && !toOne) {
        return unknownKey(entity, node.key, QStringLiteral("not an attribute or to-one relationship"));
    }
    // No binding is pushed, so the numbering of later placeholders is unaffected.
    sql += column(alias, node.key) + QStringLiteral(" IS NULL");
    return true;
}

bool PredicateSql::appendGroup(const Predicate::Node& node, const EntityDescription& entity,
                               const QString& alias, QString& sql) {
    // An empty And is true and an empty Or is false, which is what Predicate documents for empty
    // lists.
    if (node.children.empty()) {
        sql += node.kind == Kind::And ? QStringLiteral("1") : QStringLiteral("0");
        return true;
    }
    const QString separator = node.kind == Kind::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
    // The parentheses keep the group's meaning when it is nested inside a group of the other kind.
    sql += QLatin1Char('(');
    for (size_t index = 0; index < node.children.size(); ++index) {
        if (index > 0) {
            sql += separator;
        }
        if (!append(*node.children[index], entity, alias, sql)) {
            return false;
        }
    }
    sql += QLatin1Char(')');
    return true;
}

bool PredicateSql::appendAny(const Predicate::Node& node, const EntityDescription& entity,
                             const QString& alias, QString& sql) {
    const int relationshipIndex = entity.relationshipIndex(node.key);
    if (relationshipIndex < 0 || !entity.relationships()[static_cast<size_t>(relationshipIndex)].toMany) {
        return unknownKey(entity, node.key, QStringLiteral("not a to-many relationship"));
    }
    const RelationshipDescription& relationship =
        entity.relationships()[static_cast<size_t>(relationshipIndex)];
    const EntityDescription* destination = m_model.entity(relationship.destinationEntity);
    if (!destination) {
        return unknownKey(entity, node.key, QStringLiteral("no destination"));
    }
    // Each subquery takes a new alias made from the counter, so a nested any() never shadows the
    // alias of an outer table.
    const QString inner = QStringLiteral("t") + QString::number(m_aliases++);
    // The destination's inverse column holds the owner's primary key, so its matching rows are
    // this row's related objects. For Folder.notes with inverse folder, this tests notes whose
    // folder column equals the folder's key.
    sql += QStringLiteral("EXISTS (SELECT 1 FROM ") + StoreSchema::quoted(destination->name()) +
           QLatin1Char(' ') + inner + QStringLiteral(" WHERE ") + column(inner, relationship.inverseName) +
           QStringLiteral(" = ") + column(alias, StoreSchema::primaryKeyColumn());
    for (const auto& child : node.children) {
        sql += QStringLiteral(" AND ");
        // Children compile against the destination entity and the inner alias, because their keys
        // name the destination's attributes and relationships.
        if (!append(*child, *destination, inner, sql)) {
            return false;
        }
    }
    sql += QLatin1Char(')');
    return true;
}

QString PredicateSql::nextPlaceholder() const {
    // The index is the number of bindings so far. Text and bindings stay aligned only while each
    // placeholder is followed by exactly one pushed binding.
    return StoreSchema::placeholder(static_cast<int>(m_bindings.size()));
}

// Always returns false so callers can return it directly. The message names the entity, the key
// and the reason.
bool PredicateSql::unknownKey(const EntityDescription& entity, const QString& key, const QString& why) {
    if (m_error) {
        *m_error = StoreError::make(StoreError::UnknownKey,
                                    entity.name() + QLatin1Char('.') + key + QStringLiteral(": ") + why);
    }
    return false;
}

} // namespace kit
