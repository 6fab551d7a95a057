/*
 * Edits or creates one favourite. viewDidLoad binds the outlets of the loaded layout, styles them
 * and wires the taps. It then fills the name and calls updateData. updateData derives the label
 * text, which buttons show and the height of the button area from m_favorite and m_address, then
 * calls layoutViews. layoutViews positions every view by hand and runs again on each resize of the
 * root view. The address comes back from the pushed picker through addressPickerDidPickAddress.
 * The name comes back from the modal dialog straight into the field. Saving may first ask through
 * an alert, then rewrites the favourites of the picked place and saves the store once.
 */
#include "addresses/ORVEditFavoriteViewController.h"

#include "addresses/DbAddress.h"
#include "addresses/DbAddress_OrvantaLibrary.h"
#include "addresses/DbFavorite.h"
#include "addresses/DbFavorite_OrvantaLibrary.h"
#include "addresses/ORVAddressManager.h"
#include "addresses/ORVAddressPickerViewController.h"
#include "addresses/ORVAddressTypeHelper.h"
#include "addresses/ORVEditFavoriteNameViewController.h"
#include "addresses/ORVEditFavoriteViewControllerDelegate.h"
#include "addresses/ORVFavoriteSettingsDataController.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/icons/ORVHomeIcon.h"
#include "artwork/icons/ORVWorkIcon.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAddress.h"
#include "core/ORVTexts.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaLibraryDelegate.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/extensions/Hex.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/text/ORVTextField.h"

#include "kit/ui/AlertView.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"
#include "kit/ui/layout/Outlet.h"

#include <QEvent>

namespace {
constexpr int kCardMargin = 16;
constexpr int kRowHeight = 60;
constexpr int kButtonTop = 16;
constexpr int kButtonGap = 10;
constexpr int kTextInset = 16;
constexpr double kSeparatorHeight = 0.5;
constexpr double kCardCornerRadius = 5;

using ORVTexts::text;

// Shorthand for resolving a brand colour role.
QColor brand(QColor (OrvantaLibraryDelegate::*role)() const) {
    return ORVBrandColor::color(role);
}

/// The user name the favourites are kept under: the current passenger's.
QString currentUsername() {
    // No current user gives an empty name, and the store lookups use that empty name as given.
    const auto user = ORVUserManager::sharedManager().currentUser();
    return user ? user->username() : QString();
}
} // namespace

// A null favourite means the editor creates a new one on save.
ORVEditFavoriteViewController::ORVEditFavoriteViewController(std::shared_ptr<DbFavorite> favorite)
    : m_favorite(std::move(favorite)) {}

ORVEditFavoriteViewController::~ORVEditFavoriteViewController() = default;

// The editor calls shared_from_this for the picker, the alert and popping, so it must be owned by
// a shared pointer. Both factories ensure that.
std::shared_ptr<ORVEditFavoriteViewController> ORVEditFavoriteViewController::controller() {
    return kit::makeShared<ORVEditFavoriteViewController>();
}

std::shared_ptr<ORVEditFavoriteViewController>
ORVEditFavoriteViewController::controllerWithFavorite(const std::shared_ptr<DbFavorite>& favorite) {
    return kit::makeShared<ORVEditFavoriteViewController>(favorite);
}

// If the outlets cannot be bound, no later step runs; the member guards in updateData and
// layoutViews cover the views that stay null.
void ORVEditFavoriteViewController::viewDidLoad() {
    ORVBaseViewController::viewDidLoad();
    if (!buildViews()) {
        return;
    }
    localizeView();
    // The stored name is set before updateData so that the first layout already shows it.
    if (m_favorite) {
        m_nameTextField->setText(m_favorite->label());
    }
    updateData();
}

// Returns false without styling anything when the layout or any outlet binding fails; every line
// after the bind relies on all outlets being set.
bool ORVEditFavoriteViewController::buildViews() {
    // Root-view resizes drive layoutViews through eventFilter.
    view()->installEventFilter(this);
    // A root view that is not a kit::View gets the header colour through its palette instead.
    if (auto* rootView = qobject_cast<kit::View*>(view())) {
        rootView->setBackgroundColor(brand(&OrvantaLibraryDelegate::headerColor));
    } else {
        view()->setAutoFillBackground(true);
        QPalette palette = view()->palette();
        palette.setColor(QPalette::Window, brand(&OrvantaLibraryDelegate::headerColor));
        view()->setPalette(palette);
    }
    kit::LoadedLayout* loaded = layout();
    if (!loaded || !loaded->bindOutlets({{"containerView", m_containerView},
                                         {"addressContainerView", m_addressContainerView},
                                         {"nameContainerView", m_nameContainerView},
                                         {"buttonsContainerView", m_buttonsContainerView},
                                         {"addressLabel", m_addressLabel},
                                         {"editLabel", m_editLabel},
                                         {"nameTextField", m_nameTextField},
                                         {"saveButton", m_saveButton},
                                         {"deleteButton", m_deleteButton},
                                         {"topSeparator", m_topSeparator},
                                         {"bottomSeparator", m_bottomSeparator}})) {
        return false;
    }
    m_containerView->setCornerRadius(kCardCornerRadius);
    m_containerView->setClipsToBounds(true);

    m_addressLabel->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, 15));
    m_editLabel->setTextColor(Hex::colorWithHexString(QStringLiteral("#4C679E")));
    m_editLabel->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardSemiBoldFontWithSize, 11));
    auto* addressTap =
        new kit::TapGestureRecognizer(this, [this](kit::GestureRecognizer&) { openAddressPicker(); });
    kit::GestureRecognizer::addGestureRecognizer(m_addressContainerView, addressTap);

    // Dereferences both separators, which is safe only because the binding above succeeded.
    for (kit::View* separator : {m_topSeparator.data(), m_bottomSeparator.data()}) {
        separator->setBackgroundColor(brand(&OrvantaLibraryDelegate::borderColor));
        separator->setHairlineThickness(Qt::Vertical, kSeparatorHeight);
    }

    // The name is never edited in place: a touch opens the name dialog instead.
    m_nameTextField->setFocusPolicy(Qt::NoFocus);
    // Mouse events pass through the field to the container, whose tap opens the dialog.
    m_nameTextField->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    auto* nameTap = new kit::TapGestureRecognizer(
        this, [this](kit::GestureRecognizer&) { presentNameAddressModalInputView(); });
    kit::GestureRecognizer::addGestureRecognizer(m_nameContainerView, nameTap);

    // The delete button is always wired, even when updateData hides it.
    connect(m_saveButton, &kit::Control::touchUpInside, this, [this] { saveButtonTapped(); });
    m_deleteButton->setColor(brand(&OrvantaLibraryDelegate::deleteButtonColor),
                             brand(&OrvantaLibraryDelegate::deleteButtonTextColor));
    connect(m_deleteButton, &kit::Control::touchUpInside, this, [this] { deleteButtonTapped(); });
    return true;
}

void ORVEditFavoriteViewController::localizeView() {
    // The title depends only on whether the editor started with a favourite, not on a picked
    // address.
    setTitle(text(m_favorite ? "favorites_edit_title" : "favorites_add_new"));
    m_editLabel->setText(text("edit").toUpper());
    m_saveButton->setTitle(text("settings_save"));
    m_deleteButton->setTitle(text("delete"));
    m_nameTextField->setPlaceholder(text("favorites_address_name"));
    updateData();
}

bool ORVEditFavoriteViewController::eventFilter(QObject* watched, QEvent* event) {
    // Only resizes of the root view matter, and only once it is loaded.
    if (event->type() == QEvent::Resize && isViewLoaded() && watched == view()) {
        layoutViews();
    }
    // The event is always passed on, so the filter never consumes it.
    return ORVBaseViewController::eventFilter(watched, event);
}

void ORVEditFavoriteViewController::layoutViews() {
    if (!m_containerView) {
        return;
    }
    // For a 375-wide view, the card is 375 − 32 = 343 wide.
    const int width = view()->width() - 2 * kCardMargin;
    m_addressContainerView->setGeometry(0, 0, width, kRowHeight);
    // With width 343, the label is 343 − 32 − 50 = 261 wide. The edit label starts at 343 − 16 −
    // 60 = 267.
    m_addressLabel->setGeometry(kTextInset, 0, width - 2 * kTextInset - 50, kRowHeight);
    m_editLabel->setGeometry(width - kTextInset - 60, 0, 60, kRowHeight);
    m_topSeparator->setGeometry(0, kRowHeight, width, 1);
    // Rows sit at y 0 and 61 with separators at 60 and 121, so the button area starts at 122.
    m_nameContainerView->setGeometry(0, kRowHeight + 1, width, kRowHeight);
    m_nameTextField->setGeometry(kTextInset, 4, width - 2 * kTextInset, kRowHeight - 8);
    m_bottomSeparator->setGeometry(0, 2 * kRowHeight + 1, width, 1);
    const int buttonWidth = width - 2 * kTextInset;
    m_saveButton->setGeometry(kTextInset, kButtonTop, buttonWidth, int(kButtonHeight));
    m_deleteButton->setGeometry(kTextInset, kButtonTop + int(kButtonHeight) + kButtonGap, buttonWidth,
                                int(kButtonHeight));
    const int buttonsTop = 2 * kRowHeight + 2;
    m_buttonsContainerView->setGeometry(0, buttonsTop, width, m_buttonsAreaHeight);
    // Card height follows m_buttonsAreaHeight, so updateData must set it before calling here.
    m_containerView->setGeometry(kCardMargin, kCardMargin, width, buttonsTop + m_buttonsAreaHeight);
}

// Returns early before the outlets exist, so callers may call it at any time.
void ORVEditFavoriteViewController::updateData() {
    if (!m_addressLabel) {
        return;
    }
    const bool hasFavorite = m_favorite != nullptr;
    const bool hasAddress = m_address != nullptr;
    // A freshly picked address wins over the favourite's stored one; the search hint shows only
    // when neither exists.
    if (hasAddress) {
        m_addressLabel->setText(m_address->displayStringWithStreetNumber(true));
    } else if (hasFavorite) {
        const auto stored = m_favorite->address();
        m_addressLabel->setText(stored ? DbAddress_OrvantaLibrary::addressDisplayString(*stored) : QString());
    } else {
        m_addressLabel->setText(text("pick_address_hint_search"));
    }
    m_addressLabel->setTextColor(brand(hasFavorite || hasAddress ? &OrvantaLibraryDelegate::textColorDark
                                                                 : &OrvantaLibraryDelegate::textColorLight));
    m_editLabel->setVisible(hasFavorite || hasAddress);
    // Save stays disabled until there is an address or a favourite to save.
    m_saveButton->setEnabled(hasFavorite || hasAddress);
    m_deleteButton->setVisible(hasFavorite);
    // With a favourite: 16 + 50 + 10 + 50 = 126, plus 26 = 152. Without one: 66 + 26 = 92.
    const int lowest = kButtonTop + int(kButtonHeight) + (hasFavorite ? kButtonGap + int(kButtonHeight) : 0);
    m_buttonsAreaHeight = lowest + int(kButtonAreaBottomRoom);
    layoutViews();
}

void ORVEditFavoriteViewController::openAddressPicker() {
    // The picker gets this editor as its delegate in favourite mode; without a navigation
    // controller nothing is shown.
    const auto picker = kit::makeShared<ORVAddressPickerViewController>(
        std::static_pointer_cast<ORVEditFavoriteViewController>(shared_from_this()),
        ORVAddressTypeHelper::Favorite);
    if (const auto navigation = navigationController()) {
        navigation->pushViewController(picker, true);
    }
}

// The picker and the address type are ignored; only the address is kept, and it goes to the store
// only on save.
void ORVEditFavoriteViewController::addressPickerDidPickAddress(kit::ViewController*,
                                                                const std::shared_ptr<ORVAddress>& address,
                                                                unsigned) {
    m_address = address;
    updateData();
    if (const auto navigation = navigationController()) {
        // Pops back to this editor, removing the picker and anything pushed above it.
        navigation->popToViewController(shared_from_this(), true);
    }
}

std::shared_ptr<ORVEditFavoriteNameViewController>
ORVEditFavoriteViewController::presentNameAddressModalInputView() {
    const auto home =
        ORVFavoriteNameSuggestion::suggestionWithTitle(text("favorites_home"), ORVHomeIcon::image());
    const auto work =
        ORVFavoriteNameSuggestion::suggestionWithTitle(text("favorites_work"), ORVWorkIcon::image());
    // The dialog's blocks may run after this editor is gone; the QPointer then makes them do
    // nothing.
    QPointer<ORVEditFavoriteViewController> weakSelf(this);
    const auto dialog = kit::makeShared<ORVEditFavoriteNameViewController>(
        m_addressLabel->text(), QList<std::shared_ptr<ORVFavoriteNameSuggestion>>{home, work},
        [weakSelf](const QString& name) {
            if (weakSelf) {
                weakSelf->m_nameTextField->setText(name);
            }
        },
        [weakSelf](const std::shared_ptr<ORVFavoriteNameSuggestion>& suggestion) {
            if (weakSelf && suggestion) {
                weakSelf->m_nameTextField->setText(suggestion->title());
            }
        });
    // The field starts empty when the current name equals a suggestion title, so the suggestion is
    // not shown twice.
    const QString current = m_nameTextField->text();
    if (current != home->title() && current != work->title()) {
        dialog->setInitialName(current);
    }
    // The dialog is returned so the caller can reach it after presenting.
    presentViewController(dialog, true);
    return dialog;
}

void ORVEditFavoriteViewController::saveButtonTapped() {
    // Nothing to save; this matches the save button being disabled.
    if (!m_favorite && !m_address) {
        return;
    }
    // One favourite per passenger and address: another favourite that this save would replace
    // goes only when the passenger agrees.
    if (const auto replaced = favoriteReplacedBySave()) {
        // The alert delegate shares ownership with the editor but points at this object, keeping
        // the editor alive while the alert is up.
        auto alert =
            kit::makeShared<kit::AlertView>(text("favorites_replace_title"),
                                            NSString_OrvantaLibrary::stringByFillingPlaceholder(
                                                text("favorites_replace_message"),
                                                DbFavorite_OrvantaLibrary::favoriteDisplayString(*replaced)),
                                            std::shared_ptr<kit::AlertViewDelegate>(shared_from_this(), this),
                                            text("cancel"), QStringList{text("favorites_replace")});
        alert->setTag(ReplaceAlertTag);
        alert->show();
        return;
    }
    save();
}

void ORVEditFavoriteViewController::alertViewDidDismissWithButtonIndex(kit::AlertView& alertView,
                                                                       int buttonIndex) {
    // Index 1 is taken as the single replace button; any other index cancels and leaves the store
    // unchanged.
    if (alertView.tag() == ReplaceAlertTag && buttonIndex == 1) {
        save();
    }
}

std::shared_ptr<DbFavorite> ORVEditFavoriteViewController::favoriteReplacedBySave() const {
    // Renaming without a new address replaces nothing.
    if (!m_address) {
        return nullptr;
    }
    // Asked of the favourites as stored, so that a cancelled save leaves the store as it was.
    for (const auto& other :
         ORVAddressManager::favoritesOfPlace(m_address->toJSONDictionaryWithGeoInfo(), currentUsername())) {
        // The favourite being edited never counts as a replacement.
        if (other == m_favorite) {
            continue;
        }
        // An edited favourite moved here deletes the other; a new one is the other, renamed (its
        // own name is lost only when it has one).
        const bool renamed =
            DbFavorite_OrvantaLibrary::hasCustomLabel(*other) && other->label() != m_nameTextField->text();
        // Only the first other favourite of the place decides. For a new favourite named "Gym" at
        // a place whose favourite has a custom label "Home", "Home" is returned and the alert
        // shows.
        return m_favorite || renamed ? other : nullptr;
    }
    return nullptr;
}

// Changes objects in the store in a fixed order and writes them once at the end; a failed lookup
// leaves the favourite unchanged.
void ORVEditFavoriteViewController::save() {
    const QString username = currentUsername();
    const QString name = m_nameTextField->text();
    if (m_address) {
        const QJsonObject picked = m_address->toJSONDictionaryWithGeoInfo();
        // One favourite per passenger and place: a new favourite of a place that has one is that
        // one; any other favourite of the place goes.
        const auto same = ORVAddressManager::favoritesOfPlace(picked, username);
        // A new favourite adopts the place's first existing favourite instead of adding a
        // duplicate.
        if (!m_favorite) {
            m_favorite = same.value(0);
        }
        // The stored address is built from the picked place and assigned to the favourite, whether
        // adopted or new.
        const auto stored = ORVAddressManager::dbAddressFromJSONDictionary(picked, false);
        if (!m_favorite) {
            m_favorite = ORVAddressManager::addFavoriteAddress(stored, username, false);
        }
        // Removal happens after the adopted or new favourite is fixed, so that favourite itself
        // survives.
        for (const auto& other : same) {
            if (other != m_favorite) {
                ORVAddressManager::removeFavorite(other, false);
            }
        }
        m_favorite->setAddress(stored);
    }
    // Without a picked address, only the name of the existing favourite changes; saveButtonTapped
    // guarantees m_favorite is set in that case.
    m_favorite->setLabel(name);
    ORVAddressManager::save();
    // The delegate hears of the save before the editor pops.
    if (const auto editorDelegate = delegate()) {
        editorDelegate->editFavoriteViewControllerDidSaveFavorite(this, m_favorite);
    }
    pop();
}

void ORVEditFavoriteViewController::deleteButtonTapped() {
    if (!m_favorite) {
        return;
    }
    // A copy is taken so the delegate gets the removed favourite; m_favorite itself is kept.
    const auto deleted = m_favorite;
    ORVAddressManager::removeFavorite(deleted, false);
    ORVAddressManager::save();
    if (const auto editorDelegate = delegate()) {
        editorDelegate->editFavoriteViewControllerDidDeleteFavorite(this, deleted);
    }
    pop();
}

// Pops only when this editor is on top, so calling it while the picker or another screen is above
// does nothing.
void ORVEditFavoriteViewController::pop() {
    if (const auto navigation = navigationController();
        navigation && navigation->topViewController().get() == this) {
        navigation->popViewControllerAnimated(true);
    }
}
