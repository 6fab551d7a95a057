#pragma once

#include "ui/table/ORVInstanceableCell.h"

#include <QString>
#include <memory>
#include <optional>

class DbAddress;
class ORVDateAndTimeZone;
class ORVPaymentType;

namespace kit {
class ImageView;
class Label;
class LayoutConstraint;
} // namespace kit

// The five small cells of the order receipt, each made from the layout named after its class.

/// A title over a detail text (booking number, extras, the car, ...).
class ORVOrderHistoryInfoCell : public ORVInstanceableCell {
    Q_OBJECT
public:
    explicit ORVOrderHistoryInfoCell(QWidget* parent = nullptr);
    static ORVOrderHistoryInfoCell* cellTitle(const QString& title, const QString& detail);

    kit::Label* titleLabel() const;
    kit::Label* detailLabel() const;
};

/// An icon, a title and a thin arrow: an action of the receipt.
class ORVOrderHistoryActionCell : public ORVInstanceableCell {
    Q_OBJECT
public:
    explicit ORVOrderHistoryActionCell(QWidget* parent = nullptr);
    static ORVOrderHistoryActionCell* cellWithTitle(const QString& title, const QImage& image);

    kit::ImageView* imageView() const;
    kit::Label* titleLabel() const;
    kit::ImageView* arrowImageView() const;
};

/// One address of the trip with its title and, for pickup and destination, its time.
class ORVOrderHistoryAddressCell : public ORVInstanceableCell {
    Q_OBJECT
public:
    enum Type : int { Pickup = 0, Destination = 1, Via = 2 };

    explicit ORVOrderHistoryAddressCell(QWidget* parent = nullptr);
    static ORVOrderHistoryAddressCell* cellWithType(int type, const std::shared_ptr<DbAddress>& address,
                                                    const std::optional<ORVDateAndTimeZone>& dateAndTimeZone);
    void updateCellWithAddress(const std::shared_ptr<DbAddress>& address,
                               const std::optional<ORVDateAndTimeZone>& dateAndTimeZone);

    static QString titleLabelForType(int type);
    static QString dateLabelForType(int type, const std::optional<ORVDateAndTimeZone>& dateAndTimeZone);

    int orderHistoryCellType() const { return m_orderHistoryCellType; }
    kit::Label* titleLabel() const;
    kit::Label* addressLabel() const;
    kit::Label* dateLabel() const;

private:
    int m_orderHistoryCellType = Pickup;
};

/// The price (or the taximeter text) beside the payment method's picture, title and detail.
class ORVOrderHistoryPaymentAndPriceCellTableViewCell : public ORVInstanceableCell {
    Q_OBJECT
public:
    /// Prices up to this are not known yet: the taximeter decides.
    static constexpr double kTaximeterPrice = 0.01;

    explicit ORVOrderHistoryPaymentAndPriceCellTableViewCell(QWidget* parent = nullptr);
    static ORVOrderHistoryPaymentAndPriceCellTableViewCell*
    cellWithPrice(double price, const QString& currency,
                  const std::shared_ptr<ORVPaymentType>& paymentMethod);
    void updateWithPrice(double price, const QString& currency,
                         const std::shared_ptr<ORVPaymentType>& paymentMethod);

    kit::Label* priceLabel() const;
    kit::ImageView* paymentMethodImage() const;
    kit::Label* paymentMethodTitle() const;
    kit::Label* paymentMethodDetail() const;
    kit::LayoutConstraint* thinLineWidthContraint() const;
};

/// The row that folds the receipt's details away and back.
class ORVShowMoreInfoCell : public ORVInstanceableCell {
    Q_OBJECT
public:
    static constexpr double kTurnSeconds = 0.3;

    explicit ORVShowMoreInfoCell(QWidget* parent = nullptr);
    static ORVShowMoreInfoCell* newShowMoreInfoCell();

    void showDetails(bool showDetails);
    /// Sets the title and turns the icon to `rotation` (radians) over 0.3 s.
    void changeToText(const QString& text, double rotation);

    kit::ImageView* imageView() const;
    kit::Label* titleLabel() const;
};
