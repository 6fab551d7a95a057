/*
 * Shows a data source's sections of rows inside a scroll view and keeps the widgets that show them
 * in step with that data. Loading reads the row counts and section views and turns the heights
 * into a geometry; tiling then shows the rows that fall in the visible range, with cells from a
 * reuse queue. Updates gather in one batch between beginUpdates and endUpdates, are checked
 * against the new counts, and animate every view from its old place to its new one. While that
 * runs, tiling stops. When it ends, leaving views are recycled or dropped, the table tiles again
 * and the batch's completions run. A generation counter makes sure each batch is finished once.
 */
#include "kit/ui/table/TableView.h"

#include "kit/foundation/Scheduler.h"
#include "kit/ui/animation/AnimatedChange.h"
#include "kit/ui/animation/AnimationOptions.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/WidgetAlpha.h"
#include "kit/ui/scroll/ScrollViewAnimations.h"
#include "kit/ui/table/TableBackdrop.h"
#include "kit/ui/table/TableViewCell.h"
#include "kit/ui/table/TableViewDataSource.h"
#include "kit/ui/table/TableViewDelegate.h"
#include "kit/ui/table/TableViewHeaderFooterView.h"
#include "kit/ui/text/FirstResponder.h"
#include "kit/ui/text/ShowForEditingEvent.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

const QColor kGroupedBackground(239, 239, 244);
constexpr double kPlainTitleHeight = 28;
constexpr double kGroupedTitleHeight = 38;
constexpr double kGroupedFirstSpacing = 35;
constexpr double kGroupedSpacing = 17;
constexpr double kGroupedFooterSpacing = 18;

// The minimum wins when the bounds cross: clampTo(5, 10, 3) gives 10, because the inner min gives
// 3 and the outer max raises it to 10.
double clampTo(double value, double minimum, double maximum) {
    return std::max(minimum, std::min(value, maximum));
}

} // namespace

TableView::TableView(QWidget* parent) : TableView(Style::Plain, parent) {}

// The backdrop is a child of the content view and lies under it, so its hairlines scroll with the
// rows and stay beneath them.
TableView::TableView(Style style, QWidget* parent)
    : ScrollView(parent), m_style(style), m_backdrop(new TableBackdrop(contentView())) {
    setAlwaysBounceVertical(true);
    m_backdrop->lower();
    applyStyle();
}

TableView::~TableView() = default;

// Setting the same style does nothing. A table not loaded yet reloads nothing, because its first
// load will read the heights for the new style.
void TableView::setStyle(Style style) {
    if (m_style == style) {
        return;
    }
    m_style = style;
    applyStyle();
    if (m_loaded) {
        reloadData();
    }
}

// Only the background colour depends on the style here; header kinds and default heights read
// m_style when they are built.
void TableView::applyStyle() {
    setBackgroundColor(m_style == Style::Grouped ? kGroupedBackground : QColor(Qt::white));
}

// Marking the table unloaded makes the next layout or query read everything again. Layout runs at
// once only when the table is visible, since layoutContent does not load a hidden table.
void TableView::setDataSource(const std::weak_ptr<TableViewDataSource>& dataSource) {
    m_dataSource = dataSource;
    m_loaded = false;
    if (isVisible()) {
        layoutContent();
    }
}

// The same delegate also serves as the scroll view's delegate. Heights and section views come from
// it, so a loaded table reloads.
void TableView::setDelegate(const std::weak_ptr<TableViewDelegate>& delegate) {
    m_delegate = delegate;
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate));
    if (m_loaded) {
        reloadData();
    }
}

// ---- look ----

void TableView::setRowHeight(double height) {
    // Row heights are read only when the geometry is built, so a loaded table must reload for the
    // change to show.
    m_rowHeight = height;
    if (m_loaded) {
        reloadData();
    }
}

void TableView::setSectionHeaderHeight(double height) {
    m_sectionHeaderHeight = height;
    if (m_loaded) {
        reloadData();
    }
}

void TableView::setSectionFooterHeight(double height) {
    m_sectionFooterHeight = height;
    if (m_loaded) {
        reloadData();
    }
}

void TableView::setTableHeaderView(QWidget* view) {
    replaceTableEndView(m_tableHeaderView, view);
}

void TableView::setTableFooterView(QWidget* view) {
    replaceTableEndView(m_tableFooterView, view);
}

// The old view is dropped only when a different view takes its place, so setting the same view
// again keeps it. dropView leaves alone a view that its owner has reparented elsewhere. The
// geometry is rebuilt because the header and footer heights are part of the content height.
void TableView::replaceTableEndView(QPointer<QWidget>& slot, QWidget* view) {
    if (slot != view) {
        dropView(slot);
    }
    slot = view;
    if (view) {
        if (!view->testAttribute(Qt::WA_Resized)) {
            // A view never given a size is zero high, as a view made without a frame is on a
            // phone; Qt's default would add a screenful of room to scroll into past the end.
            view->resize(width(), 0);
        }
        // A view handed to the table is reparented into the scrolling content, so it moves with
        // the rows.
        view->setParent(contentView());
        view->show();
    }
    if (m_loaded) {
        m_geometry = buildGeometry();
        setContentSize(QSizeF(width(), m_geometry.contentHeight()));
    }
    layoutContent();
}

// Unlike the table's end views, the background view is a child of the table itself and sits under
// the content view. It therefore stays put while the rows scroll, and layoutContent keeps it the
// size of the table.
void TableView::setBackgroundView(QWidget* view) {
    if (m_backgroundView != view) {
        dropView(m_backgroundView);
    }
    m_backgroundView = view;
    if (view) {
        view->setParent(this);
        view->setGeometry(rect());
        view->stackUnder(contentView());
        view->show();
    }
}

// Every visible cell is configured again and the backdrop is redrawn. The colour and inset setters
// go through here too, so all three settings reach cells that are already shown.
void TableView::setSeparatorStyle(SeparatorStyle style) {
    m_separatorStyle = style;
    for (const auto& [path, cell] : m_visibleCells) {
        if (cell) {
            configureCell(*cell, path);
        }
    }
    updateBackdrop();
}

void TableView::setSeparatorColor(const QColor& color) {
    m_separatorColor = color;
    setSeparatorStyle(m_separatorStyle);
}

void TableView::setSeparatorInset(const QMarginsF& inset) {
    m_separatorInset = inset;
    setSeparatorStyle(m_separatorStyle);
}

// Linear scan over the header and footer of every section; a null view is never a section view.
bool TableView::isSectionView(const QWidget* view) const {
    return view &&
           std::any_of(m_sectionViews.begin(), m_sectionViews.end(), [view](const SectionViews& views) {
               return views.header == view || views.footer == view;
           });
}

// Only views the table parented itself, under the content view or the table, are hidden and
// deleted. Deletion waits for the event loop, so code further up the stack that still holds the
// view is not left with a deleted object.
void TableView::dropView(QWidget* view) {
    if (view && view->parentWidget() &&
        (view->parentWidget() == contentView() || view->parentWidget() == this)) {
        view->hide();
        view->deleteLater();
    }
}

// ---- cells ----

void TableView::registerCell(const QString& identifier, CellFactory factory) {
    m_reuse.registerFactory(identifier, std::move(factory));
}

void TableView::registerCell(const QString& identifier, const QString& layoutName) {
    m_reuse.registerLayout(identifier, layoutName);
}

// A cell waiting in the reuse queue is prepared and returned first. Otherwise a new cell is made,
// tagged with the identifier so recycle can queue it again, and parented hidden until showCell
// places it. This returns null when neither way gives a cell.
TableViewCell* TableView::dequeueReusableCell(const QString& identifier) {
    if (TableViewCell* waiting = m_reuse.take(identifier)) {
        waiting->prepareForReuse();
        return waiting;
    }
    TableViewCell* made = m_reuse.make(identifier);
    if (made) {
        made->setReuseIdentifier(identifier);
        made->hide();
        made->setParent(contentView());
    }
    return made;
}

TableViewCell* TableView::dequeueReusableCell(const QString& identifier, const IndexPath& indexPath) {
    // The check passes while a cell is still waiting, even if nothing is registered, because such
    // a cell can still be handed out.
    if (!m_reuse.isRegistered(identifier) && m_reuse.waitingCount(identifier) == 0) {
        qWarning("kit::TableView: no cell is registered for \"%s\" (row %d of section %d)",
                 qPrintable(identifier), indexPath.row, indexPath.section);
        return nullptr;
    }
    return dequeueReusableCell(identifier);
}

// ---- loading ----

void TableView::ensureLoaded() const {
    // Const queries load on demand. The m_loading guard stops a data source that asks for counts
    // during load from starting a second load inside the first.
    if (!m_loaded && !m_loading) {
        const_cast<TableView*>(this)->load();
    }
}

// Negative counts become 0, and a missing data source gives no sections at all.
std::vector<int> TableView::readCounts() const {
    std::vector<int> counts;
    const auto source = dataSource();
    if (!source) {
        return counts;
    }
    auto& self = const_cast<TableView&>(*this);
    const int sections = std::max(0, source->numberOfSectionsInTableView(self));
    counts.reserve(sections);
    for (int section = 0; section < sections; ++section) {
        counts.push_back(std::max(0, source->tableViewNumberOfRowsInSection(self, section)));
    }
    return counts;
}

// A running update is finished first, so its moving views are recycled or placed before the
// visible cells are cleared.
void TableView::load() {
    m_loading = true;
    finishUpdateNow();
    for (auto& [path, cell] : m_visibleCells) {
        recycle(cell);
    }
    m_visibleCells.clear();
    m_rowsOutOfView.clear();
    // The old section views are kept until the new ones exist. A delegate that hands back the same
    // view then keeps it instead of losing it to dropView.
    const std::vector<SectionViews> previous = std::exchange(m_sectionViews, {});
    // Row numbers may mean other rows after a reload, so the selection is cleared rather than
    // carried over.
    m_selected.clear();
    m_counts = readCounts();
    for (int section = 0; section < int(m_counts.size()); ++section) {
        m_sectionViews.push_back(makeSectionViews(section));
    }
    // Views the delegate did not hand out again go.
    for (const SectionViews& views : previous) {
        for (QWidget* view : {views.header.data(), views.footer.data()}) {
            if (!isSectionView(view)) {
                dropView(view);
            }
        }
    }
    // Section views must exist before this call, because automatic header and footer heights
    // depend on whether a section has a view.
    m_geometry = buildGeometry();
    // m_loaded is set before the content size changes, so the layout that the size change starts
    // does not load again.
    m_loaded = true;
    m_loading = false;
    setContentSize(QSizeF(width(), m_geometry.contentHeight()));
}

void TableView::reloadData() {
    load();
    layoutContent();
}

// The delegate's view comes first. Only when there is none does a non-empty title from the data
// source make a built-in view, whose kind follows the style. Both views are parented hidden, and
// placeSectionViews decides when they show.
TableView::SectionViews TableView::makeSectionViews(int section) {
    SectionViews views;
    const auto source = dataSource();
    const auto watcher = delegate();
    const bool grouped = m_style == Style::Grouped;
    views.header = watcher ? watcher->tableViewViewForHeaderInSection(*this, section) : nullptr;
    if (!views.header && source) {
        const QString title = source->tableViewTitleForHeaderInSection(*this, section);
        if (!title.isEmpty()) {
            views.header =
                new TableViewHeaderFooterView(grouped ? TableViewHeaderFooterView::Kind::GroupedHeader
                                                      : TableViewHeaderFooterView::Kind::PlainHeader,
                                              title);
        }
    }
    views.footer = watcher ? watcher->tableViewViewForFooterInSection(*this, section) : nullptr;
    if (!views.footer && source) {
        const QString title = source->tableViewTitleForFooterInSection(*this, section);
        if (!title.isEmpty()) {
            views.footer =
                new TableViewHeaderFooterView(grouped ? TableViewHeaderFooterView::Kind::GroupedFooter
                                                      : TableViewHeaderFooterView::Kind::PlainFooter,
                                              title);
        }
    }
    for (QWidget* view : {views.header.data(), views.footer.data()}) {
        if (view) {
            view->setParent(contentView());
            view->hide();
        }
    }
    return views;
}

// The delegate's answer, when there is a delegate, overrides m_rowHeight. An automatic height is
// measured by asking the data source for the row's cell and its height at the table's width. A
// missing cell gives kDefaultRowHeight. A measured cell that is hidden and has a reuse identifier
// goes back to the queue, so measuring does not use up cells.
double TableView::rowHeightFor(const IndexPath& path) {
    const auto watcher = delegate();
    double height = watcher ? watcher->tableViewHeightForRowAtIndexPath(*this, path) : m_rowHeight;
    if (height != kAutomaticDimension) {
        return height;
    }
    // The cell's own height for the table's width.
    const auto source = dataSource();
    TableViewCell* cell = source ? source->tableViewCellForRowAtIndexPath(*this, path) : nullptr;
    if (!cell) {
        return kDefaultRowHeight;
    }
    height = cell->heightForWidth(width());
    if (!cell->parentWidget()) {
        cell->setParent(contentView());
        cell->hide();
    }
    // A visible cell may be one on screen that the data source handed out again, so it is not
    // queued.
    if (!cell->isVisible() && !cell->reuseIdentifier().isEmpty()) {
        m_reuse.put(cell);
    }
    return height;
}

// The delegate's height wins, then the table-wide setting, then the style's default. In a grouped
// table, section 0 without a header gets kGroupedFirstSpacing and every later section gets
// kGroupedSpacing. A plain section without a header gets 0.
double TableView::headerHeightFor(int section) {
    const auto watcher = delegate();
    const double asked =
        watcher ? watcher->tableViewHeightForHeaderInSection(*this, section) : kAutomaticDimension;
    if (asked != kAutomaticDimension) {
        return asked;
    }
    if (m_sectionHeaderHeight != kAutomaticDimension) {
        return m_sectionHeaderHeight;
    }
    // The bounds check covers sections that have counts but no section views yet.
    const bool hasHeader = section < int(m_sectionViews.size()) && m_sectionViews[section].header;
    if (m_style == Style::Plain) {
        return hasHeader ? kPlainTitleHeight : 0;
    }
    return hasHeader ? kGroupedTitleHeight : (section == 0 ? kGroupedFirstSpacing : kGroupedSpacing);
}

// The same order as for headers; grouped footers without a view all get kGroupedFooterSpacing,
// with no special first section.
double TableView::footerHeightFor(int section) {
    const auto watcher = delegate();
    const double asked =
        watcher ? watcher->tableViewHeightForFooterInSection(*this, section) : kAutomaticDimension;
    if (asked != kAutomaticDimension) {
        return asked;
    }
    if (m_sectionFooterHeight != kAutomaticDimension) {
        return m_sectionFooterHeight;
    }
    const bool hasFooter = section < int(m_sectionViews.size()) && m_sectionViews[section].footer;
    if (m_style == Style::Plain) {
        return hasFooter ? kPlainTitleHeight : 0;
    }
    return hasFooter ? kGroupedTitleHeight : kGroupedFooterSpacing;
}

// Every row height is asked for on each build, so automatic heights measure cells each time. The
// table's end views add their current heights.
TableGeometry TableView::buildGeometry() {
    std::vector<TableGeometry::Section> sections;
    sections.reserve(m_counts.size());
    for (int section = 0; section < int(m_counts.size()); ++section) {
        TableGeometry::Section placed;
        placed.headerHeight = headerHeightFor(section);
        placed.footerHeight = footerHeightFor(section);
        placed.rowHeights.reserve(m_counts[section]);
        for (int row = 0; row < m_counts[section]; ++row) {
            placed.rowHeights.push_back(rowHeightFor({row, section}));
        }
        sections.push_back(std::move(placed));
    }
    const double headerHeight = m_tableHeaderView ? m_tableHeaderView->height() : 0;
    const double footerHeight = m_tableFooterView ? m_tableFooterView->height() : 0;
    return TableGeometry(headerHeight, std::move(sections), footerHeight);
}

// ---- laying out ----

void TableView::showEvent(QShowEvent* event) {
    // Loading was skipped while hidden, so showing the table is what first loads and tiles it.
    ScrollView::showEvent(event);
    layoutContent();
}

// The background view is resized even before anything is loaded. Nothing else runs during load,
// which avoids re-entry from the data source.
void TableView::layoutContent() {
    if (m_backgroundView) {
        m_backgroundView->setGeometry(rect());
    }
    if (!m_backdrop || m_loading) {
        return;
    }
    if (!m_loaded) {
        if (!isVisible()) {
            return;
        }
        load();
    }
    // A width change first resizes the content. The returned call relies on setContentSize laying
    // out again at the new width.
    if (std::abs(contentSize().width() - width()) > 0.5) {
        setContentSize(QSizeF(width(), m_geometry.contentHeight()));
        return; // setContentSize lays out again
    }
    // During an update only the backdrop follows scrolling; tiling would recycle or move the cells
    // being animated.
    if (m_update.running) {
        updateBackdrop();
        return;
    }
    tile();
}

// The visible range runs from the content offset down one table height. Cells leaving it are
// recycled. Rows in it are either moved to their place or made through showCell. Section views and
// hairlines are placed after the cells, so they match the same range.
void TableView::tile() {
    placeTableHeaderAndFooter();
    const double top = contentOffset().y();
    const double bottom = top + height();
    const std::vector<IndexPath> needed = m_geometry.rowsBetween(top, bottom);
    const std::set<IndexPath> wanted(needed.begin(), needed.end());
    for (auto it = m_visibleCells.begin(); it != m_visibleCells.end();) {
        if (it->second && !wanted.count(it->first) && holdsFirstResponder(*it->second)) {
            // The row that edits stays out of view as it is, so its editing goes on.
            it->second->setGeometry(m_geometry.rectForRow(it->first, width()));
            ++it;
        } else if (!it->second || !wanted.count(it->first)) {
            // A fixed cell, one with no reuse identifier, remembers its row so showRowForEditing
            // can bring it back when a field inside it asks to be shown.
            if (it->second && it->second->reuseIdentifier().isEmpty()) {
                m_rowsOutOfView[it->second] = it->first;
            }
            recycle(it->second);
            it = m_visibleCells.erase(it);
        } else {
            ++it;
        }
    }
    for (const IndexPath& path : needed) {
        const auto existing = m_visibleCells.find(path);
        // A row already shown only gets its rect again; it is not asked from the data source
        // again.
        if (existing != m_visibleCells.end() && existing->second) {
            existing->second->setGeometry(m_geometry.rectForRow(path, width()));
            continue;
        }
        showCell(path);
    }
    placeSectionViews();
    updateBackdrop();
}

// The data source decides which cell shows the row. A null cell is warned about and the row stays
// empty.
TableViewCell* TableView::showCell(const IndexPath& path) {
    const auto source = dataSource();
    TableViewCell* cell = source ? source->tableViewCellForRowAtIndexPath(*this, path) : nullptr;
    if (!cell) {
        qWarning("kit::TableView: the data source gave no cell for row %d of section %d", path.row,
                 path.section);
        return nullptr;
    }
    if (cell->parentWidget() != contentView()) {
        cell->setParent(contentView());
    }
    cell->setTableView(this);
    // The cell is on screen again, so any record of it being out of view goes.
    m_rowsOutOfView.erase(cell);
    cell->setGeometry(m_geometry.rectForRow(path, width()));
    configureCell(*cell, path);
    // Selection lives in m_selected, not in the cells, so a reused cell takes the state of its new
    // row.
    cell->setSelected(m_selected.count(path) > 0);
    m_visibleCells[path] = cell;
    if (const auto watcher = delegate()) {
        watcher->tableViewWillDisplayCell(*this, *cell, path);
    }
    // Filled for this row now: a reused cell keeps the size it had for its last row, so no
    // resize would lay it out again for what it shows.
    cell->layoutSubviews();
    // The alpha is reset because a recycled cell may have been faded out by an update.
    WidgetAlpha::setAlpha(cell, 1);
    cell->show();
    // Raised so it lies above cells that leave and were lowered beneath it.
    cell->raise();
    return cell;
}

void TableView::configureCell(TableViewCell& cell, const IndexPath& path) {
    // In a section of 3 rows, only row 2 is last. Grouped tables hide that row's own separator
    // because the backdrop draws the line under the section.
    const bool lastInSection = path.row == m_geometry.numberOfRows(path.section) - 1;
    const bool visible =
        m_separatorStyle != SeparatorStyle::None && !(m_style == Style::Grouped && lastInSection);
    cell.setSeparatorLook(visible, m_separatorColor, m_separatorInset);
}

bool TableView::event(QEvent* event) {
    // This event is always consumed here and never passed to the scroll view. It is accepted only
    // when a row was brought back.
    if (event->type() == ShowForEditingEvent::eventType()) {
        if (showRowForEditing(static_cast<ShowForEditingEvent*>(event)->input())) {
            event->accept();
        }
        return true;
    }
    return ScrollView::event(event);
}

bool TableView::showRowForEditing(QWidget& input) {
    // The cell the field lies in, as the data source handed it out (a form's fixed cell).
    TableViewCell* cell = nullptr;
    // The loop keeps overwriting cell, so the outermost TableViewCell below the content view wins
    // when cells are nested.
    for (QWidget* around = &input; around && around != contentView(); around = around->parentWidget()) {
        if (auto* found = qobject_cast<TableViewCell*>(around)) {
            cell = found;
        }
    }
    const auto row = m_rowsOutOfView.find(cell);
    // Only fixed cells that tile put out of view can come back, and never while an update moves
    // rows or the table is hidden.
    if (!cell || row == m_rowsOutOfView.end() || !isVisible() || m_update.running) {
        return false;
    }
    const IndexPath path = row->second;
    // The entry is removed before the checks below, so a stale row is forgotten even when it is
    // refused.
    m_rowsOutOfView.erase(row);
    // The remembered row may no longer exist after a reload or update, or another cell may show it
    // now.
    if (path.section >= numberOfSections() || path.row >= numberOfRowsInSection(path.section) ||
        m_visibleCells.count(path)) {
        return false;
    }
    // Shown in its place out of view, it stays there while it holds the first responder.
    return showCell(path) == cell;
}

// True when the focused widget is the view itself or lies inside it.
bool TableView::holdsFirstResponder(const QWidget& view) {
    const QWidget* responder = FirstResponder::shared().currentWidget();
    return responder && (responder == &view || view.isAncestorOf(responder));
}

// Animations are cancelled and the alpha restored, so a cell comes back from the queue whole. A
// fixed cell is only hidden and stays parented for the data source to hand out again.
void TableView::recycle(TableViewCell* cell) {
    if (!cell) {
        return;
    }
    Animator::shared().cancelAll(cell);
    WidgetAlpha::setAlpha(cell, 1);
    if (!cell->reuseIdentifier().isEmpty()) {
        m_reuse.put(cell);
    } else {
        cell->hide();
    }
}

// The header keeps the height it was given and starts at the top. The footer starts where the
// geometry ends the last section.
void TableView::placeTableHeaderAndFooter() {
    if (m_tableHeaderView) {
        m_tableHeaderView->setGeometry(0, 0, width(), m_tableHeaderView->height());
    }
    if (m_tableFooterView) {
        const QRect footer = m_geometry.rectForTableFooter(width());
        m_tableFooterView->setGeometry(0, footer.y(), width(), m_tableFooterView->height());
    }
}

void TableView::placeSectionViews() {
    const QRectF visible(contentOffset(), QSizeF(size()));
    // The top inset is added, so sticky headers rest below any inset.
    const double stickyTop = contentOffset().y() + contentInset().top();
    for (int section = 0; section < int(m_sectionViews.size()); ++section) {
        SectionViews& views = m_sectionViews[section];
        if (QWidget* header = views.header) {
            QRect rect = m_geometry.rectForHeader(section, width());
            if (m_style == Style::Plain && rect.height() > 0) {
                // A plain table's header stays at the top while its section's rows pass beneath.
                const QRect footer = m_geometry.rectForFooter(section, width());
                // Header at y 100 and 28 high, footer at y 400. A stickyTop of 250 gives min(250,
                // 372) = 250. A stickyTop of 390 gives 372, so the next footer pushes the header
                // up. A stickyTop of 50 gives 100.
                const double y =
                    std::min<double>(std::max<double>(rect.y(), stickyTop), footer.y() - rect.height());
                // The outer max keeps a header from ever rising above its own place, even when the
                // footer lies closer than the header's height.
                rect.moveTop(int(std::lround(std::max<double>(rect.y(), y))));
            }
            const bool shown =
                rect.height() > 0 && (QRectF(rect).intersects(visible) || holdsFirstResponder(*header));
            header->setGeometry(rect);
            header->setVisible(shown);
            if (shown) {
                // Headers are raised so rows scrolling beneath a sticky header pass under it;
                // footers are not.
                header->raise();
            }
        }
        if (QWidget* footer = views.footer) {
            const QRect rect = m_geometry.rectForFooter(section, width());
            const bool shown =
                rect.height() > 0 && (QRectF(rect).intersects(visible) || holdsFirstResponder(*footer));
            footer->setGeometry(rect);
            footer->setVisible(shown);
        }
    }
}

void TableView::updateBackdrop() {
    // The backdrop is sized to the whole content and kept lowest each time, since cells and
    // section views are raised over it.
    m_backdrop->setGeometry(contentView()->rect());
    m_backdrop->lower();
    std::vector<QRectF> lines;
    if (m_separatorStyle == SeparatorStyle::SingleLine) {
        const double hairline = 0.5;
        if (m_style == Style::Grouped) {
            for (int section = 0; section < m_geometry.numberOfSections(); ++section) {
                const int rows = m_geometry.numberOfRows(section);
                if (rows == 0) {
                    continue;
                }
                // A grouped section gets a hairline just above its first row and one just below
                // its last. QRect::bottom is one pixel short of the edge, hence the +1.
                const QRect first = m_geometry.rectForRow({0, section}, width());
                const QRect last = m_geometry.rectForRow({rows - 1, section}, width());
                lines.emplace_back(0, first.top() - hairline, width(), hairline);
                lines.emplace_back(0, last.bottom() + 1, width(), hairline);
            }
        } else if (!m_tableFooterView) {
            // The step falls back to kDefaultRowHeight when m_rowHeight is not positive.
            const double step = m_rowHeight > 0 ? m_rowHeight : kDefaultRowHeight;
            const double end = contentOffset().y() + height();
            // With a content height of 300, a step of 44, offset 0 and a view 500 high, lines fall
            // at 344, 388, 432, 476 and 520. The next, 564, passes 544 and ends the loop.
            for (double y = m_geometry.contentHeight() + step; y <= end + step; y += step) {
                lines.emplace_back(m_separatorInset.left(), y - hairline,
                                   width() - m_separatorInset.left() - m_separatorInset.right(), hairline);
            }
        }
    }
    m_backdrop->setHairlines(std::move(lines), m_separatorColor);
}

// ---- updates ----

void TableView::beginUpdates() {
    // Nesting is counted, so only the outermost endUpdates applies the batch.
    ++m_updateDepth;
}

void TableView::endUpdates() {
    // An endUpdates without a matching begin is ignored.
    if (m_updateDepth == 0) {
        return;
    }
    if (--m_updateDepth > 0) {
        return;
    }
    // The batch and completions are emptied before being applied, so updates made from inside
    // callbacks start a new batch.
    applyBatch(std::exchange(m_batch, {}), std::exchange(m_batchCompletions, {}));
}

void TableView::performBatchUpdates(const std::function<void()>& updates, Completion completion) {
    beginUpdates();
    if (updates) {
        updates();
    }
    // The completion joins the batch before endUpdates. Inside an outer begin, it therefore waits
    // for the outer batch.
    if (completion) {
        m_batchCompletions.push_back(std::move(completion));
    }
    endUpdates();
}

// Each single change opens and closes its own level: alone it applies at once, inside an open
// batch it only joins it.
void TableView::insertRows(const std::vector<IndexPath>& indexPaths, RowAnimation animation) {
    beginUpdates();
    m_batch.insertRows(indexPaths, animation);
    endUpdates();
}

void TableView::deleteRows(const std::vector<IndexPath>& indexPaths, RowAnimation animation) {
    beginUpdates();
    m_batch.deleteRows(indexPaths, animation);
    endUpdates();
}

void TableView::reloadRows(const std::vector<IndexPath>& indexPaths, RowAnimation animation) {
    beginUpdates();
    m_batch.reloadRows(indexPaths, animation);
    endUpdates();
}

void TableView::insertSections(const std::vector<int>& sections, RowAnimation animation) {
    beginUpdates();
    m_batch.insertSections(sections, animation);
    endUpdates();
}

void TableView::deleteSections(const std::vector<int>& sections, RowAnimation animation) {
    beginUpdates();
    m_batch.deleteSections(sections, animation);
    endUpdates();
}

void TableView::reloadSections(const std::vector<int>& sections, RowAnimation animation) {
    beginUpdates();
    m_batch.reloadSections(sections, animation);
    endUpdates();
}

// Completions run on a later scheduler turn with zero delay, never inside the call that made the
// update. Each gets the same finished flag.
void TableView::runLater(std::vector<Completion> completions, bool finished) {
    if (completions.empty()) {
        return;
    }
    Scheduler::shared().after(0, this, [completions = std::move(completions), finished] {
        for (const Completion& completion : completions) {
            completion(finished);
        }
    });
}

TableView::Move TableView::leaving(QWidget* view, const QRect& from, RowAnimation animation) const {
    // Starts as staying in place and fading to alpha 0, marked as leaving.
    Move move{view, from, 0, true};
    switch (animation) {
    case RowAnimation::Top:
        // From (0, 100, 320, 44), Top ends at (0, 56, 320, 44), one height up.
        move.to.translate(0, -from.height());
        break;
    case RowAnimation::Bottom:
        move.to.translate(0, from.height());
        break;
    case RowAnimation::Left:
        move.to.translate(-from.width(), 0);
        // Sideways slides keep the view opaque; the other kinds fade as they move.
        move.alpha = 1;
        break;
    case RowAnimation::Right:
        move.to.translate(from.width(), 0);
        move.alpha = 1;
        break;
    case RowAnimation::Middle:
        // Middle collapses to zero height at the row's centre line.
        move.to = QRect(from.x(), from.center().y(), from.width(), 0);
        break;
    case RowAnimation::None:
    case RowAnimation::Fade:
    case RowAnimation::Automatic:
        break;
    }
    return move;
}

QRect TableView::entering(const QRect& to, RowAnimation animation, double* alpha) const {
    *alpha =
        animation == RowAnimation::Left || animation == RowAnimation::Right || animation == RowAnimation::None
            ? 1
            : 0;
    switch (animation) {
    case RowAnimation::Top:
        return to.translated(0, -to.height());
    case RowAnimation::Bottom:
        // To (0, 100, 320, 44) with Bottom starts at (0, 144, 320, 44), one height below.
        return to.translated(0, to.height());
    case RowAnimation::Left:
        return to.translated(-to.width(), 0);
    case RowAnimation::Right:
        return to.translated(to.width(), 0);
    case RowAnimation::Middle:
        return QRect(to.x(), to.center().y(), to.width(), 0);
    case RowAnimation::None:
    case RowAnimation::Fade:
    case RowAnimation::Automatic:
        break;
    }
    return to;
}

void TableView::applyBatch(TableUpdateBatch batch, std::vector<Completion> completions) {
    // Completions still run later with true, so callers get the same answer as for an animated
    // batch.
    if (!m_loaded) {
        // Nothing was shown yet: the first layout reads the data source as it is now.
        runLater(std::move(completions), true);
        return;
    }
    // A running animation is finished first, so the plan starts from settled geometry and views.
    finishUpdateNow();
    // The plan checks that the old counts, changed by the batch, give these new counts.
    const std::vector<int> after = readCounts();
    QString error;
    const std::optional<TableUpdateBatch::Plan> plan = batch.plan(m_counts, after, &error);
    if (!plan) {
        qWarning("kit::TableView: the updates do not match the data source (%s); reloading instead",
                 qPrintable(error));
        // On a mismatch everything is reloaded without animation; completions still report true.
        reloadData();
        runLater(std::move(completions), true);
        return;
    }

    m_update.running = true; // the table does not tile while its cells move
    // Copied, because old rects are still needed after m_geometry is replaced.
    const TableGeometry before = m_geometry;
    const int tableWidth = width();
    std::vector<Move> moves;
    std::vector<std::pair<Move, QRect>> starts; // each move with where it starts

    // Section headers and footers: those of sections that stay move, the others come and go.
    std::vector<SectionViews> views(after.size());
    for (int old = 0; old < int(m_sectionViews.size()); ++old) {
        // An old section beyond the map counts as gone.
        const int now = old < int(plan->sectionMap.size()) ? plan->sectionMap[old] : -1;
        if (now >= 0) {
            views[now] = m_sectionViews[old];
            continue;
        }
        const auto removed = plan->removedSections.find(old);
        // A section gone without an entry in removedSections fades.
        const RowAnimation animation =
            removed == plan->removedSections.end() ? RowAnimation::Fade : removed->second;
        if (QWidget* header = m_sectionViews[old].header) {
            const QRect from = before.rectForHeader(old, tableWidth);
            starts.emplace_back(leaving(header, from, animation), from);
        }
        if (QWidget* footer = m_sectionViews[old].footer) {
            const QRect from = before.rectForFooter(old, tableWidth);
            starts.emplace_back(leaving(footer, from, animation), from);
        }
    }
    std::map<int, RowAnimation> freshSections;
    for (int section = 0; section < int(after.size()); ++section) {
        // Views are made only for sections the plan adds, or that lie past the old count, when
        // they have none.
        if (!views[section].header && !views[section].footer &&
            (plan->addedSections.count(section) || section >= int(m_sectionViews.size()))) {
            views[section] = makeSectionViews(section);
            const auto added = plan->addedSections.find(section);
            freshSections[section] = added == plan->addedSections.end() ? RowAnimation::Fade : added->second;
        }
    }
    // Section views and counts are set before the geometry is built, because automatic header
    // heights read the section views.
    m_sectionViews = std::move(views);
    m_counts = after;
    m_geometry = buildGeometry();
    setContentSize(QSizeF(tableWidth, m_geometry.contentHeight()));

    // The selection follows its rows.
    std::set<IndexPath> selected;
    for (const IndexPath& path : m_selected) {
        // Rows that go drop out of the selection; the others keep their selection at their new
        // place.
        if (const auto moved = plan->newPath(path)) {
            selected.insert(*moved);
        }
    }
    m_selected = std::move(selected);

    // Where the content will rest: inside the new range.
    const QPointF offset = contentOffset();
    // The largest offset still inside the new content. A user's drag keeps its offset so the
    // content does not jump under the finger.
    const double maximumY =
        std::max(-contentInset().top(), m_geometry.contentHeight() + contentInset().bottom() - height());
    const QPointF target(offset.x(),
                         isDragging() ? offset.y() : clampTo(offset.y(), -contentInset().top(), maximumY));

    // Inverse of rowMap, used to find where a row that now comes into view stood before.
    std::map<IndexPath, IndexPath> oldOf;
    for (const auto& [old, now] : plan->rowMap) {
        oldOf[now] = old;
    }
    std::map<IndexPath, QPointer<TableViewCell>> shown = std::move(m_visibleCells);
    m_visibleCells.clear();
    // A staying cell is rekeyed and configured again, because being last in its section may have
    // changed. It then moves from its old rect to its new one.
    for (const auto& [old, cell] : shown) {
        if (!cell) {
            continue;
        }
        const QRect from = before.rectForRow(old, tableWidth);
        if (const auto now = plan->newPath(old)) {
            m_visibleCells[*now] = cell;
            configureCell(*cell, *now);
            starts.emplace_back(Move{cell.data(), m_geometry.rectForRow(*now, tableWidth), 1, false}, from);
            continue;
        }
        const auto removed = plan->removedRows.find(old);
        const RowAnimation animation =
            removed == plan->removedRows.end() ? RowAnimation::Fade : removed->second;
        Move move = leaving(cell, from, animation);
        // None removes at once. Other kinds lower the cell beneath staying rows and animate it
        // out.
        if (animation == RowAnimation::None) {
            recycle(cell);
            continue;
        }
        cell->lower();
        starts.emplace_back(move, from);
    }
    // Rows shown at the target offset but not yet present are made now.
    for (const IndexPath& path : m_geometry.rowsBetween(target.y(), target.y() + height())) {
        if (m_visibleCells.count(path)) {
            continue;
        }
        TableViewCell* cell = showCell(path);
        if (!cell) {
            continue;
        }
        const QRect to = m_geometry.rectForRow(path, tableWidth);
        const auto added = plan->addedRows.find(path);
        // Added rows come in from their animation's side.
        if (added != plan->addedRows.end()) {
            double alpha = 1;
            const QRect from = entering(to, added->second, &alpha);
            WidgetAlpha::setAlpha(cell, alpha);
            cell->lower();
            starts.emplace_back(Move{cell, to, 1, false}, from);
        } else {
            const auto old = oldOf.find(path);
            // A staying row that was off screen slides in from its old rect, so it moves with the
            // rest; a row with no old place starts where it ends.
            const QRect from = old == oldOf.end() ? to : before.rectForRow(old->second, tableWidth);
            starts.emplace_back(Move{cell, to, 1, false}, from);
        }
    }
    for (int section = 0; section < int(m_sectionViews.size()); ++section) {
        const auto fresh = freshSections.find(section);
        for (const bool header : {true, false}) {
            QWidget* view = header ? m_sectionViews[section].header : m_sectionViews[section].footer;
            if (!view) {
                continue;
            }
            const QRect to = header ? m_geometry.rectForHeader(section, tableWidth)
                                    : m_geometry.rectForFooter(section, tableWidth);
            // Fresh section views enter like added rows. The others move from where they stand now
            // to their new place.
            if (fresh != freshSections.end()) {
                double alpha = 1;
                const QRect from = entering(to, fresh->second, &alpha);
                WidgetAlpha::setAlpha(view, alpha);
                view->show();
                starts.emplace_back(Move{view, to, 1, false}, from);
            } else {
                starts.emplace_back(Move{view, to, 1, false}, view->geometry());
            }
        }
    }
    // Lowered after new cells were raised, so hairlines stay under every moving view.
    m_backdrop->lower();

    // Everything starts where it stood (or comes in from its side) and moves together.
    std::vector<AnimatedChange> changes;
    for (auto& [move, from] : starts) {
        if (!move.view) {
            continue;
        }
        // Each view jumps to its start first. Only a frame or alpha that differs is animated.
        move.view->setGeometry(from);
        move.view->show();
        if (from != move.to) {
            changes.push_back(AnimatedChange::frame(move.view, move.to));
        }
        if (WidgetAlpha::alpha(move.view) != move.alpha) {
            changes.push_back(AnimatedChange::alpha(move.view, move.alpha));
        }
        moves.push_back(move);
    }
    if (target != offset) {
        // The offset is animated with the views, so rows and scrolling end together.
        changes.push_back(ScrollViewAnimations::contentOffset(this, target));
    }
    m_update.moves = std::move(moves);
    m_update.completions = std::move(completions);
    // Each batch gets a new generation. A completion from an older animation finds a different
    // number and does nothing.
    const quint64 generation = ++m_update.generation;
    updateBackdrop();

    AnimationOptions options;
    options.duration = kUpdateDuration;
    options.curve = AnimationCurve::EaseInOut;
    QPointer<TableView> self(this);
    Animator::shared().animate(options, std::move(changes), [self, generation](bool finished) {
        // The QPointer check stops a completion arriving after the table is destroyed from
        // touching it.
        if (self && self->m_update.running && self->m_update.generation == generation) {
            self->finishUpdate(finished);
        }
    });
}

void TableView::finishUpdate(bool finished) {
    // Everything is reset except the generation, which must keep rising for the stale-completion
    // check to hold.
    RunningUpdate update = std::exchange(m_update, RunningUpdate{});
    m_update.generation = update.generation;
    for (const Move& move : update.moves) {
        if (!move.view) {
            continue;
        }
        if (!move.leaves) {
            // Staying and entering views end opaque, whatever the animation reached.
            WidgetAlpha::setAlpha(move.view, 1);
            continue;
        }
        if (auto* cell = qobject_cast<TableViewCell*>(move.view.data())) {
            recycle(cell);
        } else if (!isSectionView(move.view)) {
            dropView(move.view);
        }
    }
    // Tiling fills the real visible range and recycles rows that moved out of it.
    tile();
    // Completions run at once here, with the animator's finished flag or false when cut short.
    for (const Completion& completion : update.completions) {
        completion(finished);
    }
}

void TableView::finishUpdateNow() {
    if (!m_update.running) {
        return;
    }
    // The generation goes up before cancelling, so any completion the cancelled animation still
    // delivers is ignored and the update is finished once, here.
    ++m_update.generation;
    Animator::shared().cancelAll(this);
    for (const Move& move : m_update.moves) {
        if (move.view) {
            Animator::shared().cancelAll(move.view);
            // Each view snaps to where its move would have ended.
            move.view->setGeometry(move.to);
        }
    }
    finishUpdate(false);
}

// ---- finding ----

int TableView::numberOfSections() const {
    // Counting loads on demand, so this works before the first layout.
    ensureLoaded();
    return int(m_counts.size());
}

int TableView::numberOfRowsInSection(int section) const {
    ensureLoaded();
    // Sections out of range have no rows.
    return section >= 0 && section < int(m_counts.size()) ? m_counts[section] : 0;
}

TableViewCell* TableView::cellForRow(const IndexPath& indexPath) const {
    // Only rows on screen or kept for editing have cells; this never loads or makes one.
    const auto found = m_visibleCells.find(indexPath);
    return found == m_visibleCells.end() ? nullptr : found->second.data();
}

std::vector<TableViewCell*> TableView::visibleCells() const {
    std::vector<TableViewCell*> cells;
    for (const auto& [path, cell] : m_visibleCells) {
        // Cells destroyed elsewhere leave null pointers, which are skipped.
        if (cell) {
            cells.push_back(cell);
        }
    }
    return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    std::vector<IndexPath> paths;
    for (const auto& [path, cell] : m_visibleCells) {
        if (cell) {
            paths.push_back(path);
        }
    }
    return paths;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const {
    // Linear search over the visible cells; a cell not shown gives nothing.
    for (const auto& [path, shown] : m_visibleCells) {
        if (shown == cell) {
            return path;
        }
    }
    return std::nullopt;
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(const QPointF& point) const {
    ensureLoaded();
    // The point is in content coordinates; any x outside the table's width hits no row.
    if (point.x() < 0 || point.x() >= width()) {
        return std::nullopt;
    }
    return m_geometry.indexPathAt(point.y());
}

QRect TableView::rectForRow(const IndexPath& indexPath) const {
    ensureLoaded();
    return m_geometry.rectForRow(indexPath, width());
}

QRect TableView::rectForHeaderInSection(int section) const {
    ensureLoaded();
    return m_geometry.rectForHeader(section, width());
}

QRect TableView::rectForFooterInSection(int section) const {
    ensureLoaded();
    return m_geometry.rectForFooter(section, width());
}

QRect TableView::rectForSection(int section) const {
    ensureLoaded();
    return m_geometry.rectForSection(section, width());
}

QWidget* TableView::headerViewForSection(int section) const {
    ensureLoaded();
    return section >= 0 && section < int(m_sectionViews.size()) ? m_sectionViews[section].header.data()
                                                                : nullptr;
}

QWidget* TableView::footerViewForSection(int section) const {
    ensureLoaded();
    return section >= 0 && section < int(m_sectionViews.size()) ? m_sectionViews[section].footer.data()
                                                                : nullptr;
}

// ---- selection ----

void TableView::setAllowsSelection(bool allows) {
    m_allowsSelection = allows;
    // Turning selection off clears it without animation or delegate calls.
    if (!allows) {
        for (const IndexPath& path : indexPathsForSelectedRows()) {
            setRowSelected(path, false, false);
        }
    }
}

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
    // The first row in the set's order, not the row selected last.
    return m_selected.empty() ? std::nullopt : std::optional<IndexPath>(*m_selected.begin());
}

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const {
    return {m_selected.begin(), m_selected.end()};
}

// Offscreen rows change only in the set; showCell applies it when they appear.
void TableView::setRowSelected(const IndexPath& path, bool selected, bool animated) {
    if (selected) {
        m_selected.insert(path);
    } else {
        m_selected.erase(path);
    }
    if (TableViewCell* cell = cellForRow(path)) {
        cell->setSelected(selected, animated);
    }
}

void TableView::selectRow(const IndexPath& indexPath, bool animated, ScrollPosition position) {
    ensureLoaded();
    // Paths outside the current geometry are ignored.
    if (!m_geometry.contains(indexPath)) {
        return;
    }
    // Selecting from code sends no delegate calls, unlike a tap.
    if (!m_allowsMultipleSelection) {
        for (const IndexPath& path : indexPathsForSelectedRows()) {
            if (path != indexPath) {
                setRowSelected(path, false, false);
            }
        }
    }
    setRowSelected(indexPath, true, animated);
    if (position != ScrollPosition::None) {
        scrollToRow(indexPath, position, animated);
    }
}

void TableView::deselectRow(const IndexPath& indexPath, bool animated) {
    setRowSelected(indexPath, false, animated);
}

void TableView::cellTapped(TableViewCell& cell) {
    const std::optional<IndexPath> tapped = indexPathForCell(&cell);
    // Taps on untracked cells, with selection off, or during an update do nothing.
    if (!tapped || !m_allowsSelection || m_update.running) {
        return;
    }
    QPointer<TableView> self(this);
    const auto watcher = delegate();
    // The delegate may redirect the tap to another row, or return nothing to refuse it.
    std::optional<IndexPath> path =
        watcher ? watcher->tableViewWillSelectRowAtIndexPath(*this, *tapped) : tapped;
    // The delegate may destroy the table or return a row that does not exist.
    if (!self || !path || !m_geometry.contains(*path)) {
        return;
    }
    // With multiple selection, tapping a selected row deselects it.
    if (m_allowsMultipleSelection && m_selected.count(*path)) {
        setRowSelected(*path, false, false);
        if (watcher) {
            watcher->tableViewDidDeselectRowAtIndexPath(*this, *path);
        }
        return;
    }
    if (!m_allowsMultipleSelection) {
        for (const IndexPath& previous : indexPathsForSelectedRows()) {
            if (previous == *path) {
                continue;
            }
            setRowSelected(previous, false, false);
            if (watcher) {
                watcher->tableViewDidDeselectRowAtIndexPath(*this, previous);
            }
            // Each deselect callback may destroy the table, so this is checked every time.
            if (!self) {
                return;
            }
        }
    }
    setRowSelected(*path, true, false);
    if (watcher) {
        watcher->tableViewDidSelectRowAtIndexPath(*this, *path);
    }
}

// ---- scrolling to rows ----

QPointF TableView::offsetShowing(const QRect& rect, ScrollPosition position) const {
    // Where the view comes to rest: insets and an offset on their way count where they end.
    const QMarginsF inset = restingContentInset();
    // The height left between the resting insets.
    const double visibleHeight = height() - inset.top() - inset.bottom();
    const QPointF resting = restingContentOffset();
    double y = resting.y();
    switch (position) {
    case ScrollPosition::Top:
        // Example: a row at 500, 44 high, with a top inset of 64, a bottom inset of 0 and a view
        // 600 high. Top gives 436.
        y = rect.top() - inset.top();
        break;
    case ScrollPosition::Middle:
        // The same row gives 500 + 22 - 64 - 268 = 190, with the row's centre at the centre of the
        // 536 visible.
        y = rect.y() + rect.height() / 2.0 - inset.top() - visibleHeight / 2;
        break;
    case ScrollPosition::Bottom:
        // rect.bottom() + 1 is the row's lower edge, which is put at the top of the bottom inset.
        y = rect.bottom() + 1 - height() + inset.bottom();
        break;
    case ScrollPosition::None:
        // None leaves the choice to contentOffsetRevealing with the resting inset.
        return contentOffsetRevealing(QRectF(rect), inset);
    }
    // Clamped into the content's range, where the lower bound wins for short content.
    const double maximumY = std::max(-inset.top(), contentSize().height() + inset.bottom() - height());
    return {resting.x(), clampTo(y, -inset.top(), maximumY)};
}

void TableView::scrollToRow(const IndexPath& indexPath, ScrollPosition position, bool animated) {
    const QRect rect = rectForRow(indexPath);
    // A null rect means there is nothing to scroll to.
    if (rect.isNull()) {
        return;
    }
    const QPointF target = offsetShowing(rect, position);
    // Compared with the resting offset, so no scroll starts when the view is already there or
    // already heading there.
    if (target != restingContentOffset()) {
        setContentOffset(target, animated);
    }
}

} // namespace kit
