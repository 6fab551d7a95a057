/*
 * Applies the shared look and keyboard settings to any kit::TextField in one call, writing each
 * setting over whatever the field had; the caller picks the font size and can still change any
 * single setting afterwards.
 */
#include "ui/text/ORVTextFieldSetup.h"

#include "artwork/icons/ORVBrandColor.h"
#include "kit/ui/text/TextField.h"
#include "ui/styling/ORVBrandFont.h"

namespace ORVTextFieldSetup {

void applyStandardStyle(kit::TextField& field, qreal fontSize) {
    field.setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    field.setAutoFillBackground(false);
    field.setReturnKeyType(kit::TextInputTraits::ReturnKeyType::Done);
    field.setClearButtonMode(kit::TextField::ClearButtonMode::WhileEditing);
    field.setTextColor(ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark));
    // The size comes from the caller's fontSize, not from the field's current font.
    field.setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, fontSize));
    field.setAutocorrectionType(kit::TextInputTraits::AutocorrectionType::No);
    field.setKeyboardType(kit::TextInputTraits::KeyboardType::Default);
    field.setAutocapitalizationType(kit::TextInputTraits::AutocapitalizationType::Words);
}

} // namespace ORVTextFieldSetup
