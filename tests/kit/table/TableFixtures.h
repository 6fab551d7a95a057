/*
 * Test doubles for the table view: a data source that serves titled sections of text rows through
 * the table's reuse queue, and a delegate that records what the table reports. A test builds Trips
 * with its sections, calls registerWith so the table can make cells, then installs it as the data
 * source. After that, built and cellsMade show which rows the table asked for and how many cells
 * it had to create rather than reuse. Selections logs selection changes as text, counts displayed
 * cells and can veto one chosen row.
 */
#pragma once

#include "kit/ui/controls/Label.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/table/TableViewCell.h"
#include "kit/ui/table/TableViewDataSource.h"
#include "kit/ui/table/TableViewDelegate.h"

#include <QStringList>
#include <vector>

namespace tablefixtures {

// Reuse identifier shared by registerWith and the dequeue in tableViewCellForRowAtIndexPath; both
// must use it so the dequeue reaches the registered factory.
inline const QString kTripCell = QStringLiteral("TripCell");

/// Sections of titled rows, shown in value-1 cells from the reuse queue; it writes down every
/// row it builds a cell for and every cell the factory makes.
class Trips : public kit::TableViewDataSource {
public:
    struct Section {
        QString title;
        QStringList rows;
    };

    explicit Trips(std::vector<Section> sections) : sections(std::move(sections)) {}

    void registerWith(kit::TableView& table) {
        // The factory captures this, so the data source must outlive any cell the table makes with
        // it. Only a fresh cell bumps cellsMade; a cell served from the reuse queue leaves the
        // count alone.
        table.registerCell(kTripCell, [this](const QString& identifier) -> kit::TableViewCell* {
            ++cellsMade;
            return new kit::TableViewCell(kit::TableViewCell::Style::Value1, identifier);
        });
    }

    int numberOfSectionsInTableView(kit::TableView&) override { return int(sections.size()); }
    int tableViewNumberOfRowsInSection(kit::TableView&, int section) override {
        return int(sections[section].rows.size());
    }
    kit::TableViewCell* tableViewCellForRowAtIndexPath(kit::TableView& table,
                                                       const kit::IndexPath& path) override {
        // Recorded before dequeuing, so the row is logged whether its cell is new or reused; tests
        // compare this list with the visible rows to show that only rows in view are built.
        built.push_back(path);
        kit::TableViewCell* cell = table.dequeueReusableCell(kTripCell, path);
        cell->textLabel()->setText(sections[path.section].rows[path.row]);
        // The detail text is derived from the row: row 0 reads "5 min" and row 3 reads "8 min".
        cell->detailTextLabel()->setText(QStringLiteral("%1 min").arg(5 + path.row));
        return cell;
    }
    QString tableViewTitleForHeaderInSection(kit::TableView&, int section) override {
        return sections[section].title;
    }

    /// The text the cell of a row in view shows.
    static QString shown(const kit::TableView& table, const kit::IndexPath& path) {
        const kit::TableViewCell* cell = table.cellForRow(path);
        // An out-of-view row has no cell and yields an empty string, so tests can compare texts
        // without a null check.
        return cell ? cell->textLabel()->text() : QString();
    }

    // Numbers from zero, so rows("Trip", 3) gives "Trip 0", "Trip 1", "Trip 2"; a count of zero or
    // less gives an empty list.
    static QStringList rows(const QString& prefix, int count) {
        QStringList result;
        for (int index = 0; index < count; ++index) {
            result << QStringLiteral("%1 %2").arg(prefix).arg(index);
        }
        return result;
    }

    std::vector<Section> sections;
    // Every path asked for, in the order the table asked; tests clear it before an update to see
    // only that update's rows.
    std::vector<kit::IndexPath> built;
    // Counts cells the factory made; reused cells do not count.
    int cellsMade = 0;
};

/// Writes down what the table tells its delegate.
class Selections : public kit::TableViewDelegate {
public:
    std::optional<kit::IndexPath> tableViewWillSelectRowAtIndexPath(kit::TableView&,
                                                                    const kit::IndexPath& path) override {
        // Only the path stored in refused is vetoed, by returning no path; every other row is let
        // through as asked.
        if (refused && *refused == path) {
            return std::nullopt;
        }
        return path;
    }
    void tableViewDidSelectRowAtIndexPath(kit::TableView&, const kit::IndexPath& path) override {
        // Logs section first, then row, while a braced IndexPath lists the row first, so a tap on
        // {1, 0} logs "select 0.1".
        log << QStringLiteral("select %1.%2").arg(path.section).arg(path.row);
    }
    void tableViewDidDeselectRowAtIndexPath(kit::TableView&, const kit::IndexPath& path) override {
        log << QStringLiteral("deselect %1.%2").arg(path.section).arg(path.row);
    }
    void tableViewWillDisplayCell(kit::TableView&, kit::TableViewCell&, const kit::IndexPath&) override {
        ++displayed;
    }

    // One list for all callbacks, so tests can check the order in which the table reported them.
    QStringList log;
    std::optional<kit::IndexPath> refused;
    int displayed = 0;
};

} // namespace tablefixtures
