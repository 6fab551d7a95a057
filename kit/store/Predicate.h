#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace kit {

class ManagedObject;

/// A condition on the objects of one entity, built from keys and values. Values are never
/// turned into query text: they are bound to the statement. A default-made predicate matches
/// every object.
///
/// Equality treats "no value" as a value: `equals(key, QVariant())` matches objects without
/// one, and `notEquals(key, "x")` also matches objects without a value. The ordering
/// comparisons never match an object without a value. Texts compare exactly (case and accents
/// count); a text compared with a number column is read as a number where it is one.
class Predicate {
public:
    enum class Operator { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

    struct Node {
        enum class Kind { Compare, In, IsNull, And, Or, Any };
        Kind kind = Kind::Compare;
        QString key;
        Operator op = Operator::Equal;
        QVariant value;
        /// For comparisons of a to-one relationship: the related object's entity and key
        /// (0: no object).
        bool comparesObject = false;
        QString objectEntity;
        qint64 objectKey = 0;
        QVariantList values;
        std::vector<std::shared_ptr<const Node>> children;
    };

    Predicate() = default;

    /// True for the predicate that matches everything.
    bool matchesAll() const { return !m_root; }
    const Node* root() const { return m_root.get(); }

    static Predicate equals(const QString& key, const QVariant& value);
    static Predicate notEquals(const QString& key, const QVariant& value);
    static Predicate lessThan(const QString& key, const QVariant& value);
    static Predicate lessThanOrEqual(const QString& key, const QVariant& value);
    static Predicate greaterThan(const QString& key, const QVariant& value);
    static Predicate greaterThanOrEqual(const QString& key, const QVariant& value);
    /// The to-one relationship `key` leads to `object` (null: leads nowhere).
    static Predicate equalsObject(const QString& key, const std::shared_ptr<const ManagedObject>& object);
    static Predicate notEqualsObject(const QString& key, const std::shared_ptr<const ManagedObject>& object);
    /// The value is one of `values`; an empty list matches nothing.
    static Predicate in(const QString& key, const QVariantList& values);
    static Predicate isNull(const QString& key);
    /// At least one object of the to-many relationship `key` matches `predicate` (a predicate
    /// on the relationship's destination entity).
    static Predicate any(const QString& key, const Predicate& predicate);

    /// All of `predicates`; parts that match everything are left out, and so an empty list
    /// matches everything. An "or" of an empty list matches nothing.
    static Predicate andPredicate(const QList<Predicate>& predicates);
    static Predicate orPredicate(const QList<Predicate>& predicates);

private:
    static Predicate compare(const QString& key, Operator op, const QVariant& value);
    static Predicate compareObject(const QString& key, Operator op,
                                   const std::shared_ptr<const ManagedObject>& object);
    static Predicate combine(Node::Kind kind, const QList<Predicate>& predicates);

    std::shared_ptr<const Node> m_root;
};

Predicate operator&&(const Predicate& left, const Predicate& right);
Predicate operator||(const Predicate& left, const Predicate& right);

} // namespace kit
