/*
 * Builds the editor of a stored online-wallet account on top of the shared payment-method screen.
 * viewDidLoad lets the base screen bind its outlets first, then fills the account and name fields,
 * lays the table out as three sections and removes the card and wallet tabs for good. The account
 * row only displays the edited method's e-mail; the name and default rows are the editable part,
 * and the last row holds the base screen's buttons. Validation is overridden so that no input can
 * turn the add button off.
 */
#include "payments/ORVCrudPayPalViewController.h"

#include "core/ORVAppUtil.h"
#include "core/ORVTexts.h"
#include "ui/table/ORVTableViewRow.h"
#include "ui/table/ORVTableViewSection.h"
#include "ui/table/ORVTableViewStyler.h"
#include "ui/text/ORVTextField.h"

#include "kit/ui/controls/LaidOutText.h"

namespace {

using ORVTexts::text;

const QString kScreenName = QStringLiteral("Redigera betalmedel (PayPal)");
constexpr double kButtonsHeight = 157;
constexpr int kEdgeInset = 16;

} // namespace

void ORVCrudPayPalViewController::viewDidLoad() {
    ORVCrudPaymentMethodViewController::viewDidLoad();
    setScreenName(kScreenName);
    if (tableView()) {
        tableView()->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    }
    // The name field shows the stored method's name, which the base screen's viewDidLoad already
    // set.
    if (ORVTextField* name = cardNameTextField()) {
        name->setPlaceholder(text(QStringLiteral("paypal_name")));
        name->setText(name->text()); // the floating label follows the text given before the placeholder
    }
    if (ORVTextField* account = paypalAccountTextField()) {
        // Shown only, never edited or read back: the field shows what one line can.
        account->setText(
            kit::LaidOutText::of(editedPaymentType() ? editedPaymentType()->emailAddress() : QString(), 1,
                                 kit::TextStyle::LineBreakMode::TruncateTail));
        // Disabled so the row can't be edited, with grey text to set it apart from the editable
        // rows.
        account->setEnabled(false);
        account->setPlaceholder(text(QStringLiteral("paypal_account")));
        account->setTextColor(QColor(128, 128, 128));
    }
    if (ORVTableView* table = tableView()) {
        ORVTableViewSections& sections = table->sections();
        // The account row sits alone in an untitled section, ahead of the keyed section that holds
        // the name and default rows, with the buttons last.
        sections.addSection(ORVTableViewSection::sectionWithKey(
            QString(), {ORVTableViewRow::rowWithCellInstance(paypalAccountCell(), CellHeight)}));
        sections.addSection(ORVTableViewSection::sectionWithKey(
            CardSettingsSectionKey, {ORVTableViewRow::rowWithCellInstance(cardNameCell(), CellHeight),
                                     ORVTableViewRow::rowWithCellInstance(defaultCardCell(), CellHeight)}));
        sections.addSection(ORVTableViewSection::sectionWithKey(
            QString(), {ORVTableViewRow::rowWithCellInstance(buttonsCell(), kButtonsHeight)}));
    }
    // Here this only ends up enabling the add button through the base hook.
    validateAllInputs();
    // A stored wallet has no card page to switch to: the tabs are hidden, the pager stops
    // scrolling and its content shrinks to one page.
    removeSwitchViews();
    setupTableViewStyling();
    if (tableView()) {
        // The sections were added after the base screen loaded, so the table is reloaded to show
        // them.
        tableView()->reloadData();
    }
}

void ORVCrudPayPalViewController::validateAllInputs() {
    validateAllInputsWithChildInputsValid(true);
}

// The given validity is ignored and true is always passed on, so a name change (which the base
// screen reports as false) never disables the add button.
void ORVCrudPayPalViewController::validateAllInputsWithChildInputsValid(bool) {
    ORVCrudPaymentMethodViewController::validateAllInputsWithChildInputsValid(true);
}

void ORVCrudPayPalViewController::setupTableViewStyling() {
    ORVTableView* table = tableView();
    if (!table) {
        return;
    }
    QMarginsF inset = table->contentInset();
    // Only the top inset changes; the table's other insets are kept as they are.
    inset.setTop(16);
    table->setContentInset(inset);
    const int width = int(ORVAppUtil::screenWidth());
    // The account cell alone takes a light grey fill and the third flag set; the buttons cell
    // alone takes the fourth, as the first and last cells of the stack.
    ORVTableViewStyler::addRoundedCornersToCell(paypalAccountCell(), width, CellHeight, kEdgeInset, true,
                                                false, QColor::fromRgbF(0.9f, 0.9f, 0.9f), false);
    ORVTableViewStyler::addRoundedCornersToCell(cardNameCell(), width, CellHeight, kEdgeInset, false, false,
                                                Qt::white, false);
    ORVTableViewStyler::addRoundedCornersToCell(defaultCardCell(), width, CellHeight, kEdgeInset, false,
                                                false, Qt::white, false);
    ORVTableViewStyler::addRoundedCornersToCell(buttonsCell(), width, kButtonsHeight, kEdgeInset, false, true,
                                                Qt::white, false);
    // Every row below the account row gets a separator inset by kEdgeInset on both sides.
    for (kit::TableViewCell* cell : {defaultCardCell(), buttonsCell(), cardNameCell()}) {
        ORVTableViewStyler::addSeparatorWithLeftInset(kEdgeInset, kEdgeInset, cell);
    }
}
