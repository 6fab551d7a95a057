#pragma once

#include "ui/modal/ORVModalTableViewCell.h"

#include "kit/ui/table/TableViewCell.h"

#include <QPointer>

class ORVCircleNumberLabel;
namespace kit {
class Label;
}

/// A row of the passenger dialog: the option's name in a circle beside the word "passengers";
/// the chosen option's circle is filled.
class ORVPassengerOptionModalCell : public kit::TableViewCell, public ORVModalTableViewCell {
    Q_OBJECT
public:
    explicit ORVPassengerOptionModalCell(QWidget* parent = nullptr);

    static QString cellIdentifier() { return QStringLiteral("ORVPassengerOptionModalCell"); }
    static double cellHeight() { return 64; }

    /// Takes an `std::shared_ptr<ORVPassengerOption>`.
    void updateWithModel(const QVariant& object) override;
    void setIsSelected(bool isSelected);

    ORVCircleNumberLabel* amountLabel() const;
    kit::Label* personLabel() const;
};
