#pragma once

#include <QString>

namespace kit {

/// One sort key of a fetch: an attribute of the fetched entity, ascending or descending.
/// A key that is not an attribute of the entity makes the fetch fail.
class SortDescriptor {
public:
    SortDescriptor(QString key, bool ascending) : m_key(std::move(key)), m_ascending(ascending) {}

    QString key() const { return m_key; }
    bool ascending() const { return m_ascending; }

private:
    QString m_key;
    bool m_ascending;
};

} // namespace kit
