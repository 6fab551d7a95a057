#pragma once

#include <QList>
#include <QtGlobal>

class QLineEdit;

namespace kit {

/// Extra room after one character of a line of text, in points: display only, the text itself
/// stays as it is (a card number keeps its digits while its groups are set apart).
struct CharacterSpacing {
    int index = 0;
    qreal points = 0;

    friend bool operator==(const CharacterSpacing&, const CharacterSpacing&) = default;
};

/// Lays out the field's text with `spacing` (replacing any spacing given before) through the
/// field's own text layout, so painting, the cursor and taps on the text all see the same
/// positions. The text, the cursor and the selection are left alone. Spacing refers to the text
/// as it is now: whoever changes the text sets the spacing again.
void setCharacterSpacing(QLineEdit& field, const QList<CharacterSpacing>& spacing);

} // namespace kit
