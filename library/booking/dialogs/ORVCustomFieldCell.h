#pragma once

#include "ui/table/ORVInstanceableCell.h"

#include <QColor>
#include <QImage>
#include <QStringList>
#include <optional>

namespace kit {
class ImageView;
class Label;
class View;
} // namespace kit

/// A read-only row of the confirmation screen for the flight number or custom fields: one line
/// per value with an icon, optionally followed by an edit line in the brand's button colour.
class ORVCustomFieldCell : public ORVInstanceableCell {
    Q_OBJECT
public:
    static constexpr double kFontSize = 15;
    /// Room between the lines of the label, in points.
    static constexpr double kLineSpacing = 7;

    explicit ORVCustomFieldCell(QWidget* parent = nullptr);

    static ORVCustomFieldCell* newCustomFieldsCellWithValues(const QStringList& values,
                                                             const QColor& textColor, const QImage& iconImage,
                                                             bool thinLineHidden,
                                                             const std::optional<QString>& editLabelText);
    /// 20 points a line plus 40.
    static double cellHeightForNumberOfLines(qint64 lines);

    /// Sets only the label's text: the image and hairline arguments are taken by the factory.
    void updateWithValues(const QStringList& values, const QColor& textColor, const QImage& iconImage,
                          bool thinLineHidden, const std::optional<QString>& editLabelText);

    kit::Label* customFieldLabel() const;
    kit::ImageView* iconImageView() const;
    kit::View* thinLine() const;
};
