/*
 * Declares the book-again dialog. The factory and constructor take a weakly held delegate, a type
 * and three shared addresses. The class offers read-only accessors for those inputs and for the
 * layout outlets, plus the three action handlers. Each outlet is a QPointer, so it reads null
 * until viewDidLoad binds it. It reads null again once its widget is deleted, as happens to the
 * via labels when no via address is given.
 */
#pragma once

#include "orders/ORVBookTripModalViewControllerDelegate.h"
#include "ui/modal/ORVModalViewController.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"

#include <QPointer>
#include <memory>

class ORVAddress;

/// The dialog that shows the trip a book-again row would prefill (from, optional via, to) and
/// asks for a confirmation. Confirming tells the delegate the type, then the dialog closes;
/// cancelling or a tap outside the box closes it without telling anyone.
class ORVBookTripModalViewController : public ORVModalViewController {
    Q_OBJECT
public:
    // These are the values the delegate receives. The type is held as a plain int and is not
    // checked against them.
    enum Type : int { BookSameTrip = 0, BookReturnTrip = 1 };

    static std::shared_ptr<ORVBookTripModalViewController> newbookTripModalViewControllerWithDelegate(
        const std::weak_ptr<ORVBookTripModalViewControllerDelegate>& delegate, int type,
        const std::shared_ptr<ORVAddress>& fromAddress, const std::shared_ptr<ORVAddress>& toAddress,
        const std::shared_ptr<ORVAddress>& viaAddress);

    ORVBookTripModalViewController(const std::weak_ptr<ORVBookTripModalViewControllerDelegate>& delegate,
                                   int type, const std::shared_ptr<ORVAddress>& fromAddress,
                                   const std::shared_ptr<ORVAddress>& toAddress,
                                   const std::shared_ptr<ORVAddress>& viaAddress);

    int type() const { return m_type; }
    std::shared_ptr<ORVAddress> fromAddress() const { return m_fromAddress; }
    std::shared_ptr<ORVAddress> toAddress() const { return m_toAddress; }
    // May be null, in which case the dialog removes its via row when it loads.
    std::shared_ptr<ORVAddress> viaAddress() const { return m_viaAddress; }

    kit::Label* titleLabel() const { return m_titleLabel; }
    kit::Label* fromAddressLabel() const { return m_fromAddressLabel; }
    kit::Label* toAddressLabel() const { return m_toAddressLabel; }
    kit::Label* viaTitleLabel() const { return m_viaTitleLabel; }
    kit::Label* viaAddressLabel() const { return m_viaAddressLabel; }
    // The button accessors read null before viewDidLoad and whenever the layout has no outlet of
    // that name.
    kit::Button* confirmButton() const { return m_confirmButton; }
    kit::Button* cancelButton() const { return m_cancelButton; }
    kit::View* dismissView() const { return m_dismissView; }

    void didTouchConfirmButton(QObject* sender);
    void didTouchCancelButton(QObject* sender);
    void didTapOutsideView();

protected:
    void viewDidLoad() override;

private:
    QString analyticsName() const;

    // Held weakly, so the dialog never keeps its delegate alive; a confirm after the delegate is
    // gone only closes the dialog.
    std::weak_ptr<ORVBookTripModalViewControllerDelegate> m_delegate;
    // Any value other than BookSameTrip selects the return-trip texts.
    int m_type = BookSameTrip;
    std::shared_ptr<ORVAddress> m_fromAddress;
    std::shared_ptr<ORVAddress> m_toAddress;
    std::shared_ptr<ORVAddress> m_viaAddress;

    // Bound by name in viewDidLoad. A name the layout lacks leaves its pointer null, and every use
    // in viewDidLoad checks for that except the button wiring.
    QPointer<kit::Label> m_titleLabel;
    QPointer<kit::Label> m_fromTitleLabel;
    QPointer<kit::Label> m_fromAddressLabel;
    QPointer<kit::Label> m_toTitleLabel;
    QPointer<kit::Label> m_toAddressLabel;
    QPointer<kit::Label> m_viaTitleLabel;
    QPointer<kit::Label> m_viaAddressLabel;
    QPointer<kit::Button> m_cancelButton;
    QPointer<kit::Button> m_confirmButton;
    QPointer<kit::View> m_dismissView;
};
