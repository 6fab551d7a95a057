#pragma once

namespace kit {
class Label;
}

/// Helpers on labels.
namespace UILabel_OrvantaLibrary {

/// Gives `label` the frame, text, font, text colour and text alignment of `other`, in that
/// order; nothing else (number of lines, background, attributed text) changes.
void copyStyleFromLabel(kit::Label& label, const kit::Label& other);

} // namespace UILabel_OrvantaLibrary
