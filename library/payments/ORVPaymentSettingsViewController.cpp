/*
 * Shows the signed-in passenger's payment methods in a single table section and routes each action
 * on that list. viewDidLoad binds the outlets, wires the add button, sets the texts and makes the
 * screen its own table data source and delegate. Each viewWillAppear clears the section and
 * rebuilds it from the current user. If any method cannot be listed, one alert offers a retry,
 * which reloads the user from the API and rebuilds the list. A selected row opens an editor chosen
 * by the method's kind. A cell's warning button opens the card-expiry sheet; the sheet's add
 * request only sets a flag, and viewDidAppear acts on it once the sheet has gone.
 */
#include "payments/ORVPaymentSettingsViewController.h"

#include "artwork/icons/ORVBrandColor.h"
#include "core/ORVAppUtil.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVPaymentType.h"
#include "core/ORVTexts.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "payments/ORVCardExpireViewController.h"
#include "payments/ORVCrudCreditCardViewController.h"
#include "payments/ORVCrudPaymentMethodViewController.h"
#include "payments/ORVDefaultPaymentMethodCell.h"
#include "payments/ORVEditNonExternalProviderPaymentTypeViewController.h"
#include "payments/ORVExpiresInXDaysButton.h"
#include "payments/ORVPaymentMethodCell.h"
#include "shell/ORVNavigationViewController.h"
#include "ui/extensions/ViewTag.h"
#include "ui/modal/ORVDialogButtons.h"
#include "ui/table/ORVTableViewRow.h"
#include "ui/table/ORVTableViewSection.h"
#include "ui/table/ORVTableViewStyler.h"

#include "kit/net/HTTPRequestOperation.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"

namespace {

const QString kScreenName = QStringLiteral("Betalsätt");
// Marks a warning button this screen already listens to, so a reused cell is not wired twice.
const char* const kWiredProperty = "paymentSettingsWired";
// rowWithCellClass takes the cell style as an integer, so the Subtitle style is converted once
// here.
constexpr qint64 kSubtitleStyle = static_cast<qint64>(kit::TableViewCell::Style::Subtitle);

using ORVTexts::text;

/// The rows of this screen are built of the payment method cell and its default subclass.
bool isPaymentMethodCellClass(const QString& name) {
    // The names are compared exactly, not by inheritance, so the default subclass must be listed
    // beside its base.
    return name == QLatin1String(ORVPaymentMethodCell::staticMetaObject.className()) ||
           name == QLatin1String(ORVDefaultPaymentMethodCell::staticMetaObject.className());
}

} // namespace

ORVPaymentSettingsViewController::ORVPaymentSettingsViewController() = default;

ORVPaymentSettingsViewController::~ORVPaymentSettingsViewController() {
    // The table was given this screen as data source and delegate; clearing both means the table
    // refers to neither once the screen is destroyed.
    if (m_tableView) {
        m_tableView->setDataSource({});
        m_tableView->setDelegate({});
    }
}

void ORVPaymentSettingsViewController::viewDidLoad() {
    ORVBackgroundViewControllerWithElasticHeader::viewDidLoad();
    setScreenName(kScreenName);
    // Without a layout the outlets stay null, and the methods below check them before use.
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets({kit::Outlet(QStringLiteral("tableView"), m_tableView),
                             kit::Outlet(QStringLiteral("tableFooterView"), m_tableFooterView),
                             kit::Outlet(QStringLiteral("addCardOrPayPalButton"), m_addCardOrPayPalButton)});
    }
    ORVDialogButtons::onTouch(m_addCardOrPayPalButton, this,
                              [this](QObject* sender) { addCardOrPayPalButtonTouched(sender); });
    localizeView();
    setupTableView();
}

void ORVPaymentSettingsViewController::setupTableView() {
    if (!m_tableView) {
        return;
    }
    // The footer holds the add button, so it is shown only while card payments are enabled.
    // Otherwise it is hidden and an empty View takes its place as the table footer.
    if (ORVClientConfigManager::sharedManager().creditCardPaymentsEnabled() && m_tableFooterView) {
        m_tableView->setTableFooterView(m_tableFooterView);
    } else {
        if (m_tableFooterView) {
            m_tableFooterView->hide();
        }
        m_tableView->setTableFooterView(new kit::View);
    }
    if (m_tableFooterView) {
        // A thin line across the footer's top edge, screen-wide, is drawn whether or not the
        // footer is shown.
        ORVTableViewStyler::addThinHoriztonalLineBetweenPoint(
            QPointF(0, 0), QPointF(static_cast<qreal>(ORVAppUtil::screenWidth()), 0), m_tableFooterView);
    }
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setSeparatorColor(ORVBrandColor::color(&OrvantaLibraryDelegate::lineColor));
    // shared_from_this needs the screen to be owned by a shared_ptr, as viewController() provides.
    // The aliasing pointers share that ownership while pointing at the data-source and delegate
    // bases.
    auto self = std::static_pointer_cast<ORVPaymentSettingsViewController>(shared_from_this());
    m_tableView->setDataSource(std::shared_ptr<kit::TableViewDataSource>(self, this));
    m_tableView->setDelegate(std::shared_ptr<kit::TableViewDelegate>(self, this));
}

void ORVPaymentSettingsViewController::localizeView() {
    if (m_addCardOrPayPalButton) {
        // With wallet payments enabled the button title mentions the wallet as well as a card.
        const bool withWallet = ORVClientConfigManager::sharedManager().payPalPaymentsEnabled();
        m_addCardOrPayPalButton->setTitle(
            text(withWallet ? QStringLiteral("add_card_or_paypal") : QStringLiteral("card_submit_title")),
            kit::Control::Normal);
    }
    setTitle(text(QStringLiteral("settings_payment")));
}

void ORVPaymentSettingsViewController::viewWillAppear(bool animated) {
    ORVBackgroundViewControllerWithElasticHeader::viewWillAppear(animated);
    // The list is rebuilt on every appearance, so changes made in the editors presented over this
    // screen show up on return.
    resetTableViewAndReloadWithUserPaymentSection();
}

void ORVPaymentSettingsViewController::viewDidAppear(bool animated) {
    ORVBackgroundViewControllerWithElasticHeader::viewDidAppear(animated);
    if (m_shouldPresentAddPaymentMethodViewControllerWhenAppearing) {
        // The flag is cleared before presenting, so a later appearance does not open the add
        // screen a second time.
        m_shouldPresentAddPaymentMethodViewControllerWhenAppearing = false;
        presentAddCardOrPayPalViewControllerAndDeleteOrReplacePaymentTypeUponCompletion(
            m_paymentTypeToBeReplacedOrDeleted);
    }
}

// ---- the list ----

void ORVPaymentSettingsViewController::resetTableViewAndReloadWithUserPaymentSection() {
    if (!m_tableView) {
        return;
    }
    m_tableView->sections().removeAllSections();
    setupUserPaymentSection();
    m_tableView->reloadData();
}

void ORVPaymentSettingsViewController::setupUserPaymentSection() {
    // The empty section is added before the user check, so a signed-out passenger still sees its
    // header with no rows.
    auto section = std::make_shared<ORVTableViewSection>(QString(), text(QStringLiteral("my_payment_types")),
                                                         std::vector<ORVTableViewSection::Row>{});
    m_tableView->sections().addSection(section);
    const auto user = ORVUserManager::sharedManager().currentUser();
    if (!user) {
        return;
    }
    // With no default id, 0 is used, so only a method whose id is 0 would be labelled default. For
    // example, with defaultId 42 the method with id 42 gets ORVDefaultPaymentMethodCell.
    const qint64 defaultId = user->defaultPaymentId().value_or(0);
    bool invalid = addRowsWithData(user->paymentTypesCreditCards(), defaultId, *section);
    // The call comes before `|| invalid`, so every list is still added after an earlier list
    // reported an invalid method. Rows appear as cards, then wallet accounts, then non-external
    // methods.
    invalid = addRowsWithData(user->paymentTypesPayPalAccounts(), defaultId, *section) || invalid;
    invalid = addRowsWithData(user->paymentTypesNonExternalProvider(), defaultId, *section) || invalid;
    // However many lists hold a method that cannot be shown, the passenger hears it once.
    if (invalid) {
        showInvalidPaymentTypesAlert();
    }
}

bool ORVPaymentSettingsViewController::addRowsWithData(
    const QList<std::shared_ptr<ORVPaymentType>>& paymentTypes, qint64 defaultId,
    ORVTableViewSection& section) {
    bool invalid = false;
    for (const auto& paymentType : paymentTypes) {
        // A null entry or an entry that fails the check is skipped, but it still triggers the
        // alert.
        if (!paymentType || !hasValidaPaymentType(*paymentType)) {
            invalid = true;
            continue;
        }
        // A method without an id is never the default.
        const bool isDefault = paymentType->paymentId() && *paymentType->paymentId() == defaultId;
        const ORVTableViewCellClass cellClass = isDefault
                                                    ? ORVTableViewCellClass::of<ORVDefaultPaymentMethodCell>()
                                                    : ORVTableViewCellClass::of<ORVPaymentMethodCell>();
        // The row keeps the method itself as its data; tableViewDidSelectRowAtIndexPath reads it
        // back.
        section.rows().addRow(ORVTableViewRow::rowWithCellClass(cellClass, kSubtitleStyle, QString(),
                                                                QVariant::fromValue(paymentType), true));
    }
    return invalid;
}

bool ORVPaymentSettingsViewController::hasValidaPaymentType(const ORVPaymentType& paymentType) {
    // A method is listable only if it has a non-empty display name.
    return !paymentType.displayName().isEmpty();
}

void ORVPaymentSettingsViewController::showInvalidPaymentTypesAlert() {
    auto self = std::static_pointer_cast<ORVPaymentSettingsViewController>(shared_from_this());
    auto alert = kit::makeShared<kit::AlertView>(
        text(QStringLiteral("error_title")), text(QStringLiteral("error_invalid_payment_options")),
        std::shared_ptr<kit::AlertViewDelegate>(self, this), text(QStringLiteral("ok")),
        QStringList{text(QStringLiteral("retry"))});
    alert->show();
}

void ORVPaymentSettingsViewController::alertViewClickedButtonAtIndex(kit::AlertView&, int buttonIndex) {
    // Only button index 1 triggers the refresh; any other button just closes the alert.
    if (buttonIndex != 1) {
        return;
    }
    ORVUserManager& userManager = ORVUserManager::sharedManager();
    // The guard stops the rebuild if the screen is gone before the API answers. A failed update is
    // ignored and leaves the list unchanged.
    QPointer<ORVPaymentSettingsViewController> guard(this);
    userManager.updateUserFromAPI(
        userManager.currentUser(), false, QString(),
        [guard](const std::shared_ptr<ORVUser>&) {
            if (guard) {
                guard->resetTableViewAndReloadWithUserPaymentSection();
            }
        },
        [](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) {});
}

// ---- table ----

kit::TableViewCell*
ORVPaymentSettingsViewController::tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                 const kit::IndexPath& indexPath) {
    // The base class builds the cell from the row; payment cells then get their padding, no
    // payment accessory, and their warning buttons wired.
    kit::TableViewCell* cell = ORVKeyedTableDataSource::tableViewCellForRowAtIndexPath(tableView, indexPath);
    if (auto* paymentCell = qobject_cast<ORVPaymentMethodCell*>(cell)) {
        paymentCell->setPaddingX(16);
        paymentCell->setPaymentMethodAcessoryType(ORVPaymentMethodCell::NoAccessory);
        wireWarningButton(paymentCell->paymentErrorButton());
        wireWarningButton(paymentCell->paymentWillExpireInXDaysButton());
    }
    if (cell) {
        // Every cell that was built gets the disclosure indicator, whatever its class.
        cell->setAccessoryType(kit::TableViewCell::AccessoryType::DisclosureIndicator);
    }
    return cell;
}

void ORVPaymentSettingsViewController::wireWarningButton(kit::Button* button) {
    // Cells are reused, so the property marks a button that is already wired. Without the mark,
    // each reuse would add another handler and one touch would open several sheets.
    if (!button || button->property(kWiredProperty).toBool()) {
        return;
    }
    button->setProperty(kWiredProperty, true);
    ORVDialogButtons::onTouch(button, this,
                              [this](QObject* sender) { didTouchPaymentWarningButton(sender); });
}

double ORVPaymentSettingsViewController::tableViewHeightForRowAtIndexPath(kit::TableView& tableView,
                                                                          const kit::IndexPath& indexPath) {
    return heightOfRow(tableView, indexPath);
}

void ORVPaymentSettingsViewController::tableViewWillDisplayCell(kit::TableView&, kit::TableViewCell& cell,
                                                                const kit::IndexPath&) {
    ORVTableViewStyler::removeSeparatorInsetFromCell(&cell);
}

void ORVPaymentSettingsViewController::tableViewDidSelectRowAtIndexPath(kit::TableView&,
                                                                        const kit::IndexPath& indexPath) {
    const auto row = m_tableView ? m_tableView->sections().rowAtIndexPath(indexPath) : nullptr;
    // Only rows built from the two payment cell classes open an editor.
    if (!row || !row->cellClass() || !isPaymentMethodCellClass(row->cellClass()->name)) {
        return;
    }
    const auto paymentType = row->data().value<std::shared_ptr<ORVPaymentType>>();
    if (!paymentType) {
        return;
    }
    // External-provider methods open the payment-method editor; every other kind opens the
    // non-external editor.
    if (paymentType->type() == ORVPaymentType::TypeExternal) {
        presentViewController(
            ORVCrudPaymentMethodViewController::
                crudPaymentControllerWrappedInNavigationControllerWithPaymentTypeOrNil(paymentType),
            true);
    } else {
        presentViewController(
            ORVEditNonExternalProviderPaymentTypeViewController::
                editNonExternalProviderPaymentTypeViewControllerWrappedInNavigationControllerWithPaymentType(
                    paymentType),
            true);
    }
}

// ---- adding and warnings ----

void ORVPaymentSettingsViewController::addCardOrPayPalButtonTouched(QObject*) {
    presentAddCardOrPayPalViewController();
}

void ORVPaymentSettingsViewController::presentAddCardOrPayPalViewController() {
    // A null method means the new method neither replaces nor deletes anything.
    presentAddCardOrPayPalViewControllerAndDeleteOrReplacePaymentTypeUponCompletion(nullptr);
}

void ORVPaymentSettingsViewController::
    presentAddCardOrPayPalViewControllerAndDeleteOrReplacePaymentTypeUponCompletion(
        const std::shared_ptr<ORVPaymentType>& paymentType) {
    // The method is turned into the ids to replace and to delete, and these are passed to the
    // add-card screen.
    const auto [replaceId, deleteId] = ORVCrudCreditCardViewController::successionForNoticeOf(paymentType);
    presentViewController(
        ORVCrudCreditCardViewController::
            crudCreditCardControllerWrappedInNavigationControllerWithCustomBroadcastIdentifier(
                QString(), text(QStringLiteral("add_payment_types")), {},
                ORVClientConfigManager::sharedManager().payPalPaymentsEnabled(), false, replaceId, deleteId),
        true);
}

void ORVPaymentSettingsViewController::didTouchPaymentWarningButton(QObject* sender) {
    const auto user = ORVUserManager::sharedManager().currentUser();
    if (!user || !sender) {
        return;
    }
    // The button's tag carries the payment method id.
    const auto paymentType = user->paymentTypeWithId(static_cast<qint64>(ViewTag::tag(sender)));
    auto self = std::static_pointer_cast<ORVPaymentSettingsViewController>(shared_from_this());
    // The sheet reports back to this screen, which answers only the add request.
    auto sheet =
        ORVCardExpireViewController::newCardExpireThatWillBePresentedViewControllerPresentedByViewController(
            this,
            std::weak_ptr<ORVCardExpireViewControllerDelegate>(
                std::shared_ptr<ORVCardExpireViewControllerDelegate>(self, this)),
            paymentType, QString(), text(QStringLiteral("cancel")));
    presentViewController(sheet, true);
}

bool ORVPaymentSettingsViewController::respondsToCardExpireMethod(Method method) const {
    // Only the add request is answered; the sheet's other callbacks go elsewhere.
    return method == Method::DidTouchAddPaymentTypeButton;
}

void ORVPaymentSettingsViewController::
    didTouchAddPaymentTypeButtonAndShouldBeReplacedOrDeletedPaymentTypeUponRegistration(
        const std::shared_ptr<ORVPaymentType>& paymentType) {
    // Nothing is presented here because the sheet is still on screen. viewDidAppear opens the add
    // screen, with this method to replace or delete, once the sheet has been dismissed.
    m_shouldPresentAddPaymentMethodViewControllerWhenAppearing = true;
    m_paymentTypeToBeReplacedOrDeleted = paymentType;
}
