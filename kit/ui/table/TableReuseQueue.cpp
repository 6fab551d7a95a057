/*
 * Keeps cell factories and queues of hidden cells, both by reuse identifier. take returns only
 * queued cells and make only new ones from a factory. Queued cells are held through QPointer, so a
 * cell deleted elsewhere is never handed out.
 */
#include "kit/ui/table/TableReuseQueue.h"

#include "kit/ui/layout/LayoutErrors.h"
#include "kit/ui/layout/LayoutLoader.h"
#include "kit/ui/table/TableViewCell.h"

namespace kit {

void TableReuseQueue::registerFactory(const QString& identifier, CellFactory factory) {
    // Registering an identifier again replaces its earlier factory.
    m_factories.insert(identifier, std::move(factory));
}

void TableReuseQueue::registerLayout(const QString& identifier, const QString& layoutName) {
    // The layout is loaded anew for each cell made.
    registerFactory(identifier, [layoutName](const QString&) -> TableViewCell* {
        LoadedLayout layout = LayoutLoader::load(layoutName);
        // A layout with no top widget gives null silently. A widget of another class is reported
        // by its class name and is not taken out of the layout.
        if (!qobject_cast<TableViewCell*>(layout.view())) {
            if (layout.view()) {
                LayoutErrors::report(
                    QStringLiteral("%1: the top widget is a %2, not a table view cell")
                        .arg(layoutName, QString::fromLatin1(layout.view()->metaObject()->className())));
            }
            return nullptr;
        }
        return static_cast<TableViewCell*>(layout.takeView().release());
    });
}

bool TableReuseQueue::isRegistered(const QString& identifier) const {
    return m_factories.contains(identifier);
}

TableViewCell* TableReuseQueue::take(const QString& identifier) {
    auto waiting = m_waiting.find(identifier);
    if (waiting == m_waiting.end()) {
        return nullptr;
    }
    // Pops from the back, so the most recently queued cell is reused first, and dead entries are
    // dropped on the way.
    while (!waiting->empty()) {
        QPointer<TableViewCell> cell = waiting->back();
        waiting->pop_back();
        if (cell) {
            return cell;
        }
    }
    return nullptr;
}

TableViewCell* TableReuseQueue::make(const QString& identifier) const {
    const auto factory = m_factories.find(identifier);
    return factory == m_factories.end() ? nullptr : (*factory)(identifier);
}

void TableReuseQueue::put(TableViewCell* cell) {
    if (!cell) {
        return;
    }
    cell->hide();
    m_waiting[cell->reuseIdentifier()].emplace_back(cell);
}

int TableReuseQueue::waitingCount(const QString& identifier) const {
    const auto waiting = m_waiting.find(identifier);
    if (waiting == m_waiting.end()) {
        return 0;
    }
    // Counts only live cells, since dead entries stay until take pops past them.
    return int(
        std::count_if(waiting->begin(), waiting->end(), [](const auto& cell) { return !cell.isNull(); }));
}

} // namespace kit
