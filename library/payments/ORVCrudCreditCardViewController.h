#pragma once

#include "payments/ORVCreditCardTextFieldDelegate.h"
#include "payments/ORVCrudPaymentMethodViewController.h"
#include "payments/ORVPaymentAddedPageQuestion.h"
#include "payments/ORVPaymentToken.h"

#include "kit/net/HTTPURLResponse.h"
#include "kit/services/payments/CardScanner.h"

#include <memory>
#include <optional>

class ORVNavigationViewController;
class ORVPayPalInfoViewController;
class ORVTableViewSection;

/// The screen on which a passenger adds a card (or sees a stored one to rename, make the default
/// or delete). A signed-in passenger's card is tokenised and registered at once; for a passenger
/// without an account it is only tokenised and the sign-in and registration container takes the
/// token on. A new card's form starts with the number and code rows (and the scan row where the
/// camera can read cards) and grows the default and save rows while the passenger enters it.
///
/// The number and the code are cleared once the card has become a token and when the screen goes.
class ORVCrudCreditCardViewController : public ORVCrudPaymentMethodViewController,
                                        public ORVCreditCardTextFieldDelegate,
                                        public kit::CardScannerDelegate,
                                        public ORVPaymentAddedPageQuestion {
    Q_OBJECT
public:
    /// The text key of the screen's default title, also the guide's card button.
    static inline const QString CardSubmitTitleKey = QStringLiteral("card_submit_title");
    static inline const QString CardNumberSectionKey = QStringLiteral("cardNumberSectionKey");
    static inline const QString CvvSectionKey = QStringLiteral("cvvSectionKey");
    static inline const QString CardScannerSectionKey = QStringLiteral("cardScannerSectionKey");
    static inline const QString DefaultPaymentKey = QStringLiteral("defaultPaymentKey");
    static inline const QString SaveButtonKey = QStringLiteral("saveButtonKey");
    static inline const QString InvalidCvvWarning = QStringLiteral("paymentinvalidcvvcode");
    static constexpr double CloseFormCheckSeconds = 0.1;

    /// The editor of a stored card, or the empty add form for none.
    explicit ORVCrudCreditCardViewController(std::shared_ptr<ORVPaymentType> paymentType = nullptr);
    ORVCrudCreditCardViewController(QString customBroadcastIdentifier, QString title,
                                    const std::weak_ptr<ORVCrudPaymentMethodViewDelegate>& delegate,
                                    bool shouldShowPayPalViewController,
                                    bool shouldShowAddedPaymentViewController,
                                    std::optional<qint64> replacePaymentTypeWithId,
                                    std::optional<qint64> deletePaymentTypeWithIdUponCreation);
    ~ORVCrudCreditCardViewController() override;

    /// The add-card screen as the root of a new navigation controller whose delegate is the
    /// application delegate, ready to be presented.
    static std::shared_ptr<ORVNavigationViewController>
    crudCreditCardControllerWrappedInNavigationControllerWithCustomBroadcastIdentifier(
        const QString& customBroadcastIdentifier, const QString& title,
        const std::weak_ptr<ORVCrudPaymentMethodViewDelegate>& delegate, bool shouldShowPayPalViewController,
        bool shouldShowAddedPaymentViewController, std::optional<qint64> replacePaymentTypeWithId,
        std::optional<qint64> deletePaymentTypeWithIdUponCreation);

    /// What a card added from a method's notice does to that method: one about to expire is
    /// replaced, one in error is deleted once the new card exists; none for no method.
    struct NoticeSuccession {
        std::optional<qint64> replaceId;
        std::optional<qint64> deleteId;
    };
    static NoticeSuccession successionForNoticeOf(const std::shared_ptr<ORVPaymentType>& paymentType);

    bool shouldShowPayPalViewController() const { return m_shouldShowPayPalViewController; }
    bool shouldShowAddedPaymentViewController() const { return m_shouldShowAddedPaymentViewController; }
    bool shouldShowPaymentAddedViewController() const override {
        return m_shouldShowAddedPaymentViewController;
    }
    std::optional<qint64> replacePaymentTypeWithId() const { return m_paymentTypeToReplaceId; }
    std::optional<qint64> deletePaymentTypeWithIdUponCreation() const { return m_paymentTypeToDeleteId; }
    bool isShowingSaveButton() const { return m_isShowingSaveButton; }
    /// The embedded online-wallet page, when it is offered.
    std::shared_ptr<ORVPayPalInfoViewController> payPalInfoViewController() const {
        return m_payPalInfoViewController;
    }

    void localizeView() override;
    void closeButtonTouched(QObject* sender) override;

    // hooks of the editor
    bool isFormDataValid() override;
    void validateAllInputsWithChildInputsValid(bool valid) override;
    void registerPaymentMethod() override;
    void scanCard(QObject* sender) override;

    void validateAllInputs();
    bool cardFormValid() const;
    void showSaveButton();
    void hideSaveButton();
    /// Once no field of the form edits (the number pad has gone down): the form folds back to its
    /// first state when every field is empty, and the tabs come back either way.
    void settleFormOnceNoFieldEdits();
    bool oneOrMoreTextFieldHasText() const;
    void advanceToNextInvalidFieldFrom(ORVCreditCardTextField& field);
    void clearAndFocusTheCvvField();
    void clearCvvFocusIfItIsCausingTheError(const std::optional<kit::HTTPURLResponse>& response);
    /// The account step of a container worked but saving the card failed.
    bool respondsToUserDidRegisterButPaymentMethodFailed() const override { return true; }
    void userDidRegisterButPaymentMethodFailedWithResponse(const kit::HTTPURLResponse& response,
                                                           const std::optional<kit::Error>& error,
                                                           bool didSignIn) override;

    // ORVCreditCardTextFieldDelegate
    void creditCardTextFieldDidChange(ORVCreditCardTextField& field) override;
    void creditCardTextFieldDidBeginEditing(ORVCreditCardTextField& field) override;
    void creditCardTextFieldDidEndEditing(ORVCreditCardTextField& field) override;
    // kit::CardScannerDelegate
    void cardScannerDidCancel() override;
    void cardScannerDidScan(const kit::ScannedCard& card) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void buildSections();
    void setupTableViewStyling();
    void setupBorderForCvvAndExp();
    /// Embeds the online-wallet page as the pager's second page.
    void setupPayPalContainerView();
    /// A new card shows the processor's banner (the base screen set its logo).
    void updatePaymentPartnerBanner();
    void setupDescriptionLabel();
    void didVaultNewCreditCard(const ORVPaymentToken& token);
    void finishRegistration();
    void clearCardSecrets();
    bool isNewCard() const { return !editedPaymentType(); }

    QString m_givenTitle;
    bool m_shouldShowAddedPaymentViewController = false;
    bool m_shouldShowPayPalViewController = false;
    bool m_isShowingSaveButton = false;
    bool m_registering = false;
    std::optional<qint64> m_paymentTypeToReplaceId;
    std::optional<qint64> m_paymentTypeToDeleteId;
    std::shared_ptr<ORVTableViewSection> m_cardNumberSection;
    std::shared_ptr<ORVTableViewSection> m_cvvAndExpireDateSection;
    std::shared_ptr<ORVTableViewSection> m_cardSettingsSection;
    std::shared_ptr<ORVTableViewSection> m_buttonsSection;
    std::shared_ptr<ORVTableViewSection> m_scanSection;
    std::shared_ptr<ORVPayPalInfoViewController> m_payPalInfoViewController;
};
