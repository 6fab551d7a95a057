/*
 * Implements the favourite-naming dialog on top of the modal table base. The constructor wraps
 * each suggestion in a QVariant row object; the base's row-select callback unwraps it and passes
 * it to the select block. The cell and footer hooks then fill in the suggestion rows and build a
 * footer holding the free-text name field. viewDidLoad fixes the table height so the rows and the
 * footer are always both visible. Save only proceeds with a non-empty field. It swaps in a
 * one-shot base save action that delivers the name after the base closes the dialog.
 */
#include "addresses/ORVEditFavoriteNameViewController.h"

#include "addresses/ORVFavoriteMenuTableViewCell.h"
#include "artwork/icons/ORVBrandColor.h"
#include "core/ORVTexts.h"
#include "core/OrvantaLibraryDelegate.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/text/ORVSimpleTextField.h"

#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/table/TableView.h"

#include <QLayout>

namespace {
constexpr int kFieldSideMargin = 16;
constexpr int kFieldHeight = 54;
constexpr int kFieldBottomMargin = 20;
constexpr double kLineHeight = 0.5;

// Row objects keep the suggestions' order, so row n of the table matches m_suggestions[n].
QVariantList suggestionObjects(const QList<std::shared_ptr<ORVFavoriteNameSuggestion>>& suggestions) {
    QVariantList objects;
    for (const auto& suggestion : suggestions) {
        objects << QVariant::fromValue(suggestion);
    }
    return objects;
}
} // namespace

ORVEditFavoriteNameViewController::ORVEditFavoriteNameViewController(
    const QString&, const QList<std::shared_ptr<ORVFavoriteNameSuggestion>>& suggestions,
    NameAction saveButtonAction, SuggestionAction didSelectRowAction)
    : ORVModalTableViewController(
          QStringLiteral("settings_save"), QStringLiteral("cancel"), {}, {},
          [didSelectRowAction](const QVariant& object) {
              // Captured by value, so the block outlives the constructor; an empty block makes a
              // row tap only close the dialog.
              if (didSelectRowAction) {
                  didSelectRowAction(object.value<std::shared_ptr<ORVFavoriteNameSuggestion>>());
              }
          },
          QStringLiteral("favorites_name_address"),
          ORVModalTableViewCellClass::of<ORVFavoriteMenuTableViewCell>(), suggestionObjects(suggestions),
          kVisibleRows),
      m_suggestions(suggestions), m_nameAction(std::move(saveButtonAction)) {}

ORVEditFavoriteNameViewController::~ORVEditFavoriteNameViewController() = default;

// The base must load first because tableView() and containerView() are only available after it.
void ORVEditFavoriteNameViewController::viewDidLoad() {
    ORVModalTableViewController::viewDidLoad();
    // The own-name field lies in the list's footer, under the suggestions: the list dialog's one
    // row fewer on the smallest phones would scroll it out of sight, so the list keeps room for
    // both suggestions and the field on every phone.
    if (kit::TableView* table = tableView()) {
        // With cells of height h, this is 2h + 120, one full row per visible suggestion plus the
        // footer.
        table->setFixedHeight(int(kVisibleRows * ORVFavoriteMenuTableViewCell::cellHeight() + kFooterHeight));
        // Forces the container's layout to apply the new fixed height now instead of on a later
        // pass.
        if (containerView() && containerView()->layout()) {
            containerView()->layout()->activate();
        }
    }
}

// With no field yet, or an empty one, the touch does nothing and the dialog stays open.
void ORVEditFavoriteNameViewController::didTouchSaveButton(QObject* sender) {
    if (!m_nameTextField || m_nameTextField->text().isEmpty()) {
        return;
    }
    const QString name = m_nameTextField->text();
    // The stored action is moved out and cleared, so the name is delivered at most once even if
    // save is touched again while the dialog is closing.
    const NameAction action = m_nameAction;
    m_nameAction = {};
    // The base closes the dialog first; the name goes out after the slide-down.
    setSaveButtonAction([action, name](QVariantList&) {
        if (action) {
            action(name);
        }
    });
    // The base runs the action just installed; its QVariantList argument is ignored.
    ORVModalTableViewController::didTouchSaveButton(sender);
}

// The base creates the cell; this method only overwrites the title and icon when the cell is a
// favourite-menu cell.
kit::TableViewCell*
ORVEditFavoriteNameViewController::tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                  const kit::IndexPath& indexPath) {
    kit::TableViewCell* cell =
        ORVModalTableViewController::tableViewCellForRowAtIndexPath(tableView, indexPath);
    auto* menuCell = qobject_cast<ORVFavoriteMenuTableViewCell*>(cell);
    // QList::value returns a null pointer for rows beyond the list, so such rows keep whatever the
    // base put in them.
    const auto suggestion = m_suggestions.value(indexPath.row);
    if (menuCell && suggestion) {
        if (kit::Label* title = menuCell->titleLabel()) {
            title->setText(suggestion->title());
        }
        if (kit::ImageView* icon = menuCell->iconImageView()) {
            icon->setImage(UIImage_OrvantaLibrary::imageOf(suggestion->image()));
        }
    }
    return cell;
}

// The same height for every section; viewDidLoad uses this constant too, so the two must stay
// equal.
double ORVEditFavoriteNameViewController::tableViewHeightForFooterInSection(kit::TableView&, int) {
    return kFooterHeight;
}

// This can run again when the table reloads, and each call builds a new field.
QWidget* ORVEditFavoriteNameViewController::tableViewViewForFooterInSection(kit::TableView& tableView, int) {
    auto* footer = new kit::View;
    footer->setObjectName(QStringLiteral("nameFooter"));
    footer->resize(tableView.width(), int(kFooterHeight));
    footer->setBackgroundColor(Qt::white);
    auto* line = new kit::View(footer);
    line->setBackgroundColor(ORVBrandColor::color(&OrvantaLibraryDelegate::borderColor));
    line->setHairlineThickness(Qt::Vertical, kLineHeight);
    line->setGeometry(0, 0, footer->width(), 1);

    // Keeps text typed into an earlier field across a rebuild; only the first build uses the
    // initial name, so setInitialName must be called before the footer is first requested.
    const QString previous = m_nameTextField ? m_nameTextField->text() : m_initialName;
    // 120 − 20 − 54 = 46, leaving 20 points under the field.
    const int fieldTop = int(kFooterHeight) - kFieldBottomMargin - kFieldHeight;
    m_nameTextField = new ORVSimpleTextField(footer);
    m_nameTextField->setObjectName(QStringLiteral("nameTextField"));
    // Made in code, so set up here: the brand's font and colour in its box.
    m_nameTextField->initWithFrame(
        QRect(kFieldSideMargin, fieldTop, footer->width() - 2 * kFieldSideMargin, kFieldHeight));
    // Placeholder and word capitalisation are set after initWithFrame, which would otherwise apply
    // its own defaults.
    m_nameTextField->setPlaceholder(ORVTexts::text(QStringLiteral("favorites_address_name")));
    m_nameTextField->setAutocapitalizationType(kit::TextInputTraits::AutocapitalizationType::Words);
    m_nameTextField->setText(previous);

    auto* info = new kit::Label(footer);
    info->setTextColor(ORVBrandColor::color(&OrvantaLibraryDelegate::textColorLight));
    info->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, 11));
    info->setAlignment(Qt::AlignCenter);
    info->setText(ORVTexts::text(QStringLiteral("favorites_name_address_enter_name")));
    // The hint fills the 46-point band above the field, across the full footer width.
    info->setGeometry(0, 0, footer->width(), fieldTop);
    // Kept in a QPointer, so it reads as null once the table deletes the footer.
    m_footer = footer;
    return footer;
}
