#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <memory>

class QWidget;

namespace kit {

class SearchBar;
class SearchDisplayDelegate;
class TableView;
class TableViewDataSource;
class TableViewDelegate;
class View;
class ViewController;

/// Searching over a screen's content with a search bar. When the bar begins editing the
/// controller becomes active: it lays the bar at the top of the contents screen's view, with
/// its cancel button, over a dimmed copy of the content; once there is search text a results
/// table (plain, with its own data source and delegate) covers the content below the bar and
/// reloads for every new text the delegate agrees to. The cancel button or a tap on the dimmed
/// content ends the search: the text is cleared, the keyboard goes down, and the bar returns
/// to where it was.
class SearchDisplayController : public QObject {
    Q_OBJECT
public:
    static constexpr double kDimmingAlpha = 0.4;
    static constexpr double kAnimationDuration = 0.25;

    SearchDisplayController(SearchBar* searchBar, const std::shared_ptr<ViewController>& contentsController);
    ~SearchDisplayController() override;

    SearchBar* searchBar() const { return m_searchBar; }
    std::shared_ptr<ViewController> searchContentsController() const { return m_contentsController.lock(); }
    /// The results table, made on first use.
    TableView* searchResultsTableView();
    bool isSearchResultsTableViewLoaded() const { return m_resultsTable != nullptr; }

    std::shared_ptr<TableViewDataSource> searchResultsDataSource() const {
        return m_resultsDataSource.lock();
    }
    /// Held weakly.
    void setSearchResultsDataSource(const std::weak_ptr<TableViewDataSource>& dataSource);
    std::shared_ptr<TableViewDelegate> searchResultsDelegate() const { return m_resultsDelegate.lock(); }
    /// Held weakly.
    void setSearchResultsDelegate(const std::weak_ptr<TableViewDelegate>& delegate);
    std::shared_ptr<SearchDisplayDelegate> delegate() const { return m_delegate.lock(); }
    /// Held weakly.
    void setDelegate(const std::weak_ptr<SearchDisplayDelegate>& delegate) { m_delegate = delegate; }

    bool isActive() const { return m_active; }
    void setActive(bool active, bool animated);

private:
    void searchTextChanged(const QString& searchText);
    void showResults(bool shown);
    void layOut();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPointer<SearchBar> m_searchBar;
    std::weak_ptr<ViewController> m_contentsController;
    std::weak_ptr<TableViewDataSource> m_resultsDataSource;
    std::weak_ptr<TableViewDelegate> m_resultsDelegate;
    std::weak_ptr<SearchDisplayDelegate> m_delegate;
    QPointer<View> m_overlay;
    QPointer<View> m_dimming;
    QPointer<TableView> m_resultsTable;
    QPointer<QWidget> m_barParent;
    QRect m_barGeometry;
    bool m_active = false;
};

} // namespace kit
