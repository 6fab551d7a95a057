#pragma once

#include "ui/base/ORVBackgroundViewController.h"

#include <QPointer>

namespace kit {
class Label;
class View;
} // namespace kit
class ORVActionButton;

/// The confirmation after a card or an online-wallet account was added: a title, a description
/// and an "ok" that closes the whole add flow.
class ORVPaymentMethodAddedViewController : public ORVBackgroundViewController {
    Q_OBJECT
public:
    explicit ORVPaymentMethodAddedViewController(bool paymentMethodTypeIsPayPal = false);
    ~ORVPaymentMethodAddedViewController() override;

    static std::shared_ptr<ORVPaymentMethodAddedViewController> initWithPaymentTypeCreditCard();
    static std::shared_ptr<ORVPaymentMethodAddedViewController> initWithPaymentTypePayPal();

    bool paymentMethodTypeIsPayPal() const { return m_paymentMethodTypeIsPayPal; }
    kit::Label* descriptionLabel() const { return m_descriptionLabel; }
    ORVActionButton* dismissButton() const { return m_dismissButton; }

    /// Closes the add flow: the screen below the one that presented this page's stack dismisses
    /// all it presented; without one, the stack itself goes.
    void closeView(QObject* sender = nullptr);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutTexts();
    void fitWidthsToTheScreen();

    bool m_paymentMethodTypeIsPayPal = false;
    /// The side margins the layout gives the container in the screen and the button in the
    /// container, kept on every screen width.
    int m_containerLeft = 0;
    int m_containerRight = 0;
    int m_buttonLeft = 0;
    int m_buttonRight = 0;
    QPointer<kit::View> m_containerView;
    QPointer<kit::Label> m_descriptionLabel;
    QPointer<ORVActionButton> m_dismissButton;
};
