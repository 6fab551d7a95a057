#pragma once

#include "payments/ORVCrudPaymentMethodViewDelegate.h"
#include "ui/base/ORVBackgroundViewController.h"

#include <memory>
#include <optional>

class ORVNavigationViewController;

/// The add-card screen over the brand background, closed with the close button. It keeps what
/// its caller asked for (a broadcast identifier, a title, a delegate, whether to offer the
/// online-wallet page and to confirm an added method, the methods to replace and to delete);
/// the card form itself comes with the payments part, so no card is added yet.
class ORVCrudCreditCardViewController : public ORVBackgroundViewController {
    Q_OBJECT
public:
    /// The text key of the screen's default title, also the guide's card button.
    static inline const QString CardSubmitTitleKey = QStringLiteral("card_submit_title");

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

    QString customBroadcastIdentifier() const { return m_customBroadcastIdentifier; }
    std::shared_ptr<ORVCrudPaymentMethodViewDelegate> delegate() const { return m_delegate.lock(); }
    bool shouldShowPayPalViewController() const { return m_shouldShowPayPalViewController; }
    bool shouldShowAddedPaymentViewController() const { return m_shouldShowAddedPaymentViewController; }
    std::optional<qint64> replacePaymentTypeWithId() const { return m_replacePaymentTypeWithId; }
    std::optional<qint64> deletePaymentTypeWithIdUponCreation() const {
        return m_deletePaymentTypeWithIdUponCreation;
    }

    void localizeView() override;

protected:
    void viewDidLoad() override;

private:
    QString m_customBroadcastIdentifier;
    QString m_givenTitle;
    std::weak_ptr<ORVCrudPaymentMethodViewDelegate> m_delegate;
    bool m_shouldShowPayPalViewController = false;
    bool m_shouldShowAddedPaymentViewController = false;
    std::optional<qint64> m_replacePaymentTypeWithId;
    std::optional<qint64> m_deletePaymentTypeWithIdUponCreation;
};
