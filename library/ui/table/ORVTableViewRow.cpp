/*
 * Holds one model row and turns it into a cell on request. The factories wrap the two constructors
 * in shared pointers: ready-cell rows carry a cell and an optional fixed height, class rows carry
 * a cell class, style number, data and reuse flag. cellInstanceForRowWithTableView builds, parents
 * and fills cells, height() resolves the row height, and sizeToFillScreen raises the fixed value.
 */
#include "ui/table/ORVTableViewRow.h"

#include "ui/table/ORVTableView.h"

ORVTableViewRow::ORVTableViewRow(const QString& key, kit::TableViewCell* cellInstance,
                                 std::optional<double> height)
    : m_key(key), m_cellInstance(cellInstance) {
    // Without a height no fixed value is stored and height() falls back to the cell or the class.
    if (height) {
        setHeight(*height);
    }
}

ORVTableViewRow::ORVTableViewRow(const QString& key, std::optional<ORVTableViewCellClass> cellClass,
                                 qint64 style, const QVariant& data, bool dequeuable,
                                 std::optional<double> height)
    : m_key(key), m_cellClass(std::move(cellClass)), m_style(style), m_data(data), m_dequeuable(dequeuable) {
    if (height) {
        setHeight(*height);
    }
}

ORVTableViewRow::~ORVTableViewRow() {
    // A cell with a parent, such as one placed in the table's content view, is left to Qt's parent
    // ownership; the QPointer is null if the cell is already gone.
    if (m_cellInstance && !m_cellInstance->parent()) {
        delete m_cellInstance.data();
    }
}

std::shared_ptr<ORVTableViewRow>
ORVTableViewRow::rowWithKey(const QString& key, kit::TableViewCell* cellInstance, double height) {
    return std::make_shared<ORVTableViewRow>(key, cellInstance, height);
}

std::shared_ptr<ORVTableViewRow> ORVTableViewRow::rowWithCellInstance(kit::TableViewCell* cellInstance,
                                                                      double height) {
    return std::make_shared<ORVTableViewRow>(QString(), cellInstance, height);
}

std::shared_ptr<ORVTableViewRow> ORVTableViewRow::rowWithKey(const QString& key,
                                                             kit::TableViewCell* cellInstance) {
    return std::make_shared<ORVTableViewRow>(key, cellInstance, std::nullopt);
}

std::shared_ptr<ORVTableViewRow> ORVTableViewRow::rowWithCellInstance(kit::TableViewCell* cellInstance) {
    return std::make_shared<ORVTableViewRow>(QString(), cellInstance, std::nullopt);
}

std::shared_ptr<ORVTableViewRow> ORVTableViewRow::rowWithCellClass(const ORVTableViewCellClass& cellClass,
                                                                   const QString& key, const QVariant& data,
                                                                   bool dequeuable, double height) {
    // Style 0 when none is given; style numbers are cast to kit::TableViewCell::Style when cells
    // are built.
    return std::make_shared<ORVTableViewRow>(key, cellClass, 0, data, dequeuable, height);
}

std::shared_ptr<ORVTableViewRow> ORVTableViewRow::rowWithCellClass(const ORVTableViewCellClass& cellClass,
                                                                   qint64 style, const QString& key,
                                                                   const QVariant& data, bool dequeuable) {
    return std::make_shared<ORVTableViewRow>(key, cellClass, style, data, dequeuable, std::nullopt);
}

std::shared_ptr<ORVTableViewRow> ORVTableViewRow::rowWithCellClass(const ORVTableViewCellClass& cellClass,
                                                                   const QString& key, const QVariant& data,
                                                                   bool dequeuable) {
    return std::make_shared<ORVTableViewRow>(key, cellClass, 0, data, dequeuable, std::nullopt);
}

kit::TableViewCell* ORVTableViewRow::cellInstanceForRowWithTableView(ORVTableView& tableView) {
    if (m_cellInstance) {
        return m_cellInstance;
    }
    if (!m_cellClass) {
        return nullptr;
    }
    const QString identifier = reuseIdentifier();
    const auto style = static_cast<kit::TableViewCell::Style>(m_style);
    kit::TableViewCell* cell = nullptr;
    // A dequeued or newly made shared cell is not stored, so each call may return a different cell
    // and height() never reads it.
    if (m_dequeuable) {
        cell = tableView.dequeueReusableCell(identifier);
        if (!cell) {
            cell = m_cellClass->make(style, identifier, &tableView);
        }
    } else {
        cell = m_cellClass->make(style, identifier, &tableView);
        // Kept, so the next call returns it at the top without updating it again, and height() can
        // use its height.
        m_cellInstance = cell;
    }
    // A new cell belongs to the table until the table shows it (it then places it itself), so
    // a caller that drops it leaks nothing.
    if (cell && !cell->parent()) {
        cell->hide();
        cell->setParent(tableView.contentView());
    }
    // Only ORVTableViewCell subclasses are filled from the row; other cell types come back as the
    // factory made them.
    if (auto* modelCell = qobject_cast<ORVTableViewCell*>(cell)) {
        modelCell->updateCellWithRow(*this);
    }
    return cell;
}

QString ORVTableViewRow::reuseIdentifier() const {
    // With no cell class the identifier is the style number alone, "0" for the default style.
    return QString::number(m_style) + (m_cellClass ? m_cellClass->name : QString());
}

double ORVTableViewRow::height() const {
    if (m_heightReference) {
        return static_cast<double>(*m_heightReference);
    }
    if (m_cellInstance) {
        return m_cellInstance->height();
    }
    if (m_cellClass && m_cellClass->cellHeight) {
        return m_cellClass->cellHeight();
    }
    return 0;
}

void ORVTableViewRow::setHeight(double height) {
    m_heightReference = static_cast<float>(height);
}

// Uses the table's current layout, so the table must already have laid out its sections; a table
// without sections changes nothing. Example: a 600-point table whose last footer ends at 450
// leaves 150, so a 44-point row becomes 194. Each call adds whatever free space is left at that
// moment.
void ORVTableViewRow::sizeToFillScreen(ORVTableView& tableView) {
    const int sections = tableView.numberOfSections();
    if (sections < 1) {
        return;
    }
    const QRect footer = tableView.rectForFooterInSection(sections - 1);
    const double freeSpace = tableView.height() - (footer.y() + footer.height());
    if (freeSpace > 0) {
        setHeight(height() + freeSpace);
    }
}
