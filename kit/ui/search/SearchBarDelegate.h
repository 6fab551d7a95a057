#pragma once

#include "kit/ui/text/TextRange.h"

#include <QString>

namespace kit {

class SearchBar;

/// Asked before a search bar begins and ends editing and before each change of its text, and
/// told of editing, of every change, of the keyboard's search key and of the cancel button.
/// Every method is optional: the questions answer yes by default.
class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;

    virtual bool searchBarShouldBeginEditing(SearchBar& searchBar) {
        (void)searchBar;
        return true;
    }
    virtual void searchBarTextDidBeginEditing(SearchBar& searchBar) { (void)searchBar; }
    virtual bool searchBarShouldEndEditing(SearchBar& searchBar) {
        (void)searchBar;
        return true;
    }
    virtual void searchBarTextDidEndEditing(SearchBar& searchBar) { (void)searchBar; }
    virtual bool searchBarShouldChangeTextInRange(SearchBar& searchBar, TextRange range,
                                                  const QString& replacement) {
        (void)searchBar;
        (void)range;
        (void)replacement;
        return true;
    }
    virtual void searchBarTextDidChange(SearchBar& searchBar, const QString& searchText) {
        (void)searchBar;
        (void)searchText;
    }
    virtual void searchBarSearchButtonClicked(SearchBar& searchBar) { (void)searchBar; }
    virtual void searchBarCancelButtonClicked(SearchBar& searchBar) { (void)searchBar; }
};

} // namespace kit
