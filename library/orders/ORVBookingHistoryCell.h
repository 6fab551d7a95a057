#pragma once

#include "ui/modal/ORVModalTableViewCell.h"

#include "kit/ui/layout/NibAwakable.h"
#include "kit/ui/table/TableViewCell.h"

#include <memory>

class DbOrder;
namespace kit {
class ImageView;
class Label;
} // namespace kit

/// A trip row: from and to, pickup time, price and the status icon with its caption. The trips
/// list and the active-orders dialog show it.
class ORVBookingHistoryCell : public kit::TableViewCell,
                              public ORVModalTableViewCell,
                              public kit::NibAwakable {
    Q_OBJECT
public:
    explicit ORVBookingHistoryCell(QWidget* parent = nullptr);

    static QString cellIdentifier() { return QStringLiteral("ORVBookingHistoryCell"); }
    static double cellHeight() { return 88; }

    /// Colours the two captions in the brand's light text colour.
    void awakeFromNib() override;
    /// Takes an `std::shared_ptr<DbOrder>`.
    void updateWithModel(const QVariant& object) override;
    void updateInformationWithOrder(const DbOrder& order);

    /// Where the fade of truncated texts ends, as a fraction of a label's width; 0 means 1.0.
    double customGradientFadePoint() const { return m_customGradientFadePoint; }
    void setCustomGradientFadePoint(double point) { m_customGradientFadePoint = point; }

    kit::Label* fromTitleLabel() const;
    kit::Label* fromLabel() const;
    kit::Label* toTitleLabel() const;
    kit::Label* toLabel() const;
    kit::Label* priceLabel() const;
    kit::Label* dateLabel() const;
    kit::ImageView* iconImageView() const;
    kit::Label* iconLabel() const;

private:
    double m_customGradientFadePoint = 0;
};
