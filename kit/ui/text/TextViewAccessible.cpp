/*
 * Accessibility interface for TextView, registered by install through installFactory, which the
 * TextView constructor calls. It reports the view as multi-line with selectability from the view,
 * and maps accessible offsets to the view's text cursor and screen positions. Offsets that set or
 * place the cursor are first clamped into the text by cursorBetween.
 */
#include "kit/ui/text/TextViewAccessible.h"

#include "kit/ui/text/TextView.h"

#include <QFontMetrics>
#include <QTextCursor>

namespace kit {

namespace {

/// The view's cursor with its anchor at `anchor` and its position at `position`, both kept
/// inside the text.
QTextCursor cursorBetween(const TextView& view, int anchor, int position) {
    const int size = int(view.text().size());
    QTextCursor cursor = view.textCursor();
    cursor.setPosition(qBound(0, anchor, size));
    cursor.setPosition(qBound(0, position, size), QTextCursor::KeepAnchor);
    return cursor;
}

} // namespace

TextViewAccessible::TextViewAccessible(TextView* view) : TextInputAccessible<TextView>(view) {}

void TextViewAccessible::install() {
    installFactory<TextViewAccessible>();
}

QAccessible::State TextViewAccessible::state() const {
    QAccessible::State state = TextInputAccessible<TextView>::state();
    state.multiLine = true;
    state.selectableText = input()->isSelectable();
    return state;
}

void TextViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    // Only index 0 is honoured, since the view has a single text cursor; other indices are
    // ignored.
    if (selectionIndex == 0) {
        input()->setTextCursor(cursorBetween(*input(), startOffset, endOffset));
    }
}

int TextViewAccessible::cursorPosition() const {
    return input()->textCursor().position();
}

QRect TextViewAccessible::characterRect(int offset) const {
    const TextView* view = input();
    const QString shown = view->text();
    // Offsets outside the text, the end included, give an empty rectangle.
    if (offset < 0 || offset >= shown.size()) {
        return {};
    }
    // The position and height come from the cursor rectangle at the offset, the width from the
    // font's advance for that one character; the result is mapped from viewport to screen
    // coordinates.
    const QRect cursor = view->cursorRect(cursorBetween(*view, offset, offset));
    const QRect local(cursor.topLeft(),
                      QSize(QFontMetrics(view->font()).horizontalAdvance(shown.at(offset)), cursor.height()));
    return QRect(view->viewport()->mapToGlobal(local.topLeft()), local.size());
}

int TextViewAccessible::offsetAtPoint(const QPoint& point) const {
    const TextView* view = input();
    const QPoint local = view->viewport()->mapFromGlobal(point);
    // A point outside the viewport gives -1.
    return view->viewport()->rect().contains(local) ? view->cursorForPosition(local).position() : -1;
}

void TextViewAccessible::scrollToSubstring(int startIndex, int endIndex) {
    TextView* view = input();
    // Scrolls to the end first and then the start, so the start is shown when both cannot fit; the
    // cursor is left collapsed at the start.
    view->setTextCursor(cursorBetween(*view, endIndex, endIndex));
    view->ensureCursorVisible();
    view->setTextCursor(cursorBetween(*view, startIndex, startIndex));
    view->ensureCursorVisible();
}

} // namespace kit
