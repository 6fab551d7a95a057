#pragma once

#include "kit/ui/table/TableViewCell.h"

#include <memory>

class ORVAddress;
class ORVStreetNumber;

/// A row of the street-number list: street and number on the left, and for the number closest
/// to the passenger a short "closest" text and the nearest icon on the right.
class ORVStreetNumberCell : public kit::TableViewCell {
    Q_OBJECT
public:
    explicit ORVStreetNumberCell(const QString& reuseIdentifier = QStringLiteral("streetNumberCell"));

    void updateWithStreetNumber(const std::shared_ptr<ORVStreetNumber>& streetNumber,
                                const std::shared_ptr<ORVAddress>& address, bool isClosest);
    bool isClosest() const { return m_closest; }

    void layoutSubviews() override;

private:
    bool m_closest = false;
};
