#pragma once

#include <QString>

namespace kit {

class SearchDisplayController;
class TableView;

/// Told when a search display controller begins and ends searching and when its results
/// table shows or hides, and asked whether a new search text should reload the results.
/// Every method is optional.
class SearchDisplayDelegate {
public:
    virtual ~SearchDisplayDelegate() = default;

    virtual void searchDisplayControllerWillBeginSearch(SearchDisplayController& controller) {
        (void)controller;
    }
    virtual void searchDisplayControllerDidBeginSearch(SearchDisplayController& controller) {
        (void)controller;
    }
    virtual void searchDisplayControllerWillEndSearch(SearchDisplayController& controller) {
        (void)controller;
    }
    virtual void searchDisplayControllerDidEndSearch(SearchDisplayController& controller) {
        (void)controller;
    }
    /// The results table exists now (once per controller): the moment to style it.
    virtual void searchDisplayControllerDidLoadSearchResultsTableView(SearchDisplayController& controller,
                                                                      TableView& tableView) {
        (void)controller;
        (void)tableView;
    }
    virtual void searchDisplayControllerWillShowSearchResultsTableView(SearchDisplayController& controller,
                                                                       TableView& tableView) {
        (void)controller;
        (void)tableView;
    }
    virtual void searchDisplayControllerDidHideSearchResultsTableView(SearchDisplayController& controller,
                                                                      TableView& tableView) {
        (void)controller;
        (void)tableView;
    }
    /// The search text changed: whether the results table reloads now (yes by default; a
    /// delegate that searches a service answers yes and reloads again when the answer comes).
    virtual bool searchDisplayControllerShouldReloadTableForSearchString(SearchDisplayController& controller,
                                                                         const QString& searchString) {
        (void)controller;
        (void)searchString;
        return true;
    }
};

} // namespace kit
