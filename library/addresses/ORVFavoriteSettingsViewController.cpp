/*
 * Runs the favourites settings screen. It binds its views from the loaded layout, hands the table
 * a data controller, and switches between the list with a floating add button and an empty state
 * with its own add button. Selecting a row or tapping either add button pushes the favourite
 * editor with this screen as the editor's delegate. When the editor saves or deletes, the screen
 * uploads a fresh read of all favourites and reloads the table. The empty state is recomputed when
 * the screen loads and each time it appears.
 */
#include "addresses/ORVFavoriteSettingsViewController.h"

#include "addresses/DbFavorite.h"
#include "addresses/ORVAddressManager.h"
#include "addresses/ORVEditFavoriteViewController.h"
#include "addresses/ORVFavoriteSettingsDataController.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVNoFavoritesIcon.h"
#include "core/ORVTexts.h"
#include "core/OrvantaLibraryDelegate.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/table/ORVTableViewStyler.h"

#include "kit/ui/NavigationController.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/table/TableView.h"

#include <QEvent>

namespace {
// Horizontal inset on both sides of the empty-state views and the add button.
constexpr int kSideMargin = 16;
// Gap between the add button's bottom and the view's bottom.
constexpr int kAddButtonBottom = 20;
const QString kScreenName = QStringLiteral("Favoriter");

using ORVTexts::text;
} // namespace

ORVFavoriteSettingsViewController::ORVFavoriteSettingsViewController() = default;
ORVFavoriteSettingsViewController::~ORVFavoriteSettingsViewController() = default;

void ORVFavoriteSettingsViewController::viewDidLoad() {
    ORVBaseViewController::viewDidLoad();
    setScreenName(kScreenName);
    // Without all outlets the screen stops here, and no data controller, data source or delegate
    // is set up.
    if (!buildViews()) {
        return;
    }
    // The data controller is created before the table takes it as data source. It is told about
    // the table so that updateFavorites can reload it.
    m_tableController = std::make_shared<ORVFavoriteSettingsDataController>();
    m_tableController->setTableView(m_tableView);
    m_tableView->setDataSource(m_tableController);
    // shared_from_this requires the screen to be owned by a shared_ptr by the time it loads.
    m_tableView->setDelegate(std::static_pointer_cast<ORVFavoriteSettingsViewController>(shared_from_this()));
    m_tableView->setRowHeight(ORVFavoriteSettingsDataController::kRowHeight);
    // A 90-point footer (the 50-point button height plus 40) lets the last row scroll above the
    // floating add button. That button covers the bottom 70 points: 50 high and 20 above the
    // bottom.
    auto* footer = new QWidget;
    footer->resize(view()->width(), int(kAddButtonHeight + kFooterRoom));
    m_tableView->setTableFooterView(footer);
    // localizeView also lays the screen out, since the info label's height depends on its text.
    localizeView();
    updateEmptyState();
}

bool ORVFavoriteSettingsViewController::buildViews() {
    kit::LoadedLayout* loaded = layout();
    // A missing layout or any missing outlet makes buildViews fail.
    if (!loaded || !loaded->bindOutlets({{"tableView", m_tableView},
                                         {"emptyStateView", m_emptyStateView},
                                         {"emptyStateImageView", m_emptyStateImageView},
                                         {"emptyStateTitleLabel", m_emptyStateTitleLabel},
                                         {"emptyStateInfoLabel", m_emptyStateInfoLabel},
                                         {"emptyStateButton", m_emptyStateButton},
                                         {"addFavoriteButton", m_addFavoriteButton}})) {
        return false;
    }
    // Resizes of the root view lay everything out again through eventFilter. The filter is
    // installed only after the outlets exist.
    view()->installEventFilter(this);
    const QImage icon = ORVNoFavoritesIcon::image();
    m_emptyStateImageView->setImage(UIImage_OrvantaLibrary::imageOf(icon));
    // Sized to the icon in points, which is the pixel size divided by the device pixel ratio. For
    // example, 160×160 pixels at ratio 2 gives 80×80.
    m_emptyStateImageView->resize(icon.size() / icon.devicePixelRatio());
    m_emptyStateTitleLabel->setFont(
        ORVBrandFont::font(&OrvantaLibraryDelegate::standardSemiBoldFontWithSize, 18));
    m_emptyStateTitleLabel->setTextColor(ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark));
    connect(m_emptyStateButton, &kit::Control::touchUpInside, this, [this] { addFavorite(); });
    connect(m_addFavoriteButton, &kit::Control::touchUpInside, this, [this] { addFavorite(); });
    return true;
}

void ORVFavoriteSettingsViewController::localizeView() {
    setTitle(text("settings_favorites"));
    m_emptyStateTitleLabel->setText(text("favorites_empty_state_title"));
    m_emptyStateInfoLabel->setText(text("favorites_empty_state_info"));
    m_emptyStateButton->setTitle(text("favorites_add_new"));
    m_addFavoriteButton->setTitle(text("favorites_add_new"));
    layoutViews();
}

bool ORVFavoriteSettingsViewController::eventFilter(QObject* watched, QEvent* event) {
    // Only resizes of the root view trigger layout. The event still goes on to the base filter.
    if (event->type() == QEvent::Resize && isViewLoaded() && watched == view()) {
        layoutViews();
    }
    return ORVBaseViewController::eventFilter(watched, event);
}

void ORVFavoriteSettingsViewController::layoutViews() {
    // Null until buildViews has bound the outlets.
    if (!m_tableView) {
        return;
    }
    const QRect bounds = view()->rect();
    m_tableView->setGeometry(bounds);
    m_emptyStateView->setGeometry(bounds);
    // Worked through for a 375×667 view: width is 343 and the icon top is max(24, 111) = 111. The
    // title top is 111 + icon height + 24, the info label sits 34 below the title, and the
    // empty-state button sits 24 below the info. The add button lands at y = 667 − 20 − 50 = 597.
    const int width = bounds.width() - 2 * kSideMargin;
    const int iconTop = std::max(24, bounds.height() / 6);
    m_emptyStateImageView->move((bounds.width() - m_emptyStateImageView->width()) / 2, iconTop);
    const int titleTop = iconTop + m_emptyStateImageView->height() + 24;
    m_emptyStateTitleLabel->setGeometry(kSideMargin, titleTop, width, 26);
    // The info label gets at least 40 points, and more when its text wraps taller at this width.
    const int infoHeight = std::max(40, m_emptyStateInfoLabel->heightForWidth(width));
    m_emptyStateInfoLabel->setGeometry(kSideMargin, titleTop + 34, width, infoHeight);
    m_emptyStateButton->setGeometry(kSideMargin, titleTop + 34 + infoHeight + 24, width,
                                    int(kAddButtonHeight));
    m_addFavoriteButton->setGeometry(kSideMargin, bounds.height() - kAddButtonBottom - int(kAddButtonHeight),
                                     width, int(kAddButtonHeight));
    // Raised so the floating button stays above the table rows.
    m_addFavoriteButton->raise();
}

void ORVFavoriteSettingsViewController::viewWillAppear(bool animated) {
    ORVBaseViewController::viewWillAppear(animated);
    updateEmptyState();
}

void ORVFavoriteSettingsViewController::updateEmptyState() {
    // Relies on the data controller made in viewDidLoad.
    const bool empty = m_tableController->shouldShowEmptyState();
    m_emptyStateView->setVisible(empty);
    // The add button shows only with a list, because the empty state brings its own button.
    m_addFavoriteButton->setVisible(!empty);
    if (empty) {
        // Raised above the table, which has the same frame.
        m_emptyStateView->raise();
    }
}

double ORVFavoriteSettingsViewController::tableViewHeightForRowAtIndexPath(kit::TableView&,
                                                                           const kit::IndexPath&) {
    return ORVFavoriteSettingsDataController::kRowHeight;
}

void ORVFavoriteSettingsViewController::tableViewWillDisplayCell(kit::TableView&, kit::TableViewCell& cell,
                                                                 const kit::IndexPath&) {
    ORVTableViewStyler::removeSeparatorInsetFromCell(&cell);
}

void ORVFavoriteSettingsViewController::tableViewDidSelectRowAtIndexPath(kit::TableView& tableView,
                                                                         const kit::IndexPath& indexPath) {
    // Deselected with animation so the highlight does not remain when coming back from the editor.
    tableView.deselectRow(indexPath, true);
    // value() gives null past the end, and then nothing is pushed.
    const auto favorite = m_tableController->favorites().value(indexPath.row);
    if (favorite) {
        pushEditor(ORVEditFavoriteViewController::controllerWithFavorite(favorite));
    }
}

void ORVFavoriteSettingsViewController::addFavorite() {
    pushEditor(ORVEditFavoriteViewController::controller());
}

void ORVFavoriteSettingsViewController::pushEditor(
    const std::shared_ptr<ORVEditFavoriteViewController>& editor) {
    // Each editor reports its saves and deletes back to this screen.
    editor->setDelegate(std::static_pointer_cast<ORVFavoriteSettingsViewController>(shared_from_this()));
    // Without a navigation controller, the editor is dropped and nothing is shown.
    if (const auto navigation = navigationController()) {
        navigation->pushViewController(editor, true);
    }
}

void ORVFavoriteSettingsViewController::editFavoriteViewControllerDidSaveFavorite(
    ORVEditFavoriteViewController*, const std::shared_ptr<DbFavorite>&) {
    favoritesChanged();
}

void ORVFavoriteSettingsViewController::editFavoriteViewControllerDidDeleteFavorite(
    ORVEditFavoriteViewController*, const std::shared_ptr<DbFavorite>&) {
    favoritesChanged();
}

void ORVFavoriteSettingsViewController::favoritesChanged() {
    // The upload uses a fresh read rather than the table's list, which still holds the state from
    // before the change. The table is refreshed right after.
    ORVAddressManager::saveFavoritesToRemote(ORVFavoriteSettingsDataController::allFavorites());
    m_tableController->updateFavorites();
}
