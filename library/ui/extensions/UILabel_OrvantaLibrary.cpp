/*
 * Copies five properties from one label onto another through the label's own setters; `other` is
 * only read.
 */
#include "ui/extensions/UILabel_OrvantaLibrary.h"

#include "kit/ui/controls/Label.h"

namespace UILabel_OrvantaLibrary {

void copyStyleFromLabel(kit::Label& label, const kit::Label& other) {
    label.setGeometry(other.geometry());
    label.setText(other.text());
    label.setFont(other.font());
    label.setTextColor(other.textColor());
    label.setAlignment(other.alignment());
}

} // namespace UILabel_OrvantaLibrary
