#pragma once

#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/table/TableViewCell.h"

#include <QPointer>

class ORVCountry;

/// One row of the country picker: flag, name and "+" with the calling code.
class ORVCountryPickerTableViewCell : public kit::TableViewCell {
    Q_OBJECT
public:
    explicit ORVCountryPickerTableViewCell(QWidget* parent = nullptr);

    static double cellHeight() { return 54; }
    static QString cellIdentifier() { return QStringLiteral("ORVCountryPickerTableViewCell"); }

    /// Fills the row from `country`.
    void updateWithCode(const ORVCountry& country);

    kit::ImageView* flagImageView() const;
    kit::Label* nameLabel() const;
    kit::Label* codeLabel() const;
};
