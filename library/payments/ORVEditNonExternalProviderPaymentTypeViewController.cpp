/*
 * Runs the screen that can only make a payment method the card processor does not hold the
 * passenger's default. viewDidLoad binds the layout outlets, fills the name field and the switch
 * from the payment type and the current user, and builds a one-section table of three prepared
 * cells styled as a rounded panel. Turning the switch on enables save. Saving blocks the button,
 * shows a progress overlay and asks the user manager to update the default id, then either
 * dismisses the screen or unblocks the button and shows a connection alert.
 */
#include "payments/ORVEditNonExternalProviderPaymentTypeViewController.h"

#include "artwork/icons/ORVBrandColor.h"
#include "core/ORVAppUtil.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVTexts.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "payments/ORVCrudPaymentMethodViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/table/ORVTableViewRow.h"
#include "ui/table/ORVTableViewSection.h"
#include "ui/table/ORVTableViewStyler.h"

#include "kit/net/HTTPRequestOperation.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"

#include <limits>

namespace {

// Set as the screen name, so it is also the category of the save outcome events.
const QString kScreenName = QStringLiteral("Byt förvaltbetalsätt");
constexpr double kRowHeight = 54;
constexpr double kSaveRowHeight = 87;
constexpr int kEdgeInset = 16;

using ORVTexts::text;

} // namespace

ORVEditNonExternalProviderPaymentTypeViewController::ORVEditNonExternalProviderPaymentTypeViewController(
    std::shared_ptr<ORVPaymentType> paymentType)
    : m_paymentType(std::move(paymentType)) {}

// The table holds its data source and delegate as shared pointers into this controller, so both
// are cleared before the controller goes.
ORVEditNonExternalProviderPaymentTypeViewController::~ORVEditNonExternalProviderPaymentTypeViewController() {
    if (m_tableView) {
        m_tableView->setDataSource({});
        m_tableView->setDelegate({});
    }
}

std::shared_ptr<ORVNavigationViewController> ORVEditNonExternalProviderPaymentTypeViewController::
    editNonExternalProviderPaymentTypeViewControllerWrappedInNavigationControllerWithPaymentType(
        const std::shared_ptr<ORVPaymentType>& paymentType) {
    return ORVNavigationViewController::wrapInNavigationController(
        kit::makeShared<ORVEditNonExternalProviderPaymentTypeViewController>(paymentType));
}

void ORVEditNonExternalProviderPaymentTypeViewController::viewDidLoad() {
    ORVBackgroundViewController::viewDidLoad();
    // Outlets are bound only when a layout has loaded; otherwise every field stays null and the
    // check below returns early.
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets({{"tableView", m_tableView},
                             {"defaultPaymentTypeCell", m_defaultPaymentTypeCell},
                             {"paymentTypeNameCell", m_paymentTypeNameCell},
                             {"saveButtonCell", m_saveButtonCell},
                             {"paymentTypeTextField", m_paymentTypeTextField},
                             {"defaultPaymentTypeSwitch", m_defaultPaymentTypeSwitch},
                             {"defaultPaymentTypeLabel", m_defaultPaymentTypeLabel},
                             {"saveButton", m_saveButton}});
    }
    setScreenName(kScreenName);
    setLeftNavigationItemToDismiss();
    // Without these outlets or a payment type only the screen name and the dismiss item are set:
    // the table gets no rows and the cells no styling.
    if (!m_tableView || !m_paymentTypeTextField || !m_defaultPaymentTypeSwitch || !m_saveButton ||
        !m_paymentType) {
        return;
    }
    const auto user = ORVUserManager::sharedManager().currentUser();
    // A missing user or default id becomes 0, and so does a missing payment id, so with no default
    // set only a method with no id or id 0 reads as the default.
    const qint64 defaultId = user ? user->defaultPaymentId().value_or(0) : 0;
    const bool isDefault = m_paymentType->paymentId().value_or(0) == defaultId;
    m_defaultPaymentTypeSwitch->setOn(isDefault);
    // The current default's switch stays on and locked, so a default cannot be unset from this
    // screen.
    m_defaultPaymentTypeSwitch->setEnabled(!isDefault);
    m_defaultPaymentTypeSwitch->setOnTintColor(
        ORVBrandColor::color(&OrvantaLibraryDelegate::primaryButtonColor));
    connect(m_defaultPaymentTypeSwitch, &kit::Switch::valueChanged, this,
            [this] { toggledDefaultPaymentTypeSwitch(m_defaultPaymentTypeSwitch); });
    // Save starts disabled and is enabled only by turning the switch on.
    m_saveButton->setEnabled(false);
    m_saveButton->setTitle(text("settings_save"));
    connect(m_saveButton, &kit::Control::touchUpInside, this, [this] { saveButtonTapped(m_saveButton); });

    m_paymentTypeTextField->setTextColor(QColor(128, 128, 128));
    // A pay-in-car method has no name to show, so the field stays empty under the pay-in-car
    // placeholder; other methods show their name over their display type.
    if (m_paymentType->isPayCash()) {
        m_paymentTypeTextField->setPlaceholder(text("payment_type_pay_in_car"));
        m_paymentTypeTextField->setText(QString());
    } else {
        m_paymentTypeTextField->setPlaceholder(m_paymentType->displayType());
        m_paymentTypeTextField->setText(m_paymentType->name());
    }
    if (m_defaultPaymentTypeLabel) {
        m_defaultPaymentTypeLabel->setFont(
            ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, 15));
        m_defaultPaymentTypeLabel->setTextColor(ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark));
        m_defaultPaymentTypeLabel->setText(text("default_payment_option"));
    }

    // One section with an empty key holds the three prepared cells in a fixed order: name, default
    // switch, save.
    m_tableView->sections().addSection(ORVTableViewSection::sectionWithKey(
        QString(), {ORVTableViewRow::rowWithCellInstance(m_paymentTypeNameCell, kRowHeight),
                    ORVTableViewRow::rowWithCellInstance(m_defaultPaymentTypeCell, kRowHeight),
                    ORVTableViewRow::rowWithCellInstance(m_saveButtonCell, kSaveRowHeight)}));
    m_tableView->setBackgroundColor(Qt::transparent);
    // The cells draw their own lines inside the panel; a zero-high footer ends the table with
    // the save row, so no lines run on below the panel.
    m_tableView->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    auto* footer = new kit::View;
    footer->resize(0, 0);
    m_tableView->setTableFooterView(footer);
    // These aliasing pointers share the controller's own ownership, so the controller must already
    // be held by a shared_ptr, as the factory arranges.
    m_tableView->setDataSource(std::shared_ptr<kit::TableViewDataSource>(shared_from_this(), this));
    m_tableView->setDelegate(std::shared_ptr<kit::TableViewDelegate>(shared_from_this(), this));
    m_tableView->reloadData();
    // Only the top inset is changed, leaving 16 points above the panel and the other insets as
    // they were.
    QMarginsF inset = m_tableView->contentInset();
    inset.setTop(16);
    m_tableView->setContentInset(inset);
    const int width = int(ORVAppUtil::screenWidth());
    // The three cells are styled as one panel at screen width, inset 16 at the sides: only the
    // name cell sets the first flag and only the save cell the second, and the name cell alone is
    // light grey.
    ORVTableViewStyler::addRoundedCornersToCell(m_paymentTypeNameCell, width, kRowHeight, kEdgeInset, true,
                                                false, QColor::fromRgbF(0.9f, 0.9f, 0.9f), false);
    ORVTableViewStyler::addRoundedCornersToCell(m_defaultPaymentTypeCell, width, kRowHeight, kEdgeInset,
                                                false, false, Qt::white, false);
    ORVTableViewStyler::addRoundedCornersToCell(m_saveButtonCell, width, kSaveRowHeight, kEdgeInset, false,
                                                true, Qt::white, false);
    // Lines go only on the default and save cells, with both insets set to 16.
    ORVTableViewStyler::addSeparatorWithLeftInset(kEdgeInset, kEdgeInset, m_defaultPaymentTypeCell);
    ORVTableViewStyler::addSeparatorWithLeftInset(kEdgeInset, kEdgeInset, m_saveButtonCell);
}

void ORVEditNonExternalProviderPaymentTypeViewController::toggledDefaultPaymentTypeSwitch(QObject*) {
    if (m_saveButton && m_defaultPaymentTypeSwitch) {
        m_saveButton->setEnabled(m_defaultPaymentTypeSwitch->isOn());
    }
}

void ORVEditNonExternalProviderPaymentTypeViewController::saveButtonTapped(QObject*) {
    setNewDefaultPaymentMethod();
}

// Without a payment type nothing is sent and no overlay shows.
void ORVEditNonExternalProviderPaymentTypeViewController::setNewDefaultPaymentMethod() {
    if (!m_paymentType) {
        return;
    }
    // Taps on save are blocked while the request runs; failure lifts the block, while success
    // dismisses the screen instead.
    if (m_saveButton) {
        m_saveButton->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    }
    // Any earlier overlay is removed at once so only one shows, and this one removes itself when
    // hidden.
    kit::ProgressHUD::hideHUDForView(view(), false);
    kit::ProgressHUD* hud = kit::ProgressHUD::showHUDAddedTo(view(), true);
    hud->setLabelText(text("saving"));
    hud->setRemoveFromSuperViewOnHide(true);
    // Both callbacks check this weak pointer first, so a controller that is already destroyed is
    // never touched.
    const std::weak_ptr<kit::ViewController> weak = weak_from_this();
    ORVUserManager::sharedManager().updateDefaultPaymentIdForCurrentUser(
        m_paymentType->paymentId().value_or(0),
        [this, weak](const std::shared_ptr<ORVUser>&) {
            if (weak.expired()) {
                return;
            }
            // Each outcome sends one event under the screen name, with action "update" and a label
            // for success or for failure.
            ORVGoogleAnalyticsHelper::sendEventWithCategory(screenName(), QStringLiteral("update"),
                                                            QStringLiteral("Lyckades"), std::nullopt);
            kit::ProgressHUD::hideHUDForView(view(), true);
            dismissViewController(true);
        },
        [this, weak](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            if (weak.expired()) {
                return;
            }
            ORVGoogleAnalyticsHelper::sendEventWithCategory(screenName(), QStringLiteral("update"),
                                                            QStringLiteral("Misslyckades"), std::nullopt);
            kit::ProgressHUD::hideHUDForView(view(), true);
            if (m_saveButton) {
                m_saveButton->setAttribute(Qt::WA_TransparentForMouseEvents, false);
            }
            // The alert is built from the failed operation's response and the error, which may be
            // empty.
            UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(operation.response(), error);
        });
}

double ORVEditNonExternalProviderPaymentTypeViewController::tableViewHeightForHeaderInSection(kit::TableView&,
                                                                                              int) {
    // The smallest positive double, not zero, gives the section a header of no visible height.
    return std::numeric_limits<double>::min();
}

double ORVEditNonExternalProviderPaymentTypeViewController::tableViewHeightForFooterInSection(kit::TableView&,
                                                                                              int) {
    return std::numeric_limits<double>::min();
}
