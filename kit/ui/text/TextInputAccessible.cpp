/*
 * Implements the accessible template shared by both inputs: it offers the text and editable-text
 * interfaces, builds state from the responder methods, reads text only as far as charactersShown
 * allows, and turns every edit request into the input's replaceRange. The explicit instantiations
 * at the end let the template bodies live in this source file.
 */
#include "kit/ui/text/TextInputAccessible.h"

#include "kit/ui/text/TextField.h"
#include "kit/ui/text/TextView.h"

#include <cstdlib>

namespace kit {

template <class Input>
TextInputAccessible<Input>::TextInputAccessible(Input* input)
    : QAccessibleWidget(input, QAccessible::EditableText) {}

template <class Input> void* TextInputAccessible<Input>::interface_cast(QAccessible::InterfaceType type) {
    // Both interfaces are base classes of this object, so the static_cast adjusts the pointer to
    // the right subobject, which a caller needs.
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

template <class Input> QAccessible::State TextInputAccessible<Input>::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    const Input* shown = input();
    state.readOnly = shown->isReadOnly();
    state.editable = !shown->isReadOnly();
    state.passwordEdit = !charactersShown();
    state.selectableText = true;
    // Focus is reported from the responder methods rather than Qt's keyboard focus, since the
    // input edits only as first responder.
    state.focusable = shown->canBecomeFirstResponder();
    state.focused = shown->isFirstResponder();
    return state;
}

template <class Input> QString TextInputAccessible<Input>::text(QAccessible::Text type) const {
    if (type == QAccessible::Value) {
        const QString value = input()->text();
        // A hidden value keeps its length: five characters are told as five asterisks.
        return charactersShown() ? value : QString(value.size(), QLatin1Char('*'));
    }
    return QAccessibleWidget::text(type);
}

template <class Input> void TextInputAccessible<Input>::setText(QAccessible::Text type, const QString& text) {
    if (type != QAccessible::Value) {
        QAccessibleWidget::setText(type, text);
        return;
    }
    // A new value replaces the whole text, so the delegate is asked about it as for any edit.
    edit(0, characterCount(), text);
}

template <class Input>
void TextInputAccessible<Input>::edit(int startOffset, int endOffset, const QString& replacement) {
    Input* edited = input();
    // A disabled or read-only input drops the edit without a word.
    if (!edited->isEnabled() || edited->isReadOnly()) {
        return;
    }
    // Offsets may come in either order: 8 and 3 become location 3, length 5.
    const int start = std::min(startOffset, endOffset);
    edited->replaceRange(TextRange{start, std::abs(endOffset - startOffset)}, replacement);
}

// ---- QAccessibleTextInterface ----

template <class Input>
void TextInputAccessible<Input>::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    const TextRange selected = input()->selectedRange();
    // Only a non-empty selection counts; a bare cursor reports 0 and 0 and a count of zero.
    if (selectionIndex == 0 && selected.length > 0) {
        *startOffset = selected.location;
        *endOffset = selected.end();
    }
}

template <class Input> int TextInputAccessible<Input>::selectionCount() const {
    return input()->selectedRange().length > 0 ? 1 : 0;
}

template <class Input> void TextInputAccessible<Input>::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

template <class Input> void TextInputAccessible<Input>::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        // Collapses the selection onto the current cursor position.
        setCursorPosition(cursorPosition());
    }
}

template <class Input> void TextInputAccessible<Input>::setCursorPosition(int position) {
    input()->setSelectedRange(TextRange{position, 0});
}

template <class Input> QString TextInputAccessible<Input>::text(int startOffset, int endOffset) const {
    // Hidden text is never given out by range, and a reversed range yields nothing rather than
    // being swapped.
    if (!charactersShown() || startOffset > endOffset) {
        return {};
    }
    return input()->text().mid(startOffset, endOffset - startOffset);
}

template <class Input> int TextInputAccessible<Input>::characterCount() const {
    return int(input()->text().size());
}

template <class Input>
QString TextInputAccessible<Input>::attributes(int offset, int* startOffset, int* endOffset) const {
    // No attributes are given; one run spans the whole text.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

// ---- QAccessibleEditableTextInterface ----

template <class Input> void TextInputAccessible<Input>::deleteText(int startOffset, int endOffset) {
    edit(startOffset, endOffset, {});
}

template <class Input> void TextInputAccessible<Input>::insertText(int offset, const QString& text) {
    edit(offset, offset, text);
}

template <class Input>
void TextInputAccessible<Input>::replaceText(int startOffset, int endOffset, const QString& text) {
    edit(startOffset, endOffset, text);
}

// Instantiated here for both inputs, since the member bodies are compiled only in this file.
template class TextInputAccessible<TextField>;
template class TextInputAccessible<TextView>;

} // namespace kit
