/*
 * Runs the search mode of a search bar over a contents controller's view. Beginning to edit turns
 * it on. The cancel button or a tap on the dimming turns it off. Turning it on lays an overlay
 * over the contents view, with a dimming layer, the results table and the search bar moved to its
 * top. Text changes then show or hide the table and ask the delegate whether to reload it. Turning
 * it off puts the bar back in its old parent and place, detaches the table for the next search,
 * and fades the overlay out before deleting it. The results table is built lazily and keeps the
 * data source and delegate set on the controller.
 */
#include "kit/ui/search/SearchDisplayController.h"

#include "kit/ui/ViewController.h"
#include "kit/ui/animation/AnimatedChange.h"
#include "kit/ui/animation/AnimationOptions.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/controls/WidgetAlpha.h"
#include "kit/ui/search/SearchBar.h"
#include "kit/ui/search/SearchDisplayDelegate.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/text/TextField.h"

#include <QEvent>
#include <QMouseEvent>

namespace kit {

SearchDisplayController::SearchDisplayController(SearchBar* searchBar,
                                                 const std::shared_ptr<ViewController>& contentsController)
    : m_searchBar(searchBar), m_contentsController(contentsController) {
    // Without a bar nothing is connected, and setActive returns early on every call.
    if (!searchBar) {
        return;
    }
    connect(searchBar, &SearchBar::textDidBeginEditing, this, [this] { setActive(true, true); });
    connect(searchBar, &SearchBar::textDidChange, this,
            [this](const QString& text) { searchTextChanged(text); });
    connect(searchBar, &SearchBar::cancelButtonClicked, this, [this] { setActive(false, true); });
}

// Both are held by QPointer, so one already deleted with its parent reads as null here, and
// deleting null does nothing.
SearchDisplayController::~SearchDisplayController() {
    delete m_overlay.data();
    delete m_resultsTable.data();
}

// Built on first use, parentless until an overlay exists; the delegate hears of each table built
// here.
TableView* SearchDisplayController::searchResultsTableView() {
    if (!m_resultsTable) {
        m_resultsTable = new TableView(TableView::Style::Plain);
        m_resultsTable->setObjectName(QStringLiteral("searchResultsTableView"));
        m_resultsTable->hide();
        m_resultsTable->setDataSource(m_resultsDataSource);
        m_resultsTable->setDelegate(m_resultsDelegate);
        if (m_overlay) {
            m_resultsTable->setParent(m_overlay);
        }
        if (const auto watcher = delegate()) {
            watcher->searchDisplayControllerDidLoadSearchResultsTableView(*this, *m_resultsTable);
        }
    }
    return m_resultsTable;
}

void SearchDisplayController::setSearchResultsDataSource(
    const std::weak_ptr<TableViewDataSource>& dataSource) {
    // Stored so that a table built later gets it too.
    m_resultsDataSource = dataSource;
    if (m_resultsTable) {
        m_resultsTable->setDataSource(dataSource);
    }
}

void SearchDisplayController::setSearchResultsDelegate(const std::weak_ptr<TableViewDelegate>& delegate) {
    m_resultsDelegate = delegate;
    if (m_resultsTable) {
        m_resultsTable->setDelegate(delegate);
    }
}

void SearchDisplayController::setActive(bool active, bool animated) {
    const auto contents = searchContentsController();
    // Nothing happens when the controller is already in the asked state, or when the bar or the
    // contents controller is gone.
    if (active == m_active || !m_searchBar || !contents) {
        return;
    }
    // Delegate calls and focus changes may destroy the controller, so the final delegate call
    // checks this pointer first.
    QPointer<SearchDisplayController> self(this);
    const auto watcher = delegate();
    AnimationOptions timing;
    timing.duration = animated ? kAnimationDuration : 0;
    if (active) {
        if (watcher) {
            watcher->searchDisplayControllerWillBeginSearch(*this);
        }
        // Set before the bar becomes first responder: that raises textDidBeginEditing, which calls
        // setActive(true) again and returns early because the controller is already active.
        m_active = true;
        QWidget* view = contents->view();
        m_overlay = new View(view);
        m_overlay->setObjectName(QStringLiteral("searchOverlay"));
        m_dimming = new View(m_overlay);
        m_dimming->setBackgroundColor(Qt::black);
        m_dimming->installEventFilter(this);
        WidgetAlpha::setAlpha(m_dimming, 0);
        searchResultsTableView()->setParent(m_overlay);
        // Remembered so that ending the search can put the bar back exactly where it was.
        m_barParent = m_searchBar->parentWidget();
        m_barGeometry = m_searchBar->geometry();
        m_searchBar->setParent(m_overlay);
        m_searchBar->setShowsCancelButton(true, animated);
        m_searchBar->show();
        layOut();
        m_overlay->show();
        m_overlay->raise();
        // Only the dimming fades in, from alpha 0 to kDimmingAlpha; the bar and the table show at
        // once.
        Animator::shared().animate(timing, {AnimatedChange::alpha(m_dimming, kDimmingAlpha)});
        if (!m_searchBar->isFirstResponder()) {
            m_searchBar->becomeFirstResponder();
        }
        // Text already in the bar shows its results at once instead of waiting for the next
        // keystroke.
        searchTextChanged(m_searchBar->text());
        if (self && watcher) {
            watcher->searchDisplayControllerDidBeginSearch(*this);
        }
        return;
    }
    if (watcher) {
        watcher->searchDisplayControllerWillEndSearch(*this);
    }
    // Cleared before the text is emptied, so that if the clearing reaches searchTextChanged it
    // returns early.
    m_active = false;
    m_searchBar->searchField()->resignFirstResponder();
    m_searchBar->setText(QString());
    m_searchBar->setShowsCancelButton(false, animated);
    // Runs while the overlay still exists, because showResults does nothing without one.
    showResults(false);
    if (m_barParent) {
        m_searchBar->setParent(m_barParent);
        m_searchBar->setGeometry(m_barGeometry);
        m_searchBar->show();
    }
    if (m_resultsTable) {
        // Taken out of the overlay so that deleting the overlay leaves the table for the next
        // search.
        m_resultsTable->setParent(nullptr);
        m_resultsTable->hide();
    }
    // The fields are cleared at once, so a search begun during the fade builds a fresh overlay,
    // while the fading one is deleted when its animation ends, if it still exists.
    QPointer<View> overlay = m_overlay;
    m_overlay = nullptr;
    m_dimming = nullptr;
    Animator::shared().animate(timing, {AnimatedChange::alpha(overlay, 0)},
                               [overlay](bool) { delete overlay.data(); });
    if (self && watcher) {
        watcher->searchDisplayControllerDidEndSearch(*this);
    }
}

void SearchDisplayController::searchTextChanged(const QString& searchText) {
    if (!m_active) {
        return;
    }
    // An empty search hides the table and skips the reload.
    showResults(!searchText.isEmpty());
    if (searchText.isEmpty()) {
        return;
    }
    const auto watcher = delegate();
    if (!watcher || watcher->searchDisplayControllerShouldReloadTableForSearchString(*this, searchText)) {
        if (m_resultsTable) {
            m_resultsTable->reloadData();
        }
    }
}

void SearchDisplayController::showResults(bool shown) {
    TableView* table = m_resultsTable;
    // Nothing happens when no table has been built, when it is already in the asked state, or when
    // no search is active.
    if (!table || table->isVisible() == shown || !m_overlay) {
        return;
    }
    const auto watcher = delegate();
    if (shown) {
        if (watcher) {
            watcher->searchDisplayControllerWillShowSearchResultsTableView(*this, *table);
        }
        // The table is laid out before it shows, and the bar is raised above it so that it stays
        // on top.
        layOut();
        table->show();
        table->raise();
        m_searchBar->raise();
        return;
    }
    table->hide();
    if (watcher) {
        watcher->searchDisplayControllerDidHideSearchResultsTableView(*this, *table);
    }
}

void SearchDisplayController::layOut() {
    // Needs an overlay sitting in a parent, whose whole area it covers.
    if (!m_overlay || !m_overlay->parentWidget()) {
        return;
    }
    const QRect area = m_overlay->parentWidget()->rect();
    m_overlay->setGeometry(area);
    m_searchBar->setGeometry(0, 0, area.width(), SearchBar::kHeight);
    // For a 320 by 480 area, the dimming and the table get (0, 44, 320, 436), below the 44 point
    // bar.
    const QRect below(0, SearchBar::kHeight, area.width(), area.height() - SearchBar::kHeight);
    m_dimming->setGeometry(below);
    if (m_resultsTable) {
        m_resultsTable->setGeometry(below);
    }
}

bool SearchDisplayController::eventFilter(QObject* watched, QEvent* event) {
    // A release on the dimming ends the search, and the press before it is swallowed too, so
    // neither reaches the widgets under it.
    if (event->type() == QEvent::MouseButtonRelease && watched == m_dimming) {
        setActive(false, true);
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && watched == m_dimming) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kit
