#pragma once

#include <QtGlobal>

namespace kit {

class Label;

/// Extra room, in points, between the lines of a label's attributed text: added below every
/// line but the last, wrapped lines and line breaks alike. 0 (the default) sets lines as the
/// font spaces them; plain text is never spaced.
void setLineSpacing(Label& label, qreal points);
qreal lineSpacing(const Label& label);

} // namespace kit
