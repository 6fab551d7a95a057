/*
 * Builds immutable predicate trees: each factory allocates one Node, fills the fields its kind
 * uses and makes it the root of a new Predicate. Nodes are shared as const through shared_ptr, so
 * combining predicates links existing subtrees instead of copying them. A predicate also stays
 * valid after the ones it was built from are gone. A null root stands for "matches everything",
 * and combine relies on it to drop or short-circuit parts of and/or groups.
 */
#include "kit/store/Predicate.h"

#include "kit/store/ManagedObject.h"

namespace kit {

Predicate Predicate::compare(const QString& key, Operator op, const QVariant& value) {
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Compare;
    node->key = key;
    node->op = op;
    node->value = value;
    Predicate predicate;
    predicate.m_root = std::move(node);
    return predicate;
}

Predicate Predicate::compareObject(const QString& key, Operator op,
                                   const std::shared_ptr<const ManagedObject>& object) {
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Compare;
    node->key = key;
    node->op = op;
    node->comparesObject = true;
    // A null object leaves objectKey at 0, which PredicateSql binds as null; with IS,
    // equalsObject(key, nullptr) then matches objects whose relationship leads nowhere.
    if (object) {
        node->objectEntity = object->entityName();
        node->objectKey = object->primaryKey();
    }
    Predicate predicate;
    predicate.m_root = std::move(node);
    return predicate;
}

Predicate Predicate::equals(const QString& key, const QVariant& value) {
    return compare(key, Operator::Equal, value);
}

Predicate Predicate::notEquals(const QString& key, const QVariant& value) {
    return compare(key, Operator::NotEqual, value);
}

Predicate Predicate::lessThan(const QString& key, const QVariant& value) {
    return compare(key, Operator::Less, value);
}

Predicate Predicate::lessThanOrEqual(const QString& key, const QVariant& value) {
    return compare(key, Operator::LessOrEqual, value);
}

Predicate Predicate::greaterThan(const QString& key, const QVariant& value) {
    return compare(key, Operator::Greater, value);
}

Predicate Predicate::greaterThanOrEqual(const QString& key, const QVariant& value) {
    return compare(key, Operator::GreaterOrEqual, value);
}

Predicate Predicate::equalsObject(const QString& key, const std::shared_ptr<const ManagedObject>& object) {
    return compareObject(key, Operator::Equal, object);
}

Predicate Predicate::notEqualsObject(const QString& key, const std::shared_ptr<const ManagedObject>& object) {
    return compareObject(key, Operator::NotEqual, object);
}

Predicate Predicate::in(const QString& key, const QVariantList& values) {
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::In;
    node->key = key;
    node->values = values;
    Predicate predicate;
    predicate.m_root = std::move(node);
    return predicate;
}

Predicate Predicate::isNull(const QString& key) {
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::IsNull;
    node->key = key;
    Predicate predicate;
    predicate.m_root = std::move(node);
    return predicate;
}

Predicate Predicate::any(const QString& key, const Predicate& inner) {
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Any;
    node->key = key;
    // An inner predicate that matches everything adds no child, so any(key, Predicate()) matches
    // objects that have at least one related object.
    if (inner.m_root) {
        node->children.push_back(inner.m_root);
    }
    Predicate predicate;
    predicate.m_root = std::move(node);
    return predicate;
}

Predicate Predicate::combine(Node::Kind kind, const QList<Predicate>& predicates) {
    auto node = std::make_shared<Node>();
    node->kind = kind;
    // Parts keep their order, so the generated SQL lists the conditions in the order given.
    for (const Predicate& part : predicates) {
        if (part.m_root) {
            node->children.push_back(part.m_root);
        } else if (kind == Node::Kind::Or) {
            return {}; // one part matches everything, so the whole does
        }
    }
    // An And of nothing, or of parts that all match everything, matches everything:
    // andPredicate({Predicate(), Predicate()}) returns a default predicate. An Or with no parts
    // keeps its empty node, which PredicateSql writes as 0.
    if (node->children.empty() && kind == Node::Kind::And) {
        return {};
    }
    // A single surviving child replaces the group itself, so a && Predicate() returns a's own
    // root.
    if (node->children.size() == 1) {
        Predicate single;
        single.m_root = node->children.front();
        return single;
    }
    Predicate predicate;
    predicate.m_root = std::move(node);
    return predicate;
}

Predicate Predicate::andPredicate(const QList<Predicate>& predicates) {
    return combine(Node::Kind::And, predicates);
}

Predicate Predicate::orPredicate(const QList<Predicate>& predicates) {
    return combine(Node::Kind::Or, predicates);
}

// Each use builds a two-part group, so a && b && c nests as ((a AND b) AND c) rather than forming
// one flat group.
Predicate operator&&(const Predicate& left, const Predicate& right) {
    return Predicate::andPredicate({left, right});
}

Predicate operator||(const Predicate& left, const Predicate& right) {
    return Predicate::orPredicate({left, right});
}

} // namespace kit
