#pragma once

#include "ui/modal/ORVModalTableViewCell.h"

#include "kit/ui/layout/NibAwakable.h"
#include "kit/ui/table/TableViewCell.h"

class QVariant;

namespace kit {
class ImageView;
class Label;
} // namespace kit

/// A row of the favourite name dialog: an icon and a suggested name. The dialog fills it.
class ORVFavoriteMenuTableViewCell : public kit::TableViewCell,
                                     public ORVModalTableViewCell,
                                     public kit::NibAwakable {
    Q_OBJECT
public:
    explicit ORVFavoriteMenuTableViewCell(QWidget* parent = nullptr);

    static QString cellIdentifier() { return QStringLiteral("ORVFavoriteMenuTableViewCell"); }
    static double cellHeight() { return 60; }

    kit::ImageView* iconImageView() const;
    kit::Label* titleLabel() const;
    kit::ImageView* actionImageView() const;

    void updateWithModel(const QVariant& object) override;
    void awakeFromNib() override;
};
