/*
 * Supplies the field-specific half of the accessible interface: which echo modes hide the
 * characters, a placeholder fallback for the name, and where the cursor and each character stand
 * on screen. Edits and reads of the text go through the shared template.
 */
#include "kit/ui/text/TextFieldAccessible.h"

#include "kit/ui/text/TextField.h"

#include <QFontMetrics>

namespace kit {

TextFieldAccessible::TextFieldAccessible(TextField* field) : TextInputAccessible<TextField>(field) {}

void TextFieldAccessible::install() {
    installFactory<TextFieldAccessible>();
}

// Any echo mode other than Normal counts as hiding the characters, so the template masks the value
// with asterisks and gives no text by range.
bool TextFieldAccessible::charactersShown() const {
    return input()->echoMode() == QLineEdit::Normal;
}

QString TextFieldAccessible::text(QAccessible::Text type) const {
    QString told = TextInputAccessible<TextField>::text(type);
    // Only an empty Name falls back to the placeholder; other roles pass through unchanged.
    if (type == QAccessible::Name && told.isEmpty()) {
        told = input()->placeholder();
    }
    return told;
}

void TextFieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    // There is only one selection, so any other index is ignored; setSelection takes a start and a
    // length, so offsets 3 and 7 select 4 characters.
    if (selectionIndex == 0) {
        input()->setSelection(startOffset, endOffset - startOffset);
    }
}

int TextFieldAccessible::cursorPosition() const {
    return input()->cursorPosition();
}

// Measured from the cursor, which knows how far the text has scrolled.
QRect TextFieldAccessible::characterRect(int offset) const {
    const TextField* field = input();
    const QString shown = field->displayText();
    // Offsets outside the displayed text, including the one just past the last character, get an
    // empty rectangle.
    if (offset < 0 || offset >= shown.size()) {
        return {};
    }
    const QFontMetrics metrics(field->font());
    const QRect cursor = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Example: cursor centre at x 40, prefix to offset 2 is 14 px wide, prefix to the cursor at 5
    // is 35 px, so the character starts at 40 + 14 - 35 = 19.
    const int x = cursor.center().x() + metrics.horizontalAdvance(shown.left(offset)) -
                  metrics.horizontalAdvance(shown.left(field->cursorPosition()));
    const QRect local(x, cursor.top(), metrics.horizontalAdvance(shown.at(offset)), cursor.height());
    return QRect(field->mapToGlobal(local.topLeft()), local.size());
}

int TextFieldAccessible::offsetAtPoint(const QPoint& point) const {
    TextField* field = input();
    const QPoint local = field->mapFromGlobal(point);
    // Screen points outside the field give -1.
    return field->rect().contains(local) ? field->cursorPositionAt(local) : -1;
}

void TextFieldAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // Moving to the end and then to the start scrolls the end toward view first, then leaves the
    // start visible with the cursor on it.
    input()->setCursorPosition(endIndex);
    input()->setCursorPosition(startIndex);
}

} // namespace kit
