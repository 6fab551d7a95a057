/*
 * Shared screen for adding or editing a payment method: it loads its layout, binds the outlets,
 * wires the buttons and the pager, and leaves the form's rows and checks to subclasses through
 * virtual hooks. A null edited payment type means a new method; viewWillAppear then removes the
 * update and delete buttons, and otherwise removes the add button and fills in the title, button
 * texts and default switch. The pager holds the card page and the online-wallet page side by side,
 * with tabs above them kept in step with the scroll offset. Subclasses can fold the tabs away for
 * a while or remove them for good. Deleting and updating call the server behind a progress overlay
 * and ignore replies that come after the screen is gone.
 */
#include "payments/ORVCrudPaymentMethodViewController.h"

#include "artwork/icons/ORVBrandColor.h"
#include "core/ORVAppUtil.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVTexts.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaAPIClient.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "payments/ORVCVVTextField.h"
#include "payments/ORVCardNumberTextField.h"
#include "payments/ORVCrudCreditCardViewController.h"
#include "payments/ORVCrudPayPalViewController.h"
#include "payments/ORVExpiryDateTextField.h"
#include "payments/ORVPaymentManager.h"
#include "shell/ORVAppDelegate.h"
#include "shell/ORVBackgroundImageHelper.h"
#include "shell/ORVNavigationViewController.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/buttons/ORVButtonWithUnderline.h"
#include "ui/buttons/ORVDeleteActionButton.h"
#include "ui/buttons/ORVSecondaryActionButton.h"
#include "ui/extensions/UIView_OrvantaLibrary.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/text/ORVTextField.h"

#include "kit/net/HTTPRequestOperation.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/controls/Switch.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/scroll/KeyboardAvoidance.h"
#include "kit/ui/scroll/ScrollView.h"
#include "kit/ui/scroll/ScrollViewAnimations.h"
#include "kit/ui/table/TableViewCell.h"
#include "kit/ui/text/FirstResponder.h"

#include <QEvent>
#include <cmath>
#include <limits>

namespace {

using ORVTexts::text;

// Returned by layoutName; neither subclass declares its own, so both load this layout.
const QString kLayoutName = QStringLiteral("ORVCrudPaymentMethodViewController");

/// The layout keeps every prepared cell beside the table; a cell the table has not taken (or
/// has given back) stays out of sight instead of lying over the screen's top left.
void hideCellsOutsideTheTable(QWidget* screenView) {
    // Only the view's direct children are hidden, so cells that hang under the table instead are
    // left alone.
    for (kit::TableViewCell* cell :
         screenView->findChildren<kit::TableViewCell*>(QString(), Qt::FindDirectChildrenOnly)) {
        cell->hide();
    }
}
constexpr double kTableTopInset = 16;

} // namespace

// A null payment type makes this the add form; a non-null one makes it the editor of that stored
// method, which viewWillAppear, the keyboard companion and editPaymentMethod all check.
ORVCrudPaymentMethodViewController::ORVCrudPaymentMethodViewController(
    std::shared_ptr<ORVPaymentType> paymentType)
    : m_editedPaymentType(std::move(paymentType)) {}

// Clears the table's and the pager's links back to this screen and takes off its event filter, so
// they hold no reference to it once it is gone.
ORVCrudPaymentMethodViewController::~ORVCrudPaymentMethodViewController() {
    if (m_tableView) {
        m_tableView->setDataSource({});
        m_tableView->setDelegate({});
    }
    if (m_paginationScrollView) {
        m_paginationScrollView->setDelegate({});
        m_paginationScrollView->removeEventFilter(this);
    }
}

// A wallet account gets the wallet editor; any other stored method gets the card editor, and a
// null type gets the empty add-card form.
std::shared_ptr<ORVNavigationViewController>
ORVCrudPaymentMethodViewController::crudPaymentControllerWrappedInNavigationControllerWithPaymentTypeOrNil(
    const std::shared_ptr<ORVPaymentType>& paymentType, const QString& customBroadcastIdentifier,
    const std::weak_ptr<ORVCrudPaymentMethodViewDelegate>& delegate) {
    std::shared_ptr<ORVCrudPaymentMethodViewController> screen;
    if (paymentType && paymentType->isPayPalAccount()) {
        screen = kit::makeShared<ORVCrudPayPalViewController>(paymentType);
    } else {
        screen = kit::makeShared<ORVCrudCreditCardViewController>(paymentType);
    }
    screen->setCustomBroadcastIdentifier(customBroadcastIdentifier);
    screen->setDelegate(delegate);
    return ORVNavigationViewController::wrapInNavigationController(screen);
}

QString ORVCrudPaymentMethodViewController::layoutName() const {
    return kLayoutName;
}

// ---- loading ----

void ORVCrudPaymentMethodViewController::viewDidLoad() {
    // The layout is loaded by the base screen; every outlet below may still be null if the layout
    // lacks it, hence each check.
    ORVBaseViewController::viewDidLoad();
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets(
            {{"tableView", m_tableView},
             {"cardNumberCell", m_cardNumberCell},
             {"expireDateAndCvvCell", m_expireDateAndCvvCell},
             {"cardNameCell", m_cardNameCell},
             {"defaultCardCell", m_defaultCardCell},
             {"paypalAccountCell", m_paypalAccountCell},
             {"buttonsCell", m_buttonsCell},
             {"scanButtonCell", m_scanButtonCell},
             {"paymentPartnerView", m_paymentPartnerView},
             {"cardNumberField", m_cardNumberField},
             {"cardCvvField", m_cardCvvField},
             {"cardExpiryField", m_cardExpiryField},
             {"cardNameTextField", m_cardNameTextField},
             {"defaultCardLabel", m_defaultCardLabel},
             {"defaultCardSwitch", m_defaultCardSwitch},
             {"paypalAccountTextField", m_paypalAccountTextField},
             {"paymentPartnerLogoImage", m_paymentPartnerLogoImage},
             {"descriptionTitleLabel", m_descriptionTitleLabel},
             {"descriptionBodyLabel", m_descriptionBodyLabel},
             {"scanCardButton", m_scanCardButton},
             {"btnDelete", m_btnDelete},
             {"btnAdd", m_btnAdd},
             {"btnUpdate", m_btnUpdate},
             {"backgroundView", m_backgroundView},
             {"switchToRegisterCardButton", m_switchToRegisterCardButton},
             {"switchToRegisterPayPalButton", m_switchToRegisterPayPalButton},
             {"switchBetweenCardAndPaypalContainerView", m_switchBetweenCardAndPaypalContainerView},
             {"payPalContainerView", m_payPalContainerView},
             {"cardContainerView", m_cardContainerView},
             {"paginationScrollView", m_paginationScrollView}});
    }
    if (m_backgroundView) {
        m_backgroundView->setBackgroundPattern(
            ORVBackgroundImageHelper::backgroundImageForViewController(this));
    }
    setLeftNavigationItemToDismiss();
    if (m_cardNameTextField) {
        // A new method starts with an empty name.
        m_cardNameTextField->setText(m_editedPaymentType ? m_editedPaymentType->name() : QString());
        m_cardNameTextField->setDelegate(self<ORVTextFieldDelegate>());
    }
    if (m_btnAdd) {
        // Starts enabled; subclass validation can turn it off as soon as a field changes.
        m_btnAdd->setEnabled(true);
        connect(m_btnAdd, &kit::Control::touchUpInside, this, [this] { didPressAddPaymentMethod(m_btnAdd); });
    }
    if (m_btnUpdate) {
        connect(m_btnUpdate, &kit::Control::touchUpInside, this,
                [this] { didPressEditPaymentMethod(m_btnUpdate); });
    }
    if (m_btnDelete) {
        connect(m_btnDelete, &kit::Control::touchUpInside, this,
                [this] { didPressDeletePaymentMethod(m_btnDelete); });
    }
    if (m_scanCardButton) {
        connect(m_scanCardButton, &kit::Control::touchUpInside, this, [this] { scanCard(m_scanCardButton); });
    }
    if (m_switchToRegisterCardButton) {
        connect(m_switchToRegisterCardButton, &kit::Control::touchUpInside, this,
                [this] { changeToCardLayout(); });
        m_switchToRegisterCardButton->setTitle(text(QStringLiteral("credit_card")).toUpper());
    }
    if (m_switchToRegisterPayPalButton) {
        connect(m_switchToRegisterPayPalButton, &kit::Control::touchUpInside, this,
                [this] { changeToPayPalLayout(); });
        m_switchToRegisterPayPalButton->setTitle(text(QStringLiteral("paypal")).toUpper());
    }
    if (m_tableView) {
        m_tableView->setBackgroundColor(Qt::transparent);
        m_tableView->setDataSource(self<kit::TableViewDataSource>());
        m_tableView->setDelegate(self<kit::TableViewDelegate>());
        // The form's button stays above the keyboard with the field being typed in: SAVE for a
        // stored method, ADD CARD for a new card (the smallest phone's keyboard covers either).
        m_tableView->keyboardAvoidance().setCompanion(m_editedPaymentType ? m_btnUpdate.data()
                                                                          : m_btnAdd.data());
    }
    if (m_defaultCardLabel) {
        m_defaultCardLabel->setText(text(QStringLiteral("default_payment_option")));
        m_defaultCardLabel->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, 15));
    }
    if (m_defaultCardSwitch) {
        m_defaultCardSwitch->setOnTintColor(
            ORVBrandColor::color(&OrvantaLibraryDelegate::primaryButtonColor));
    }
    if (m_paymentPartnerLogoImage) {
        // With no payment platform the logo image keeps whatever the layout gave it.
        if (const auto platform = ORVPaymentManager::sharedInstance().paymentPlatform()) {
            m_paymentPartnerLogoImage->setImage(kit::Image(platform->logo()));
        }
    }
    if (m_paginationScrollView) {
        m_paginationScrollView->setPagingEnabled(true);
        m_paginationScrollView->setShowsHorizontalScrollIndicator(false);
        m_paginationScrollView->setShowsVerticalScrollIndicator(false);
        m_paginationScrollView->setBackgroundColor(Qt::transparent);
        // The pager's scroll callbacks land in this screen, where scrollViewDidEndDecelerating
        // keeps the tabs in step with the page shown.
        m_paginationScrollView->setDelegate(
            std::static_pointer_cast<kit::ScrollViewDelegate>(self<kit::TableViewDelegate>()));
        for (kit::View* page : {m_cardContainerView.data(), m_payPalContainerView.data()}) {
            if (page) {
                // Both pages move into the pager at their layout frames; layoutPages right after
                // replaces these with side-by-side frames.
                m_paginationScrollView->addSubview(page, QRectF(page->geometry()));
            }
        }
        // Pager resizes re-run layoutPages through eventFilter, so each page stays exactly one
        // pager wide.
        m_paginationScrollView->installEventFilter(this);
        layoutPages();
    }
    if (m_switchBetweenCardAndPaypalContainerView) {
        // Raised so the tabs lie over the pages; the filter on the view refits their width on each
        // resize.
        m_switchBetweenCardAndPaypalContainerView->raise();
        fitTabsToTheScreen();
        view()->installEventFilter(this);
    }
    // The card tab starts selected, matching the card page at the pager's left edge.
    setCardButtonSelected();
}

void ORVCrudPaymentMethodViewController::viewWillAppear(bool animated) {
    ORVBaseViewController::viewWillAppear(animated);
    // Runs on every appearance, before the other mode's buttons are taken out.
    hideCellsOutsideTheTable(view());
    if (m_editedPaymentType) {
        // A stored method loses the add button; a new one loses update and delete instead, so each
        // mode shows only its own actions.
        UIView_OrvantaLibrary::removeFromSuperview(m_btnAdd);
        setupViewForExistingPaymentType();
    } else {
        UIView_OrvantaLibrary::removeFromSuperview(m_btnUpdate);
        UIView_OrvantaLibrary::removeFromSuperview(m_btnDelete);
    }
}

void ORVCrudPaymentMethodViewController::setupViewForExistingPaymentType() {
    // A stored method can't change kind, so the pager is locked on the page it shows.
    setPagerScrollEnabled(false);
    // A title given by the caller is kept; only an empty one is replaced.
    if (title().isEmpty()) {
        setTitle(text(m_editedPaymentType->isPayPalAccount() ? QStringLiteral("payment_method_edit_paypal")
                                                             : QStringLiteral("payment_method_edit_card")));
    }
    if (m_btnUpdate) {
        m_btnUpdate->setTitle(text(QStringLiteral("settings_save")));
    }
    if (m_btnDelete) {
        m_btnDelete->setTitle(text(QStringLiteral("delete")));
    }
    if (m_defaultCardSwitch) {
        const auto user = ORVUserManager::sharedManager().currentUser();
        // On only when the user, their default id and this method's id all exist and match:
        // default 42 with method 42 gives on, while a missing id on either side gives off.
        const bool isDefault = user && user->defaultPaymentId() && m_editedPaymentType->paymentId() &&
                               *user->defaultPaymentId() == *m_editedPaymentType->paymentId();
        m_defaultCardSwitch->setOn(isDefault);
        // A default method's switch is disabled, so it can't be switched off from this screen.
        m_defaultCardSwitch->setEnabled(!isDefault);
    }
}

// ---- hooks ----

bool ORVCrudPaymentMethodViewController::isFormDataValid() {
    // The base form has nothing to check; subclasses override this to gate the add and save
    // actions.
    return true;
}

void ORVCrudPaymentMethodViewController::validateAllInputsWithChildInputsValid(bool valid) {
    // Only the add button follows validity; nothing here ever disables the update button.
    if (m_btnAdd) {
        m_btnAdd->setEnabled(valid);
    }
}

void ORVCrudPaymentMethodViewController::didRegisterNewPaymentMethod() {
    // The delegate is held weakly; if it is gone, nobody is told.
    if (const auto watcher = delegate()) {
        watcher->didRegisterNewPaymentMethod();
    }
}

// ---- actions ----

void ORVCrudPaymentMethodViewController::didPressAddPaymentMethod(QObject*) {
    // An invalid form does nothing and keeps the input. Editing ends before registering, so a
    // field's end-of-editing handling runs first.
    if (isFormDataValid()) {
        kit::FirstResponder::endEditing(view(), false);
        registerPaymentMethod();
    }
}

void ORVCrudPaymentMethodViewController::didPressEditPaymentMethod(QObject*) {
    if (isFormDataValid()) {
        kit::FirstResponder::endEditing(view(), false);
        editPaymentMethod();
    }
}

void ORVCrudPaymentMethodViewController::didPressDeletePaymentMethod(QObject*) {
    // Button index 0 is cancel and index 1 the single delete button, which
    // alertViewDidDismissWithButtonIndex relies on.
    auto alert = kit::makeShared<kit::AlertView>(
        text(QStringLiteral("delete")), text(QStringLiteral("delete_confirmation_message")),
        self<kit::AlertViewDelegate>(), text(QStringLiteral("cancel")),
        QStringList{text(QStringLiteral("delete"))});
    // The tag lets the dismiss callback tell this confirmation apart from any other alert it
    // receives.
    alert->setTag(DeleteAlertTag);
    alert->show();
}

void ORVCrudPaymentMethodViewController::alertViewDidDismissWithButtonIndex(kit::AlertView& alertView,
                                                                            int buttonIndex) {
    // Deletes only for this alert's second button and only when the edited method has a server id;
    // a new method has none and is never deleted.
    if (alertView.tag() == DeleteAlertTag && buttonIndex == 1 && m_editedPaymentType &&
        m_editedPaymentType->paymentId()) {
        deletePaymentTypeConfirmedForId(*m_editedPaymentType->paymentId());
    }
}

void ORVCrudPaymentMethodViewController::cancel(QObject*) {
    // Logged under the screen's name, which a subclass sets in its viewDidLoad.
    ORVGoogleAnalyticsHelper::sendEventWithCategory(screenName(), QStringLiteral("cancel"), QString(),
                                                    std::nullopt);
    dismissViewController(true);
}

void ORVCrudPaymentMethodViewController::showProgress(const QString& textKey) {
    kit::ProgressHUD* hud = kit::ProgressHUD::showHUDAddedTo(view(), true);
    hud->setLabelText(text(textKey));
    // The overlay is removed from the view once hidden, so hideProgress leaves nothing behind.
    hud->setRemoveFromSuperViewOnHide(true);
}

void ORVCrudPaymentMethodViewController::hideProgress(bool animated) {
    kit::ProgressHUD::hideHUDForView(view(), animated);
}

void ORVCrudPaymentMethodViewController::deletePaymentTypeConfirmedForId(qint64 paymentId) {
    showProgress(QStringLiteral("sending"));
    // Held weakly, so a reply that comes after the screen is destroyed returns at once instead of
    // touching it.
    const std::weak_ptr<kit::ViewController> weak = weak_from_this();
    OrvantaAPIClient::sharedClient().deletePaymentMethodWithId(
        paymentId,
        [this, weak](kit::HTTPRequestOperation&, const QJsonValue&) {
            if (weak.expired()) {
                return;
            }
            UIAlertView_OrvantaLibrary::showSimpleAlertWithMessage(
                text(QStringLiteral("payment_type_deleted")), text(QStringLiteral("ok")));
            ORVGoogleAnalyticsHelper::sendEventWithCategory(screenName(), QStringLiteral("delete"),
                                                            QStringLiteral("Lyckades"), std::nullopt);
            if (ORVAppDelegate* shell = ORVAppDelegate::sharedAppDelegate()) {
                // Every navigation stack goes back to its root before this screen is dismissed.
                shell->sendAllViewControllersToRoot();
            }
            dismissViewController(true);
            // The overlay is hidden last, after the dismissal has started.
            hideProgress(true);
        },
        [this, weak](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            if (weak.expired()) {
                return;
            }
            // On failure the screen stays open with its form as it was, and the overlay goes, so
            // the passenger can try again.
            UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(operation.response(), error);
            ORVGoogleAnalyticsHelper::sendEventWithCategory(screenName(), QStringLiteral("delete"),
                                                            QStringLiteral("Misslyckades"), std::nullopt);
            hideProgress(true);
        });
}

void ORVCrudPaymentMethodViewController::editPaymentMethod() {
    // Nothing is sent for a new method or for one without a server id.
    if (!m_editedPaymentType || !m_editedPaymentType->paymentId()) {
        return;
    }
    showProgress(QStringLiteral("card_submit_in_progress"));
    const std::weak_ptr<kit::ViewController> weak = weak_from_this();
    // Sends the name field's text and the switch state; a missing field sends an empty name, and a
    // missing switch sends not-default.
    ORVPaymentManager::sharedInstance().updatePaymentMethodWithId(
        *m_editedPaymentType->paymentId(), m_cardNameTextField ? m_cardNameTextField->text() : QString(),
        m_defaultCardSwitch && m_defaultCardSwitch->isOn(),
        [this, weak] {
            if (weak.expired()) {
                return;
            }
            hideProgress(true);
            ORVGoogleAnalyticsHelper::sendEventWithCategory(screenName(), QStringLiteral("update"),
                                                            QStringLiteral("Lyckades"), std::nullopt);
            // Only success closes the screen; failure leaves it open behind a connection alert.
            dismissViewController(true);
        },
        [this, weak](const kit::HTTPURLResponse& response, const std::optional<kit::Error>& error) {
            if (weak.expired()) {
                return;
            }
            hideProgress(true);
            ORVGoogleAnalyticsHelper::sendEventWithCategory(screenName(), QStringLiteral("update"),
                                                            QStringLiteral("Misslyckades"), std::nullopt);
            UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(response, error);
        });
}

// ---- pager ----

void ORVCrudPaymentMethodViewController::setCardButtonSelected() {
    if (m_switchToRegisterCardButton) {
        m_switchToRegisterCardButton->setSelected(true);
    }
    if (m_switchToRegisterPayPalButton) {
        m_switchToRegisterPayPalButton->setSelected(false);
    }
}

void ORVCrudPaymentMethodViewController::setPayPalButtonSelected() {
    if (m_switchToRegisterCardButton) {
        m_switchToRegisterCardButton->setSelected(false);
    }
    if (m_switchToRegisterPayPalButton) {
        m_switchToRegisterPayPalButton->setSelected(true);
    }
}

void ORVCrudPaymentMethodViewController::changeToCardLayout() {
    // Tapping the tab that is already selected does nothing, so no scroll animation starts again.
    if (m_switchToRegisterCardButton && m_switchToRegisterCardButton->isSelected()) {
        return;
    }
    setCardButtonSelected();
    if (m_paginationScrollView) {
        // The tab is marked at once, while the offset is still animating to the card page.
        m_paginationScrollView->setContentOffset(QPointF(0, 0), true);
    }
}

void ORVCrudPaymentMethodViewController::changeToPayPalLayout() {
    if (m_switchToRegisterPayPalButton && m_switchToRegisterPayPalButton->isSelected()) {
        return;
    }
    setPayPalButtonSelected();
    if (m_paginationScrollView) {
        // One pager width to the right is the wallet page, where layoutPages put it.
        m_paginationScrollView->setContentOffset(QPointF(m_paginationScrollView->width(), 0), true);
    }
}

void ORVCrudPaymentMethodViewController::scrollViewDidEndDecelerating(kit::ScrollView& scrollView) {
    // The table shares this delegate, so its scrolls also arrive here and are ignored.
    if (&scrollView != m_paginationScrollView) {
        return;
    }
    // Below one page width means the card page: with a 375-wide pager, offset 0 selects the card
    // tab and 375 the wallet tab.
    if (scrollView.contentOffset().x() < scrollView.width()) {
        setCardButtonSelected();
    } else {
        setPayPalButtonSelected();
    }
}

double ORVCrudPaymentMethodViewController::tabsTopInset() const {
    // Room for the tabs is kept only while they are not removed: tabs 44 high give floor(44 + 16)
    // = 60, removed tabs give 16.
    const int tabs = m_switchBetweenCardAndPaypalContainerView && !m_tabsRemoved
                         ? m_switchBetweenCardAndPaypalContainerView->height()
                         : 0;
    return std::floor(tabs + kTableTopInset);
}

void ORVCrudPaymentMethodViewController::hideSwitchBetweenCardAndPayPalView() {
    // Repeated calls are ignored; m_tabsFolded records whether the tabs are folded.
    if (m_tabsFolded) {
        return;
    }
    m_tabsFolded = true;
    // While folded, the pager can't be swiped to the other page.
    setPagerScrollEnabled(false);
    // Fades the tabs out and pulls the table up to the bare top inset.
    animateTabs(0, kTableTopInset);
}

void ORVCrudPaymentMethodViewController::showSwitchBetweenCardAndPayPalView() {
    if (!m_tabsFolded) {
        return;
    }
    m_tabsFolded = false;
    setPagerScrollEnabled(true);
    // Brings the tabs back along with the inset that leaves room for them.
    animateTabs(1, tabsTopInset());
}

void ORVCrudPaymentMethodViewController::animateTabs(qreal alpha, double topInset) {
    std::vector<kit::AnimatedChange> changes;
    // Removed tabs get no alpha change, so they stay hidden.
    if (m_switchBetweenCardAndPaypalContainerView && !m_tabsRemoved) {
        changes.push_back(kit::AnimatedChange::alpha(m_switchBetweenCardAndPaypalContainerView, alpha));
    }
    if (m_tableView) {
        // The top alone: the bottom holds the keyboard's room while the form is typed in.
        changes.push_back(kit::ScrollViewAnimations::topInset(m_tableView, topInset));
        // The offset of minus the inset puts the table's first row right under the new top inset.
        changes.push_back(kit::ScrollViewAnimations::contentOffset(m_tableView, QPointF(0, -topInset)));
    }
    kit::AnimationOptions options;
    options.duration = SwitchAnimationSeconds;
    kit::Animator::shared().animate(options, std::move(changes));
}

void ORVCrudPaymentMethodViewController::removeSwitchViews() {
    // Unlike folding, removal lasts: tabsTopInset, animateTabs and layoutPages all leave the tabs
    // out from now on.
    m_tabsRemoved = true;
    if (m_switchBetweenCardAndPaypalContainerView) {
        m_switchBetweenCardAndPaypalContainerView->hide();
    }
    setPagerScrollEnabled(false);
    // Relaying out shrinks the content to one page, so the wallet page can't be reached.
    layoutPages();
}

void ORVCrudPaymentMethodViewController::setPagerScrollEnabled(bool enabled) {
    if (m_paginationScrollView) {
        m_paginationScrollView->setScrollEnabled(enabled);
        m_paginationScrollView->setPagingEnabled(enabled);
    }
}

void ORVCrudPaymentMethodViewController::layoutPages() {
    if (!m_paginationScrollView) {
        return;
    }
    // Each page is as large as the pager: a 375-wide pager puts the card at x 0 and the wallet at
    // x 375, and with tabs the content is 750 wide.
    const qreal width = m_paginationScrollView->width();
    const qreal height = m_paginationScrollView->height();
    if (m_cardContainerView) {
        m_paginationScrollView->setSubviewFrame(m_cardContainerView, QRectF(0, 0, width, height));
    }
    if (m_payPalContainerView) {
        m_paginationScrollView->setSubviewFrame(m_payPalContainerView, QRectF(width, 0, width, height));
    }
    // The content is one page wide when the tabs were removed or there is no wallet page, which
    // keeps the second page out of reach.
    const bool twoPages = !m_tabsRemoved && m_payPalContainerView;
    m_paginationScrollView->setContentSize(QSizeF(twoPages ? 2 * width : width, height));
}

/// The tabs lie over the pages, placed by hand: they span the screen's width, whatever width the
/// layout was drawn at.
void ORVCrudPaymentMethodViewController::fitTabsToTheScreen() {
    QWidget* tabs = m_switchBetweenCardAndPaypalContainerView;
    // Only x and width change; the layout's y and height are kept. Every caller checks first that
    // the tabs exist.
    tabs->setGeometry(0, tabs->y(), view()->width(), tabs->height());
}

bool ORVCrudPaymentMethodViewController::eventFilter(QObject* watched, QEvent* event) {
    // Page frames are in absolute widths, so a pager resize has to place the pages again.
    if (event->type() == QEvent::Resize && watched == m_paginationScrollView) {
        layoutPages();
    }
    // The view's own resizes refit the tabs to its new width.
    if (event->type() == QEvent::Resize && isViewLoaded() && watched == view() &&
        m_switchBetweenCardAndPaypalContainerView) {
        fitTabsToTheScreen();
    }
    // The event always goes on to the base filter; nothing is swallowed here.
    return ORVBaseViewController::eventFilter(watched, event);
}

// ---- table ----

double ORVCrudPaymentMethodViewController::tableViewHeightForHeaderInSection(kit::TableView&, int) {
    // The smallest positive double rather than 0, so headers and footers take no visible height.
    return std::numeric_limits<double>::min();
}

double ORVCrudPaymentMethodViewController::tableViewHeightForFooterInSection(kit::TableView&, int) {
    return std::numeric_limits<double>::min();
}

// ---- text fields ----

void ORVCrudPaymentMethodViewController::textFieldDidChange(ORVTextField&) {
    // Any change in a text field reports the form invalid; the base then disables the add button,
    // while the wallet editor's override keeps it enabled.
    validateAllInputsWithChildInputsValid(false);
}

bool ORVCrudPaymentMethodViewController::textFieldShouldReturn(kit::TextField& textField) {
    // The name is the form's one field to type: Done closes the keyboard, and SAVE sends.
    textField.resignFirstResponder();
    return true;
}

bool ORVCrudPaymentMethodViewController::textFieldShouldClear(kit::TextField&) {
    // Clearing a field counts as a change for validation, just as in textFieldDidChange.
    validateAllInputsWithChildInputsValid(false);
    return true;
}
