#pragma once

#include "ui/modal/ORVModalViewController.h"
#include "ui/text/ORVTextField.h"
#include "ui/text/ORVTextFieldDelegate.h"
#include "ui/views/ORVSuccessView.h"

#include "kit/foundation/Scheduler.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

/// The slide-up dialog in which the passenger has the booking service mail the booking details
/// of an order, or the receipt of a finished trip, to an address. The address is checked before
/// anything is sent; a refused address or a failed request is explained under the field, and a
/// sent mail replaces the form with a success view that closes the dialog 3 s after it slid in,
/// or at a tap. Nothing is reported to the opener.
class ORVRequestMailModalViewController : public ORVModalViewController, public ORVTextFieldDelegate {
    Q_OBJECT
public:
    static constexpr double kErrorSeconds = 0.3;
    static constexpr double kSlideSeconds = 0.3;
    static constexpr double kFormSlideDampingRatio = 1.0;
    static constexpr double kSuccessSlideDampingRatio = 0.7;
    static constexpr double kCloseAfterSuccessSeconds = 3.0;
    static inline const QString AnalyticsCategory = QStringLiteral("Bokningsbekräftelse");
    static inline const QString AnalyticsSentAction = QStringLiteral("Skickat");
    static inline const QString AnalyticsErrorAction = QStringLiteral("Error");

    /// `prefilledMail` is null when the passenger has no address to offer.
    ORVRequestMailModalViewController(qint64 orderId, const QString& prefilledMail, bool isReceipt);
    ~ORVRequestMailModalViewController() override;

    /// A new dialog for the order; the caller presents it animated.
    static std::shared_ptr<ORVRequestMailModalViewController>
    newRequestMailModalViewControllerForOrderId(qint64 orderId, const QString& prefilledMail, bool isReceipt);

    void didTouchSendButton(QObject* sender);
    void didTouchCancelButton(QObject* sender);
    /// Sends the typed address when it is one, else shows why not.
    void requestEmail();
    void sendEmailTo(const QString& address);
    /// Shows `text` (plain text) under the field and puts the field in its error state.
    void showErrorText(const QString& text);
    /// Slides the form away and the success view in; its timer starts once it is in place.
    void showSuccessViewForEmail(const QString& email);
    /// Dismisses the dialog, animated; later calls do nothing.
    void closeView();

    // ORVTextFieldDelegate
    void textFieldDidChange(ORVTextField& textField) override;

    qint64 orderId() const { return m_orderId; }
    QString prefilledMail() const { return m_prefilledMail; }
    bool isReceipt() const { return m_isReceipt; }
    /// The pending close after success, if one is set.
    std::optional<kit::Scheduler::Handle> removeSuccessViewTimer() const { return m_removeSuccessViewTimer; }

    kit::View* containerView() const { return m_containerView; }
    kit::View* modalView() const { return m_modalView; }
    kit::Label* titleLabel() const { return m_titleLabel; }
    ORVTextField* textField() const { return m_textField; }
    kit::Label* errorLabel() const { return m_errorLabel; }
    kit::Button* sendButton() const { return m_sendButton; }
    kit::Button* cancelButton() const { return m_cancelButton; }
    ORVSuccessView* mailSentContainerView() const { return m_mailSentContainerView; }
    kit::View* mailModalView() const;
    kit::ImageView* mailImageView() const;
    kit::Label* mailLabel() const;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void localizeView() override;

private:
    void setup();
    void prepareSuccessView();
    void slideSuccessViewIn();
    void startRemoveSuccessViewTimer();
    QString successText() const;

    qint64 m_orderId = 0;
    QString m_prefilledMail;
    bool m_isReceipt = false;
    bool m_isClosing = false;
    std::optional<kit::Scheduler::Handle> m_removeSuccessViewTimer;

    QPointer<kit::View> m_containerView;
    QPointer<kit::View> m_modalView;
    QPointer<kit::Label> m_titleLabel;
    QPointer<ORVTextField> m_textField;
    QPointer<kit::Label> m_errorLabel;
    QPointer<kit::Button> m_sendButton;
    QPointer<kit::Button> m_cancelButton;
    QPointer<ORVSuccessView> m_mailSentContainerView;
};
