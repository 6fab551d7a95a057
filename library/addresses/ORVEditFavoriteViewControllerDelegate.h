/*
 * Declares the listener that the favourite editor notifies after it saves or deletes. The editor
 * holds it only weakly and calls it after writing the store, before popping itself.
 */
#pragma once

#include <memory>

// Forward declarations suffice because both are used only through pointers.
class DbFavorite;
class ORVEditFavoriteViewController;

/// Hears that the favourite editor saved or deleted a favourite. Both methods are optional.
class ORVEditFavoriteViewControllerDelegate {
public:
    // Virtual so implementers can be destroyed through this type.
    virtual ~ORVEditFavoriteViewControllerDelegate() = default;
    // The default does nothing, so listeners override only what they need. The favourite passed
    // here is the saved one, which may be one adopted from the picked place.
    virtual void editFavoriteViewControllerDidSaveFavorite(ORVEditFavoriteViewController* editor,
                                                           const std::shared_ptr<DbFavorite>& favorite) {
        (void)editor;
        (void)favorite;
    }
    // Receives the removed favourite; the editor still holds its own pointer to it.
    virtual void editFavoriteViewControllerDidDeleteFavorite(ORVEditFavoriteViewController* editor,
                                                             const std::shared_ptr<DbFavorite>& favorite) {
        (void)editor;
        (void)favorite;
    }
};
