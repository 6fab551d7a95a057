#pragma once

#include "kit/ui/scroll/ScrollView.h"
#include "kit/ui/table/IndexPath.h"
#include "kit/ui/table/TableGeometry.h"
#include "kit/ui/table/TableReuseQueue.h"
#include "kit/ui/table/TableRowAnimation.h"
#include "kit/ui/table/TableUpdateBatch.h"

#include <QColor>
#include <QMarginsF>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace kit {

class TableBackdrop;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

/// A scrolling list of rows in sections. The data source tells the counts and gives a cell
/// per row; the delegate tells heights (rows are 44 points unless told otherwise), header and
/// footer views and heights, and hears of cells about to show, of selection and of scrolling.
///
/// Only the rows in view have cells: as the content scrolls, cells that leave the view go to
/// the reuse queue of their identifier and the data source dequeues them for the rows that
/// come (`registerCell` tells how to make new ones, from a factory or a layout). The table
/// loads its data the first time it lays out, and again on `reloadData`. A row's cell, or a
/// section's header or footer, that holds the input being edited stays in place when it leaves
/// the view, so its editing goes on.
///
/// Changes of rows and sections (`insertRows`, `deleteRows`, `reloadRows` and their section
/// forms) gathered between `beginUpdates` and `endUpdates` animate together over
/// `kUpdateDuration`: rows that stay slide to their new places while the others come and go
/// with their animation; the completion runs at the end. The data source must already answer
/// with the new counts; if they do not add up, the table reloads instead (and says so).
///
/// A plain table keeps a section's header at the top while its rows scroll beneath and draws
/// the lines of empty rows below its last row (a table footer view, even an empty one, stops
/// them); a grouped table shows its sections as white bands on a grey background.
class TableView : public ScrollView {
    Q_OBJECT
    Q_PROPERTY(Style style READ style WRITE setStyle)
public:
    enum class Style { Plain, Grouped };
    Q_ENUM(Style)
    enum class ScrollPosition { None, Top, Middle, Bottom };
    enum class SeparatorStyle { None, SingleLine };
    using RowAnimation = TableRowAnimation;
    using CellFactory = TableReuseQueue::CellFactory;
    using Completion = std::function<void(bool finished)>;

    static constexpr double kDefaultRowHeight = 44;
    /// As a height: work it out (a row: the cell's own height; a header or footer: the
    /// table's default for its style).
    static constexpr double kAutomaticDimension = -1;
    static constexpr double kUpdateDuration = 0.3;

    explicit TableView(QWidget* parent = nullptr);
    explicit TableView(Style style, QWidget* parent = nullptr);
    ~TableView() override;

    Style style() const { return m_style; }
    void setStyle(Style style);

    std::shared_ptr<TableViewDataSource> dataSource() const { return m_dataSource.lock(); }
    /// Held weakly; the table reloads at its next layout.
    void setDataSource(const std::weak_ptr<TableViewDataSource>& dataSource);
    std::shared_ptr<TableViewDelegate> delegate() const { return m_delegate.lock(); }
    /// Held weakly; it also hears of the table's scrolling.
    void setDelegate(const std::weak_ptr<TableViewDelegate>& delegate);

    // ---- look ----
    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height);
    double sectionHeaderHeight() const { return m_sectionHeaderHeight; }
    void setSectionHeaderHeight(double height);
    double sectionFooterHeight() const { return m_sectionFooterHeight; }
    void setSectionFooterHeight(double height);
    /// Above the first section, as tall as it is; the table takes it.
    QWidget* tableHeaderView() const { return m_tableHeaderView; }
    void setTableHeaderView(QWidget* view);
    /// Below the last section; the table takes it.
    QWidget* tableFooterView() const { return m_tableFooterView; }
    void setTableFooterView(QWidget* view);
    /// Behind the content, filling the table and not scrolling; the table takes it.
    QWidget* backgroundView() const { return m_backgroundView; }
    void setBackgroundView(QWidget* view);
    SeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(SeparatorStyle style);
    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor& color);
    /// The left and right distances of the separator lines (cells may set their own).
    QMarginsF separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(const QMarginsF& inset);

    // ---- cells ----
    void registerCell(const QString& identifier, CellFactory factory);
    /// Cells of `identifier` are built from the layout resource `layoutName`.
    void registerCell(const QString& identifier, const QString& layoutName);
    /// Cells of `identifier` are `Cell`s of the default style.
    template <class Cell> void registerCellClass(const QString& identifier) {
        registerCell(identifier, [](const QString& reuseIdentifier) -> TableViewCell* {
            return new Cell(Cell::Style::Default, reuseIdentifier);
        });
    }
    /// A waiting cell of `identifier`, else a new one when the identifier is registered, else
    /// null.
    TableViewCell* dequeueReusableCell(const QString& identifier);
    /// The same, for a row; an identifier that was never registered is a mistake (warned,
    /// null).
    TableViewCell* dequeueReusableCell(const QString& identifier, const IndexPath& indexPath);

    // ---- data and updates ----
    /// Reads everything anew from the data source; the selection is cleared.
    void reloadData();
    void beginUpdates();
    void endUpdates();
    /// `updates` (changes of the data source and of the table's rows) as one animated batch;
    /// `completion` runs when it has finished.
    void performBatchUpdates(const std::function<void()>& updates, Completion completion = {});
    void insertRows(const std::vector<IndexPath>& indexPaths, RowAnimation animation);
    void deleteRows(const std::vector<IndexPath>& indexPaths, RowAnimation animation);
    void reloadRows(const std::vector<IndexPath>& indexPaths, RowAnimation animation);
    void insertSections(const std::vector<int>& sections, RowAnimation animation);
    void deleteSections(const std::vector<int>& sections, RowAnimation animation);
    void reloadSections(const std::vector<int>& sections, RowAnimation animation);
    /// An update's animation is running.
    bool isAnimatingUpdates() const { return m_update.running; }

    // ---- finding ----
    int numberOfSections() const;
    int numberOfRowsInSection(int section) const;
    /// The cell of a row in view, or null.
    TableViewCell* cellForRow(const IndexPath& indexPath) const;
    std::vector<TableViewCell*> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
    /// The row at `point` (content coordinates).
    std::optional<IndexPath> indexPathForRowAtPoint(const QPointF& point) const;
    QRect rectForRow(const IndexPath& indexPath) const;
    QRect rectForHeaderInSection(int section) const;
    QRect rectForFooterInSection(int section) const;
    QRect rectForSection(int section) const;
    QWidget* headerViewForSection(int section) const;
    QWidget* footerViewForSection(int section) const;

    // ---- selection ----
    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows);
    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allows) { m_allowsMultipleSelection = allows; }
    std::optional<IndexPath> indexPathForSelectedRow() const;
    std::vector<IndexPath> indexPathsForSelectedRows() const;
    /// Selects a row without telling the delegate, scrolling it to `position`.
    void selectRow(const IndexPath& indexPath, bool animated, ScrollPosition position);
    /// Deselects a row without telling the delegate (fading its highlight when animated).
    void deselectRow(const IndexPath& indexPath, bool animated);
    /// Scrolls the row to `position` (`None`: as little as needed to show it, measured from
    /// where a scroll under way comes to rest, which goes on undisturbed when it shows the row).
    void scrollToRow(const IndexPath& indexPath, ScrollPosition position, bool animated);

protected:
    bool event(QEvent* event) override;
    void layoutContent() override;
    void showEvent(QShowEvent* event) override;

private:
    friend class TableViewCell;

    struct SectionViews {
        QPointer<QWidget> header;
        QPointer<QWidget> footer;
    };
    struct Move {
        QPointer<QWidget> view;
        QRect to;
        double alpha = 1;
        bool leaves = false;
    };
    struct RunningUpdate {
        bool running = false;
        quint64 generation = 0;
        std::vector<Move> moves;
        std::vector<Completion> completions;
    };

    void applyStyle();
    void ensureLoaded() const;
    void load();
    std::vector<int> readCounts() const;
    TableGeometry buildGeometry();
    double rowHeightFor(const IndexPath& path);
    double headerHeightFor(int section);
    double footerHeightFor(int section);
    SectionViews makeSectionViews(int section);
    void dropView(QWidget* view);
    /// Puts `view` in the table's header or footer place (`slot`), dropping the one it replaces.
    void replaceTableEndView(QPointer<QWidget>& slot, QWidget* view);
    bool isSectionView(const QWidget* view) const;

    void tile();
    TableViewCell* showCell(const IndexPath& path);
    void configureCell(TableViewCell& cell, const IndexPath& path);
    void recycle(TableViewCell* cell);
    /// Puts back in its row, out of view, the cell that holds `input` when the table hid it as
    /// its row left the view; true when it did.
    bool showRowForEditing(QWidget& input);
    /// Whether `view` (a row's cell, a section's header or footer) is or holds the input being
    /// edited: such a view stays in place out of view, so its editing goes on.
    static bool holdsFirstResponder(const QWidget& view);
    void placeSectionViews();
    void placeTableHeaderAndFooter();
    void updateBackdrop();

    void applyBatch(TableUpdateBatch batch, std::vector<Completion> completions);
    Move leaving(QWidget* view, const QRect& from, RowAnimation animation) const;
    QRect entering(const QRect& to, RowAnimation animation, double* alpha) const;
    void finishUpdate(bool finished);
    void finishUpdateNow();
    void runLater(std::vector<Completion> completions, bool finished);

    void cellTapped(TableViewCell& cell);
    void setRowSelected(const IndexPath& path, bool selected, bool animated);
    QPointF offsetShowing(const QRect& rect, ScrollPosition position) const;

    Style m_style = Style::Plain;
    std::weak_ptr<TableViewDataSource> m_dataSource;
    std::weak_ptr<TableViewDelegate> m_delegate;
    double m_rowHeight = kDefaultRowHeight;
    double m_sectionHeaderHeight = kAutomaticDimension;
    double m_sectionFooterHeight = kAutomaticDimension;
    QPointer<QWidget> m_tableHeaderView;
    QPointer<QWidget> m_tableFooterView;
    QPointer<QWidget> m_backgroundView;
    SeparatorStyle m_separatorStyle = SeparatorStyle::SingleLine;
    QColor m_separatorColor{200, 199, 204};
    QMarginsF m_separatorInset{15, 0, 0, 0};
    bool m_allowsSelection = true;
    bool m_allowsMultipleSelection = false;

    TableBackdrop* m_backdrop;
    TableReuseQueue m_reuse;
    bool m_loaded = false;
    bool m_loading = false;
    std::vector<int> m_counts;
    TableGeometry m_geometry;
    std::vector<SectionViews> m_sectionViews;
    std::map<IndexPath, QPointer<TableViewCell>> m_visibleCells;
    /// The rows of the cells without a reuse identifier that left the view, as they were then.
    std::map<const TableViewCell*, IndexPath> m_rowsOutOfView;
    std::set<IndexPath> m_selected;

    int m_updateDepth = 0;
    TableUpdateBatch m_batch;
    std::vector<Completion> m_batchCompletions;
    RunningUpdate m_update;
};

} // namespace kit
