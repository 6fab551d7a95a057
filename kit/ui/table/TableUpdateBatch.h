#pragma once

#include "kit/ui/table/IndexPath.h"
#include "kit/ui/table/TableRowAnimation.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace kit {

/// The changes of one batch of table updates and how the rows before it map to the rows
/// after it. As on the phone, deleted and reloaded rows and sections are named by their places
/// before the batch, inserted ones by their places after it, whatever the order of the calls;
/// a reload is a deletion and an insertion at the same place.
class TableUpdateBatch {
public:
    void insertRows(const std::vector<IndexPath>& paths, TableRowAnimation animation);
    void deleteRows(const std::vector<IndexPath>& paths, TableRowAnimation animation);
    void reloadRows(const std::vector<IndexPath>& paths, TableRowAnimation animation);
    void insertSections(const std::vector<int>& sections, TableRowAnimation animation);
    void deleteSections(const std::vector<int>& sections, TableRowAnimation animation);
    void reloadSections(const std::vector<int>& sections, TableRowAnimation animation);
    bool isEmpty() const;

    /// What the batch does to a table whose row counts were `before` and are `after`.
    struct Plan {
        /// The new section of each old one, or -1 when it goes (deleted or reloaded).
        std::vector<int> sectionMap;
        /// The new place of each old row that stays.
        std::map<IndexPath, IndexPath> rowMap;
        /// Old rows that go, with their animation.
        std::map<IndexPath, TableRowAnimation> removedRows;
        /// New rows that come, with their animation.
        std::map<IndexPath, TableRowAnimation> addedRows;
        /// Old sections whose header and footer go, new sections whose come.
        std::map<int, TableRowAnimation> removedSections;
        std::map<int, TableRowAnimation> addedSections;

        std::optional<IndexPath> newPath(const IndexPath& old) const;
    };

    /// The plan, or nothing (with `error` saying why) when the counts do not add up.
    std::optional<Plan> plan(const std::vector<int>& before, const std::vector<int>& after,
                             QString* error) const;

private:
    std::map<IndexPath, TableRowAnimation> m_insertedRows;
    std::map<IndexPath, TableRowAnimation> m_deletedRows;
    std::map<IndexPath, TableRowAnimation> m_reloadedRows;
    std::map<int, TableRowAnimation> m_insertedSections;
    std::map<int, TableRowAnimation> m_deletedSections;
    std::map<int, TableRowAnimation> m_reloadedSections;
};

} // namespace kit
