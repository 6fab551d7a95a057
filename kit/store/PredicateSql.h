#pragma once

#include "kit/foundation/Error.h"
#include "kit/store/ManagedObjectModel.h"
#include "kit/store/Predicate.h"

#include <QString>
#include <QVariantList>
#include <optional>

namespace kit {

/// Turns a predicate into a WHERE condition over the model's tables. The condition's text is
/// made only of the model's names, operators and placeholders; every value of the predicate
/// goes into `bindings`, the first at `StoreSchema::placeholder(0)`.
class PredicateSql {
public:
    struct Clause {
        QString sql;
        QVariantList bindings;
    };

    /// The condition on the table of `entity`, which the statement names `alias`. Nothing
    /// (and `error` set) when the predicate names a key the entity lacks or compares a
    /// relationship with something that is not one of its objects.
    static std::optional<Clause> compile(const Predicate& predicate, const ManagedObjectModel& model,
                                         const EntityDescription& entity, const QString& alias,
                                         Error* error = nullptr);

private:
    PredicateSql(const ManagedObjectModel& model, Error* error) : m_model(model), m_error(error) {}

    bool append(const Predicate::Node& node, const EntityDescription& entity, const QString& alias,
                QString& sql);
    bool appendCompare(const Predicate::Node& node, const EntityDescription& entity, const QString& alias,
                       QString& sql);
    bool appendIn(const Predicate::Node& node, const EntityDescription& entity, const QString& alias,
                  QString& sql);
    bool appendIsNull(const Predicate::Node& node, const EntityDescription& entity, const QString& alias,
                      QString& sql);
    bool appendGroup(const Predicate::Node& node, const EntityDescription& entity, const QString& alias,
                     QString& sql);
    bool appendAny(const Predicate::Node& node, const EntityDescription& entity, const QString& alias,
                   QString& sql);
    bool unknownKey(const EntityDescription& entity, const QString& key, const QString& why);
    /// The placeholder of the next value bound.
    QString nextPlaceholder() const;

    const ManagedObjectModel& m_model;
    Error* m_error;
    QVariantList m_bindings;
    int m_aliases = 1;
};

} // namespace kit
