#pragma once

#include "core/ORVPaymentType.h"
#include "payments/ORVCrudPaymentMethodViewDelegate.h"
#include "ui/base/ORVBaseViewController.h"
#include "ui/table/ORVKeyedTableDataSource.h"
#include "ui/table/ORVTableView.h"
#include "ui/text/ORVTextFieldDelegate.h"

#include "payments/ORVCVVTextField.h"
#include "payments/ORVCardNumberTextField.h"
#include "payments/ORVExpiryDateTextField.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/buttons/ORVButtonWithUnderline.h"
#include "ui/buttons/ORVDeleteActionButton.h"
#include "ui/buttons/ORVSecondaryActionButton.h"

#include "kit/ui/AlertViewDelegate.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/Switch.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/scroll/ScrollView.h"
#include "kit/ui/scroll/ScrollViewDelegate.h"
#include "kit/ui/table/TableViewCell.h"

#include <QPointer>
#include <memory>

class ORVNavigationViewController;

/// The editor of one payment method the card processor holds: rename it, make it the default,
/// delete it. It is the base of the card screen and of the online-wallet editor, which share its
/// layout: a table of prepared cells (each subclass puts in the ones it shows) inside a pager whose
/// second page can hold the online-wallet page, with a tab button for each page. Another flow
/// may name an editor as its payment delegate.
class ORVCrudPaymentMethodViewController : public ORVBaseViewController,
                                           public ORVKeyedTableDataSourceAndDelegate,
                                           public ORVTextFieldDelegate,
                                           public kit::AlertViewDelegate,
                                           public ORVCrudPaymentMethodViewDelegate {
    Q_OBJECT
public:
    static constexpr int DeleteAlertTag = 13;
    static constexpr double SwitchAnimationSeconds = 0.3;
    static constexpr double CellHeight = 54;
    static inline const QString CardSettingsSectionKey = QStringLiteral("CardSettings");

    explicit ORVCrudPaymentMethodViewController(std::shared_ptr<ORVPaymentType> paymentType = nullptr);
    ~ORVCrudPaymentMethodViewController() override;

    /// The editor for `paymentType` (the online-wallet editor for a wallet account, else the card
    /// screen; none gives the empty add-card form) as the root of a new navigation controller.
    static std::shared_ptr<ORVNavigationViewController>
    crudPaymentControllerWrappedInNavigationControllerWithPaymentTypeOrNil(
        const std::shared_ptr<ORVPaymentType>& paymentType, const QString& customBroadcastIdentifier = {},
        const std::weak_ptr<ORVCrudPaymentMethodViewDelegate>& delegate = {});

    QString layoutName() const override;

    std::shared_ptr<ORVPaymentType> editedPaymentType() const { return m_editedPaymentType; }
    QString customBroadcastIdentifier() const { return m_customBroadcastIdentifier; }
    void setCustomBroadcastIdentifier(const QString& identifier) { m_customBroadcastIdentifier = identifier; }
    std::shared_ptr<ORVCrudPaymentMethodViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::weak_ptr<ORVCrudPaymentMethodViewDelegate>& delegate) {
        m_delegate = delegate;
    }

    // ---- outlets ----
    ORVTableView* tableView() const { return m_tableView; }
    kit::TableViewCell* cardNumberCell() const { return m_cardNumberCell; }
    kit::TableViewCell* expireDateAndCvvCell() const { return m_expireDateAndCvvCell; }
    kit::TableViewCell* cardNameCell() const { return m_cardNameCell; }
    kit::TableViewCell* defaultCardCell() const { return m_defaultCardCell; }
    kit::TableViewCell* paypalAccountCell() const { return m_paypalAccountCell; }
    kit::TableViewCell* buttonsCell() const { return m_buttonsCell; }
    kit::TableViewCell* scanButtonCell() const { return m_scanButtonCell; }
    ORVCardNumberTextField* cardNumberField() const { return m_cardNumberField; }
    ORVExpiryDateTextField* cardExpiryField() const { return m_cardExpiryField; }
    ORVCVVTextField* cardCvvField() const { return m_cardCvvField; }
    ORVTextField* cardNameTextField() const { return m_cardNameTextField; }
    ORVTextField* paypalAccountTextField() const { return m_paypalAccountTextField; }
    kit::Switch* defaultCardSwitch() const { return m_defaultCardSwitch; }
    kit::Label* defaultCardLabel() const { return m_defaultCardLabel; }
    kit::ImageView* paymentPartnerLogoImage() const { return m_paymentPartnerLogoImage; }
    kit::View* paymentPartnerView() const { return m_paymentPartnerView; }
    kit::Label* descriptionTitleLabel() const { return m_descriptionTitleLabel; }
    kit::Label* descriptionBodyLabel() const { return m_descriptionBodyLabel; }
    ORVSecondaryActionButton* scanCardButton() const { return m_scanCardButton; }
    ORVActionButton* btnAdd() const { return m_btnAdd; }
    ORVActionButton* btnUpdate() const { return m_btnUpdate; }
    ORVDeleteActionButton* btnDelete() const { return m_btnDelete; }
    ORVButtonWithUnderline* switchToRegisterCardButton() const { return m_switchToRegisterCardButton; }
    ORVButtonWithUnderline* switchToRegisterPayPalButton() const { return m_switchToRegisterPayPalButton; }
    kit::View* switchBetweenCardAndPaypalContainerView() const {
        return m_switchBetweenCardAndPaypalContainerView;
    }
    kit::View* payPalContainerView() const { return m_payPalContainerView; }
    kit::View* cardContainerView() const { return m_cardContainerView; }
    kit::ScrollView* paginationScrollView() const { return m_paginationScrollView; }

    // ---- hooks ----
    virtual bool isFormDataValid();
    virtual void validateAllInputsWithChildInputsValid(bool valid);
    virtual void registerPaymentMethod() {}
    virtual void scanCard(QObject* sender) { (void)sender; }
    /// Passes the news on to this editor's own delegate.
    void didRegisterNewPaymentMethod() override;
    /// The editor reads the current user whenever it needs it: nothing to redo.
    void didChangeUser() override {}

    // ---- actions ----
    void didPressAddPaymentMethod(QObject* sender = nullptr);
    void didPressEditPaymentMethod(QObject* sender = nullptr);
    void didPressDeletePaymentMethod(QObject* sender = nullptr);
    void cancel(QObject* sender = nullptr);
    void deletePaymentTypeConfirmedForId(qint64 paymentId);
    void editPaymentMethod();

    // ---- pager ----
    void setCardButtonSelected();
    void setPayPalButtonSelected();
    void changeToCardLayout();
    void changeToPayPalLayout();
    /// Folds the tabs away with their room at the top (nothing when folded already).
    void hideSwitchBetweenCardAndPayPalView();
    /// Brings the folded tabs back with their room (nothing when they show).
    void showSwitchBetweenCardAndPayPalView();
    /// The top inset the table gets while the tabs show.
    double tabsTopInset() const;

    // kit::TableViewDataSource, kit::TableViewDelegate
    double tableViewHeightForHeaderInSection(kit::TableView& tableView, int section) override;
    double tableViewHeightForFooterInSection(kit::TableView& tableView, int section) override;
    // ORVTextFieldDelegate
    void textFieldDidChange(ORVTextField& textField) override;
    bool textFieldShouldReturn(kit::TextField& textField) override;
    bool textFieldShouldClear(kit::TextField& textField) override;
    // kit::AlertViewDelegate
    void alertViewDidDismissWithButtonIndex(kit::AlertView& alertView, int buttonIndex) override;
    // kit::ScrollViewDelegate, of the table and of the pager
    void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    template <class Self> std::shared_ptr<Self> self() {
        return std::shared_ptr<Self>(shared_from_this(), dynamic_cast<Self*>(this));
    }
    /// Takes the tab views out and stops the pager.
    void removeSwitchViews();
    void setPagerScrollEnabled(bool enabled);
    void layoutPages();
    /// A progress overlay on the screen's view, removed when hidden.
    void showProgress(const QString& textKey);
    void hideProgress(bool animated);

private:
    void setupViewForExistingPaymentType();
    void fitTabsToTheScreen();
    void animateTabs(qreal alpha, double topInset);

    std::shared_ptr<ORVPaymentType> m_editedPaymentType;
    QString m_customBroadcastIdentifier;
    std::weak_ptr<ORVCrudPaymentMethodViewDelegate> m_delegate;
    bool m_tabsRemoved = false;
    /// The tabs are folded away (while the card form is typed in).
    bool m_tabsFolded = false;

    QPointer<ORVTableView> m_tableView;
    QPointer<kit::TableViewCell> m_cardNumberCell;
    QPointer<kit::TableViewCell> m_expireDateAndCvvCell;
    QPointer<kit::TableViewCell> m_cardNameCell;
    QPointer<kit::TableViewCell> m_defaultCardCell;
    QPointer<kit::TableViewCell> m_paypalAccountCell;
    QPointer<kit::TableViewCell> m_buttonsCell;
    QPointer<kit::TableViewCell> m_scanButtonCell;
    QPointer<kit::View> m_paymentPartnerView;
    QPointer<ORVCardNumberTextField> m_cardNumberField;
    QPointer<ORVCVVTextField> m_cardCvvField;
    QPointer<ORVExpiryDateTextField> m_cardExpiryField;
    QPointer<ORVTextField> m_cardNameTextField;
    QPointer<kit::Label> m_defaultCardLabel;
    QPointer<kit::Switch> m_defaultCardSwitch;
    QPointer<ORVTextField> m_paypalAccountTextField;
    QPointer<kit::ImageView> m_paymentPartnerLogoImage;
    QPointer<kit::Label> m_descriptionTitleLabel;
    QPointer<kit::Label> m_descriptionBodyLabel;
    QPointer<ORVSecondaryActionButton> m_scanCardButton;
    QPointer<ORVDeleteActionButton> m_btnDelete;
    QPointer<ORVActionButton> m_btnAdd;
    QPointer<ORVActionButton> m_btnUpdate;
    QPointer<kit::View> m_backgroundView;
    QPointer<ORVButtonWithUnderline> m_switchToRegisterCardButton;
    QPointer<ORVButtonWithUnderline> m_switchToRegisterPayPalButton;
    QPointer<kit::View> m_switchBetweenCardAndPaypalContainerView;
    QPointer<kit::View> m_payPalContainerView;
    QPointer<kit::View> m_cardContainerView;
    QPointer<kit::ScrollView> m_paginationScrollView;
};
