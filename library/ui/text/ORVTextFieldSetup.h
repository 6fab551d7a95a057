#pragma once

#include <QtGlobal>

namespace kit {
class TextField;
}

/// The set-up that every single-line field of the library shares: vertically centred content,
/// clear background, return key Done, the clear button while editing, the brand's dark text in
/// its standard font of `fontSize`, no autocorrection, the default keys and capitalised words.
namespace ORVTextFieldSetup {
void applyStandardStyle(kit::TextField& field, qreal fontSize);
}
