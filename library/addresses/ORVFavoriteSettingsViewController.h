/*
 * Declares the settings screen as both table delegate and editor delegate. The data source is a
 * separate object that the screen owns through a shared_ptr and shares with the table. Its views
 * are QPointer outlets bound from the layout in viewDidLoad, so every view accessor returns null
 * before that and after a view is destroyed.
 */
#pragma once

#include "addresses/ORVEditFavoriteViewControllerDelegate.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/table/TableView.h"
#include "ui/base/ORVBaseViewController.h"
#include "ui/buttons/ORVActionButton.h"

#include "kit/ui/table/TableViewDelegate.h"

#include <QPointer>
#include <memory>

class ORVFavoriteSettingsDataController;

/// The passenger's favourites, newest first, with an empty state when there are none. A row
/// opens the editor for that favourite, the add buttons the editor for a new one; after each
/// save or delete the whole list is uploaded.
class ORVFavoriteSettingsViewController : public ORVBaseViewController,
                                          public kit::TableViewDelegate,
                                          public ORVEditFavoriteViewControllerDelegate {
    Q_OBJECT
public:
    // Height of both add buttons, and part of the table footer height.
    static constexpr double kAddButtonHeight = 50;
    // Footer space beyond the add button height, making the footer 90 points in all.
    static constexpr double kFooterRoom = 40;

    ORVFavoriteSettingsViewController();
    ~ORVFavoriteSettingsViewController() override;

    // Null until viewDidLoad has set up the data controller.
    std::shared_ptr<ORVFavoriteSettingsDataController> tableController() const { return m_tableController; }
    kit::TableView* tableView() const { return m_tableView; }
    kit::View* emptyStateView() const { return m_emptyStateView; }
    kit::Label* emptyStateTitleLabel() const { return m_emptyStateTitleLabel; }
    kit::Label* emptyStateInfoLabel() const { return m_emptyStateInfoLabel; }
    ORVActionButton* emptyStateButton() const { return m_emptyStateButton; }
    ORVActionButton* addFavoriteButton() const { return m_addFavoriteButton; }

    /// Pushes the editor for a new favourite.
    void addFavorite();

    void localizeView() override;

    // Always returns the data controller's fixed row height.
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView,
                                            const kit::IndexPath& indexPath) override;
    void tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell,
                                  const kit::IndexPath& indexPath) override;
    // Opens the editor for the favourite in that row. A row past the list's end does nothing.
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView,
                                          const kit::IndexPath& indexPath) override;

    // Saving and deleting both upload the whole list and reload the table.
    void editFavoriteViewControllerDidSaveFavorite(ORVEditFavoriteViewController* editor,
                                                   const std::shared_ptr<DbFavorite>& favorite) override;
    void editFavoriteViewControllerDidDeleteFavorite(ORVEditFavoriteViewController* editor,
                                                     const std::shared_ptr<DbFavorite>& favorite) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Lays the screen out again whenever the root view is resized.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool buildViews();
    void layoutViews();
    void updateEmptyState();
    void favoritesChanged();
    void pushEditor(const std::shared_ptr<ORVEditFavoriteViewController>& editor);

    // Shared with the table, which takes it as its data source.
    std::shared_ptr<ORVFavoriteSettingsDataController> m_tableController;
    QPointer<kit::TableView> m_tableView;
    QPointer<kit::View> m_emptyStateView;
    QPointer<kit::ImageView> m_emptyStateImageView;
    QPointer<kit::Label> m_emptyStateTitleLabel;
    QPointer<kit::Label> m_emptyStateInfoLabel;
    QPointer<ORVActionButton> m_emptyStateButton;
    QPointer<ORVActionButton> m_addFavoriteButton;
};
