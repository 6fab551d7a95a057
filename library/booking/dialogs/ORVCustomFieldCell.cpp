/*
 * Makes the read-only value rows of the confirmation screen. The factory loads the cell from its
 * layout, then sets the hairline and the icon. updateWithValues then builds one attributed text
 * from all values plus an optional edit line and puts it in the label.
 */
#include "booking/dialogs/ORVCustomFieldCell.h"

#include "core/OrvantaLibrary.h"
#include "core/OrvantaLibraryDelegate.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"

#include "kit/ui/controls/AttributedString.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/LabelLineSpacing.h"
#include "kit/ui/controls/View.h"

ORVCustomFieldCell::ORVCustomFieldCell(QWidget* parent) : ORVInstanceableCell(parent) {}

ORVCustomFieldCell*
ORVCustomFieldCell::newCustomFieldsCellWithValues(const QStringList& values, const QColor& textColor,
                                                  const QImage& iconImage, bool thinLineHidden,
                                                  const std::optional<QString>& editLabelText) {
    // Null when the layout cannot be loaded.
    auto* cell = newCellFromNib<ORVCustomFieldCell>();
    if (!cell) {
        return nullptr;
    }
    if (kit::View* line = cell->thinLine()) {
        line->setHidden(thinLineHidden);
    }
    if (kit::ImageView* icon = cell->iconImageView()) {
        icon->setImage(UIImage_OrvantaLibrary::imageOf(iconImage));
    }
    cell->updateWithValues(values, textColor, iconImage, thinLineHidden, editLabelText);
    return cell;
}

// Example: 3 lines give 20 × 3 + 40 = 100 points; 0 lines give 40.
double ORVCustomFieldCell::cellHeightForNumberOfLines(qint64 lines) {
    return 20.0 * static_cast<double>(lines) + 40.0;
}

void ORVCustomFieldCell::updateWithValues(const QStringList& values, const QColor& textColor, const QImage&,
                                          bool, const std::optional<QString>& editLabelText) {
    kit::Label* label = customFieldLabel();
    if (!label) {
        return;
    }
    // Without a brand delegate the text uses a default QFont and the edit line keeps textColor.
    const OrvantaLibraryDelegate* brand = OrvantaLibrary::delegate();
    kit::TextAttributes attributes;
    attributes.font = brand ? brand->standardFontWithSize(kFontSize) : QFont();
    attributes.foregroundColor = textColor;
    kit::AttributedString text;
    // Values are joined by newlines that carry the same attributes, so ["A","B"] gives "A\nB".
    // With no values the label holds only the edit line, still after its newline.
    for (qsizetype index = 0; index < values.size(); ++index) {
        if (index > 0) {
            text.append(QStringLiteral("\n"), attributes);
        }
        text.append(values.at(index), attributes);
    }
    if (editLabelText) {
        kit::TextAttributes edit = attributes;
        edit.foregroundColor = brand ? brand->primaryButtonColor() : textColor;
        text.append(QStringLiteral("\n") + *editLabelText, edit);
    }
    // Applied to the label itself, separately from the text attributes.
    kit::setLineSpacing(*label, kLineSpacing);
    label->setAttributedText(text);
}

// Looked up by object name among the children on each call; null when the layout lacks it.
kit::Label* ORVCustomFieldCell::customFieldLabel() const {
    return findChild<kit::Label*>(QStringLiteral("customFieldLabel"));
}

kit::ImageView* ORVCustomFieldCell::iconImageView() const {
    return findChild<kit::ImageView*>(QStringLiteral("iconImageView"));
}

kit::View* ORVCustomFieldCell::thinLine() const {
    return findChild<kit::View*>(QStringLiteral("thinLine"));
}
