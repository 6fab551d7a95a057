/*
 * Declares the price breakdown controller. It stores the four amounts, the currency and the
 * optional discount name from the factory or constructor, and gives read access to each. Its
 * labels are bound when the view loads.
 */
#pragma once

#include "ui/modal/ORVModalViewController.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"

#include <QPointer>
#include <memory>
#include <optional>

/// The slide-up breakdown of the order's price: trip, discount, fee and total, each in the
/// order's currency. A discount or fee of exactly 0 leaves its row out; a discount name, when
/// given, titles the total. It only shows the amounts it was made with.
class ORVPriceInformationModalViewController : public ORVModalViewController {
    Q_OBJECT
public:
    // Returns the controller owned by a std::shared_ptr and passes every argument straight to the
    // constructor.
    static std::shared_ptr<ORVPriceInformationModalViewController>
    newPriceInformationModalViewControllerWithBasePrice(double basePrice, double totalPrice, double discount,
                                                        double fee, const QString& currency,
                                                        const std::optional<QString>& discountName);
    ORVPriceInformationModalViewController(double basePrice, double totalPrice, double discount, double fee,
                                           const QString& currency,
                                           const std::optional<QString>& discountName);

    // These return the values exactly as given; nothing here recomputes or checks them against
    // each other.
    double basePrice() const { return m_basePrice; }
    double totalPrice() const { return m_totalPrice; }
    double discount() const { return m_discount; }
    double fee() const { return m_fee; }
    QString currency() const { return m_currency; }
    std::optional<QString> discountName() const { return m_discountName; }

    // Each of these returns the pointer held by a QPointer, which is null before the view loads or
    // when the layout lacks the label.
    kit::Label* baseTitleLabel() const { return m_baseTitleLabel; }
    kit::Label* baseLabel() const { return m_baseLabel; }
    kit::Label* discountTitleLabel() const { return m_discountTitleLabel; }
    kit::Label* discountLabel() const { return m_discountLabel; }
    kit::Label* feeTitleLabel() const { return m_feeTitleLabel; }
    kit::Label* feeLabel() const { return m_feeLabel; }
    kit::Label* totalTitleLabel() const { return m_totalTitleLabel; }
    kit::Label* totalLabel() const { return m_totalLabel; }
    kit::Label* titleLabel() const { return m_titleLabel; }
    kit::Button* closeButton() const { return m_closeButton; }

    void localizeView() override;
    void didTouchCloseButton(QObject* sender);

protected:
    void viewDidLoad() override;

private:
    // Amounts in the currency named by m_currency. A discount or fee of exactly 0 hides its row.
    double m_basePrice;
    double m_totalPrice;
    double m_discount;
    double m_fee;
    QString m_currency;
    // Without a value the total keeps its "total_price" title; any value replaces that title.
    std::optional<QString> m_discountName;

    QPointer<kit::Label> m_titleLabel;
    QPointer<kit::Label> m_baseTitleLabel;
    QPointer<kit::Label> m_baseLabel;
    QPointer<kit::Label> m_discountTitleLabel;
    QPointer<kit::Label> m_discountLabel;
    QPointer<kit::Label> m_feeTitleLabel;
    QPointer<kit::Label> m_feeLabel;
    QPointer<kit::Label> m_totalTitleLabel;
    QPointer<kit::Label> m_totalLabel;
    QPointer<kit::Button> m_closeButton;
};
