/*
 * Declares the help dialog controller: its timing constants, the handlers its tap and touch
 * bindings call, read-only accessors for its outlets and state, and its private state. Outlets are
 * QPointers filled by viewDidLoad, so they read null before that and after their widgets are
 * destroyed. The controller owns one ORVSMSValidationController by value and two scheduler
 * handles, where 0 means nothing is scheduled, and it holds the delegate only weakly.
 */
#pragma once

#include "account/ORVCellphoneTextField.h"
#include "account/ORVSMSValidationController.h"
#include "ui/modal/ORVModalViewController.h"

#include "kit/foundation/Scheduler.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"

#include <QPointer>
#include <memory>

class ORVSMSValidationHelpViewControllerDelegate;
class ORVSMSValidationInfo;

/// The slide-up help of the SMS code screen: send a new code once the service's waiting time has
/// run out (the row counts down once a second until then), send a code to another number, or
/// pay in the car instead. A sent code swaps the box for a short confirmation that closes the
/// dialog 3 s later. The dialog reports its record to the code screen whenever a code was sent
/// or the number changed. Its requests always use the ordinary verification endpoint.
class ORVSMSValidationHelpViewController : public ORVModalViewController {
    Q_OBJECT
public:
    // Timings in seconds: the countdown tick, each flip, the pause between ending editing and
    // flipping back, each box slide, and the wait before the confirmation closes the dialog.
    static constexpr double kCountdownSeconds = 1.0;
    static constexpr double kFlipSeconds = 0.55;
    static constexpr double kBackAfterKeyboardSeconds = 0.3;
    static constexpr double kBoxSlideSeconds = 0.3;
    static constexpr double kCloseAfterConfirmationSeconds = 3.0;
    // Analytics category of every event this dialog sends, and the screen name set in viewDidLoad.
    static inline const QString ScreenName = QStringLiteral("Hjälp med sms-validering");

    ORVSMSValidationHelpViewController(std::shared_ptr<ORVSMSValidationInfo> info,
                                       bool showPayInCarAlternativeIfAvailable,
                                       bool shouldShowChangePhoneNumberAlternative,
                                       std::weak_ptr<ORVSMSValidationHelpViewControllerDelegate> delegate);
    ~ORVSMSValidationHelpViewController() override;

    static std::shared_ptr<ORVSMSValidationHelpViewController>
    smsValidationHelpViewControllerWithSmsValidationInfo(
        const std::shared_ptr<ORVSMSValidationInfo>& info, bool showPayInCarAlternativeIfAvailable,
        bool shouldShowChangePhoneNumberAlternative,
        const std::weak_ptr<ORVSMSValidationHelpViewControllerDelegate>& delegate);

    // Public so the bindings made in viewDidLoad can reach them; driving them directly follows the
    // same state checks, so closeView still dismisses at most once.
    void sendNewSmsRowTapped();
    void showChangePhoneNumberView();
    void payInCarRowTapped();
    void changePhoneNumberButtonTouched(QObject* sender);
    void cancelButtonTouched(QObject* sender);
    void didTapOutsideView();
    void closeView();
    void setupTimer();
    void removeTimer();
    void updateTimeUntilResendSmsLabel();

    // Returns the record shared with whoever created the dialog, not a copy; only the delegate
    // receives copies.
    std::shared_ptr<ORVSMSValidationInfo> smsValidationInfo() const { return m_smsValidationInfo; }
    bool isShowingSmsSuccessView() const { return m_isShowingSmsSuccessView; }
    bool isCountingDown() const;

    // Each accessor returns null before viewDidLoad has bound the layout.
    kit::View* containerView() const { return m_containerView; }
    kit::View* modalView() const { return m_modalView; }
    kit::Label* titleLabel() const { return m_titleLabel; }
    kit::View* sendNewSmsRow() const { return m_sendNewSmsRow; }
    kit::Label* timeUntilResendSmsLabel() const { return m_timeUntilResendSmsLabel; }
    kit::ImageView* sendNewSmsImageView() const { return m_sendNewSmsImageView; }
    kit::View* changePhoneNumberView() const { return m_changePhoneNumberView; }
    kit::View* payInCarView() const { return m_payInCarView; }
    kit::View* changePhoneNumberContainerView() const { return m_changePhoneNumberContainerView; }
    kit::View* changePhoneNumberScrollView() const { return m_changePhoneNumberScrollView; }
    ORVCellphoneTextField* changePhoneNumberTextField() const { return m_changePhoneNumberTextField; }
    kit::Button* changePhoneNumberButton() const { return m_changePhoneNumberButton; }
    kit::Button* cancelChangePhoneNumberButton() const { return m_cancelChangePhoneNumberButton; }
    kit::View* smsSentContainerView() const { return m_smsSentContainerView; }
    kit::View* smsSentModalView() const { return m_smsSentModalView; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void setupTexts();
    void requestNewSmsCode();
    void shakeSendSmsRowAndMakeTextRed();
    void changeBackToFirstModalViewFromChangeNumberView();
    void changeBackToFirstModalView();
    void changeToSmsSentView();
    void sendEvent(const QString& action, const QString& label) const;
    // Locks the weak delegate; the result is null once the code screen is gone, so every call site
    // checks it.
    std::shared_ptr<ORVSMSValidationHelpViewControllerDelegate> delegate() const { return m_delegate.lock(); }

    std::shared_ptr<ORVSMSValidationInfo> m_smsValidationInfo;
    // Default-constructed, so not in claim mode.
    ORVSMSValidationController m_smsValidationController;
    // Handle of the repeating countdown; 0 when none runs.
    kit::Scheduler::Handle m_smsResendTimer = 0;
    // Handle of the one-shot close after the confirmation; cancelled by closeView and
    // payInCarRowTapped.
    kit::Scheduler::Handle m_removeSuccessViewTimer = 0;
    // Set when the confirmation starts and never cleared; didTapOutsideView reads it to close
    // rather than flip back.
    bool m_isShowingSmsSuccessView = false;
    bool m_shouldShowPayInCarAlternativeIfAvailable = false;
    bool m_shouldShowChangePhoneNumberAlternative = false;
    // Set by whichever of closeView or payInCarRowTapped runs first; later calls to either return
    // early.
    bool m_isClosing = false;
    std::weak_ptr<ORVSMSValidationHelpViewControllerDelegate> m_delegate;

    // Filled by bindOutlets in viewDidLoad.
    QPointer<kit::View> m_containerView;
    QPointer<kit::View> m_modalView;
    QPointer<kit::Label> m_titleLabel;
    QPointer<kit::Label> m_detailLabel;
    QPointer<kit::View> m_sendNewSmsRow;
    QPointer<kit::Label> m_sendSmsLabel;
    QPointer<kit::Label> m_timeUntilResendSmsLabel;
    QPointer<kit::ImageView> m_sendNewSmsImageView;
    QPointer<kit::View> m_changePhoneNumberView;
    QPointer<kit::Label> m_changePhoneNumberLabel;
    QPointer<kit::ImageView> m_changePhoneNumberArrowImageView;
    QPointer<kit::View> m_payInCarView;
    QPointer<kit::Label> m_payInCarTitleLabel;
    QPointer<kit::Label> m_payInCarDescriptionLabel;
    QPointer<kit::ImageView> m_payInCarArrowImageView;
    QPointer<kit::View> m_changePhoneNumberModalView;
    QPointer<kit::Label> m_changePhoneNumberTitleLabel;
    QPointer<ORVCellphoneTextField> m_changePhoneNumberTextField;
    QPointer<kit::Button> m_cancelChangePhoneNumberButton;
    QPointer<kit::Button> m_changePhoneNumberButton;
    QPointer<kit::View> m_changePhoneNumberScrollView;
    QPointer<kit::View> m_smsSentModalView;
    QPointer<kit::ImageView> m_smsSentImageView;
    QPointer<kit::Label> m_smsSentLabel;
    QPointer<kit::View> m_changePhoneNumberContainerView;
    QPointer<kit::View> m_smsSentContainerView;
};
