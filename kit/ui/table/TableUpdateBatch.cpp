/*
 * Collects row and section inserts, deletes and reloads, each with its animation. plan checks them
 * against the row counts per section before and after the update. It then turns them into a Plan:
 * the old rows that move to new paths, plus the rows and sections that go or come, each with an
 * animation. Deletes and reloads use old numbering, inserts new numbering.
 */
#include "kit/ui/table/TableUpdateBatch.h"

namespace kit {

void TableUpdateBatch::insertRows(const std::vector<IndexPath>& paths, TableRowAnimation animation) {
    for (const IndexPath& path : paths) {
        // Keyed by path, so recording the same path again only replaces its animation; each record
        // method works this way.
        m_insertedRows[path] = animation;
    }
}

void TableUpdateBatch::deleteRows(const std::vector<IndexPath>& paths, TableRowAnimation animation) {
    for (const IndexPath& path : paths) {
        m_deletedRows[path] = animation;
    }
}

void TableUpdateBatch::reloadRows(const std::vector<IndexPath>& paths, TableRowAnimation animation) {
    for (const IndexPath& path : paths) {
        m_reloadedRows[path] = animation;
    }
}

void TableUpdateBatch::insertSections(const std::vector<int>& sections, TableRowAnimation animation) {
    for (int section : sections) {
        m_insertedSections[section] = animation;
    }
}

void TableUpdateBatch::deleteSections(const std::vector<int>& sections, TableRowAnimation animation) {
    for (int section : sections) {
        m_deletedSections[section] = animation;
    }
}

void TableUpdateBatch::reloadSections(const std::vector<int>& sections, TableRowAnimation animation) {
    for (int section : sections) {
        m_reloadedSections[section] = animation;
    }
}

bool TableUpdateBatch::isEmpty() const {
    return m_insertedRows.empty() && m_deletedRows.empty() && m_reloadedRows.empty() &&
           m_insertedSections.empty() && m_deletedSections.empty() && m_reloadedSections.empty();
}

// Null for an old row that does not move straight across: deleted, reloaded, or inside a deleted
// or reloaded section.
std::optional<IndexPath> TableUpdateBatch::Plan::newPath(const IndexPath& old) const {
    const auto found = rowMap.find(old);
    return found == rowMap.end() ? std::nullopt : std::optional<IndexPath>(found->second);
}

std::optional<TableUpdateBatch::Plan>
TableUpdateBatch::plan(const std::vector<int>& before, const std::vector<int>& after, QString* error) const {
    // Puts the reason into error when one is given, and yields no plan.
    const auto fail = [error](const QString& reason) -> std::optional<Plan> {
        if (error) {
            *error = reason;
        }
        return std::nullopt;
    };
    const int oldSections = int(before.size());
    const int newSections = int(after.size());
    for (const auto& [section, animation] : m_deletedSections) {
        if (section < 0 || section >= oldSections) {
            return fail(QStringLiteral("deleted section %1 of %2").arg(section).arg(oldSections));
        }
    }
    for (const auto& [section, animation] : m_reloadedSections) {
        if (section < 0 || section >= oldSections) {
            return fail(QStringLiteral("reloaded section %1 of %2").arg(section).arg(oldSections));
        }
    }
    for (const auto& [section, animation] : m_insertedSections) {
        if (section < 0 || section >= newSections) {
            return fail(QStringLiteral("inserted section %1 of %2").arg(section).arg(newSections));
        }
    }
    // Example: 3 sections, 1 deleted and 2 inserted require 4 after.
    const int expectedSections = oldSections - int(m_deletedSections.size()) + int(m_insertedSections.size());
    if (expectedSections != newSections) {
        return fail(QStringLiteral("%1 sections before, %2 deleted and %3 inserted, but %4 after")
                        .arg(oldSections)
                        .arg(m_deletedSections.size())
                        .arg(m_insertedSections.size())
                        .arg(newSections));
    }

    Plan plan;
    // -1 marks an old section that is not carried across row by row, because it is deleted or
    // reloaded.
    plan.sectionMap.assign(oldSections, -1);
    // Sections that stay keep their order and fill the places not inserted.
    int old = 0;
    // Each new section that is not inserted takes the next old section that is not deleted.
    // Example: 3 old sections, section 1 deleted and section 0 inserted: new 0 is inserted, new 1
    // takes old 0, new 2 takes old 2.
    for (int section = 0; section < newSections; ++section) {
        if (m_insertedSections.count(section)) {
            plan.addedSections[section] = m_insertedSections.at(section);
            for (int row = 0; row < after[section]; ++row) {
                plan.addedRows[{row, section}] = m_insertedSections.at(section);
            }
            continue;
        }
        while (m_deletedSections.count(old)) {
            ++old;
        }
        const int source = old++;
        // A reloaded section is planned as all its old rows going and all its new rows coming,
        // with the reload's animation.
        if (const auto reloaded = m_reloadedSections.find(source); reloaded != m_reloadedSections.end()) {
            plan.removedSections[source] = reloaded->second;
            plan.addedSections[section] = reloaded->second;
            for (int row = 0; row < before[source]; ++row) {
                plan.removedRows[{row, source}] = reloaded->second;
            }
            for (int row = 0; row < after[section]; ++row) {
                plan.addedRows[{row, section}] = reloaded->second;
            }
            continue;
        }
        plan.sectionMap[source] = section;
    }
    for (const auto& [section, animation] : m_deletedSections) {
        plan.removedSections[section] = animation;
        for (int row = 0; row < before[section]; ++row) {
            plan.removedRows[{row, section}] = animation;
        }
    }

    // Row changes are worked out only for sections that map straight across, so row edits naming a
    // deleted, reloaded or inserted section are not read.
    for (int source = 0; source < oldSections; ++source) {
        const int target = plan.sectionMap[source];
        if (target < 0) {
            continue;
        }
        std::map<int, TableRowAnimation> gone;
        std::map<int, TableRowAnimation> reloaded;
        std::map<int, TableRowAnimation> coming;
        for (const auto& [path, animation] : m_deletedRows) {
            if (path.section == source) {
                gone[path.row] = animation;
            }
        }
        for (const auto& [path, animation] : m_reloadedRows) {
            // A row that is both deleted and reloaded counts as deleted.
            if (path.section == source && !gone.count(path.row)) {
                reloaded[path.row] = animation;
            }
        }
        for (const auto& [path, animation] : m_insertedRows) {
            // Inserted rows are matched by the new section number, deleted and reloaded ones by
            // the old.
            if (path.section == target) {
                coming[path.row] = animation;
            }
        }
        for (const auto& [row, animation] : gone) {
            if (row < 0 || row >= before[source]) {
                return fail(QStringLiteral("deleted row %1 of %2 in section %3")
                                .arg(row)
                                .arg(before[source])
                                .arg(source));
            }
        }
        for (const auto& [row, animation] : reloaded) {
            if (row < 0 || row >= before[source]) {
                return fail(QStringLiteral("reloaded row %1 of %2 in section %3")
                                .arg(row)
                                .arg(before[source])
                                .arg(source));
            }
        }
        for (const auto& [row, animation] : coming) {
            if (row < 0 || row >= after[target]) {
                return fail(QStringLiteral("inserted row %1 of %2 in section %3")
                                .arg(row)
                                .arg(after[target])
                                .arg(target));
            }
        }
        // Example: 5 rows with 2 deleted and 1 inserted must leave 4.
        if (before[source] - int(gone.size()) + int(coming.size()) != after[target]) {
            return fail(QStringLiteral("section %1 had %2 rows, %3 deleted and %4 inserted, but has %5")
                            .arg(target)
                            .arg(before[source])
                            .arg(gone.size())
                            .arg(coming.size())
                            .arg(after[target]));
        }
        // Two cursors walk the rows: row through the new ones, oldRow through the old. An inserted
        // row uses no old row. Otherwise deleted old rows are skipped and recorded, and the next
        // old row either moves or, when reloaded, goes and comes anew. Example: 4 rows, old 1
        // deleted, new 0 inserted: new 1 takes old 0, new 2 takes old 2, new 3 takes old 3.
        int oldRow = 0;
        for (int row = 0; row < after[target]; ++row) {
            if (const auto inserted = coming.find(row); inserted != coming.end()) {
                plan.addedRows[{row, target}] = inserted->second;
                continue;
            }
            while (gone.count(oldRow)) {
                plan.removedRows[{oldRow, source}] = gone.at(oldRow);
                ++oldRow;
            }
            if (const auto reload = reloaded.find(oldRow); reload != reloaded.end()) {
                plan.removedRows[{oldRow, source}] = reload->second;
                plan.addedRows[{row, target}] = reload->second;
            } else {
                plan.rowMap[{oldRow, source}] = {row, target};
            }
            ++oldRow;
        }
        // Deleted old rows after the last kept one are recorded here. The loop above only skips
        // deleted rows that come before a kept row.
        for (; oldRow < before[source]; ++oldRow) {
            plan.removedRows[{oldRow, source}] =
                gone.count(oldRow) ? gone.at(oldRow) : TableRowAnimation::Automatic;
        }
    }
    return plan;
}

} // namespace kit
