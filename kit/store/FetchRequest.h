#pragma once

#include "kit/store/Predicate.h"
#include "kit/store/SortDescriptor.h"

#include <QList>
#include <QString>

namespace kit {

/// What a fetch asks for: the objects of one entity that match a predicate, in the order of
/// the sort descriptors (then in the order they were inserted), at most `fetchLimit` of them.
class FetchRequest {
public:
    FetchRequest() = default;
    explicit FetchRequest(QString entityName) : m_entityName(std::move(entityName)) {}

    QString entityName() const { return m_entityName; }

    Predicate predicate() const { return m_predicate; }
    void setPredicate(const Predicate& predicate) { m_predicate = predicate; }

    QList<SortDescriptor> sortDescriptors() const { return m_sortDescriptors; }
    void setSortDescriptors(const QList<SortDescriptor>& descriptors) { m_sortDescriptors = descriptors; }

    /// The most objects the fetch answers; 0 (the default) for no limit.
    int fetchLimit() const { return m_fetchLimit; }
    void setFetchLimit(int limit) { m_fetchLimit = limit; }

private:
    QString m_entityName;
    Predicate m_predicate;
    QList<SortDescriptor> m_sortDescriptors;
    int m_fetchLimit = 0;
};

} // namespace kit
