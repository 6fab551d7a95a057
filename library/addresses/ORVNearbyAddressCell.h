#pragma once

#include "kit/ui/table/TableViewCell.h"

class ORVAddress;

/// A row of the nearby list: the street name over its city, with a disclosure indicator when
/// the street has numbers to choose from.
class ORVNearbyAddressCell : public kit::TableViewCell {
    Q_OBJECT
public:
    static constexpr int kTextFontSize = 15;
    static constexpr int kDetailFontSize = 13;

    explicit ORVNearbyAddressCell(QWidget* parent = nullptr);
    ORVNearbyAddressCell(Style style, const QString& reuseIdentifier, QWidget* parent = nullptr);

    void updateWithAddress(const ORVAddress& address);

private:
    void initView();
};
