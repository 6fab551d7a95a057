#include "kit/ui/text/TextFieldAccessible.h"

#include "kit/ui/text/TextField.h"

#include <QFontMetrics>

namespace kit {

namespace {

QAccessibleInterface* textFieldInterface(const QString&, QObject* object) {
    if (object && object->isWidgetType()) {
        if (auto* field = qobject_cast<TextField*>(object)) {
            return new TextFieldAccessible(field);
        }
    }
    return nullptr;
}

} // namespace

TextFieldAccessible::TextFieldAccessible(TextField* field)
    : QAccessibleWidget(field, QAccessible::EditableText) {}

void TextFieldAccessible::install() {
    static const bool installed = [] {
        QAccessible::installFactory(&textFieldInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

TextField* TextFieldAccessible::field() const {
    return static_cast<TextField*>(widget());
}

bool TextFieldAccessible::charactersShown() const {
    return field()->echoMode() == QLineEdit::Normal;
}

void* TextFieldAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TextFieldAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    const TextField* input = field();
    state.readOnly = input->isReadOnly();
    state.editable = !input->isReadOnly();
    state.passwordEdit = !charactersShown();
    state.selectableText = true;
    state.focusable = input->canBecomeFirstResponder();
    state.focused = input->isFirstResponder();
    return state;
}

QString TextFieldAccessible::text(QAccessible::Text type) const {
    const TextField* input = field();
    if (type == QAccessible::Value) {
        return charactersShown() ? input->text() : QString(input->text().size(), QLatin1Char('*'));
    }
    QString told = QAccessibleWidget::text(type);
    if (type == QAccessible::Name && told.isEmpty()) {
        told = input->placeholder();
    }
    return told;
}

void TextFieldAccessible::setText(QAccessible::Text type, const QString& text) {
    if (type != QAccessible::Value) {
        QAccessibleWidget::setText(type, text);
        return;
    }
    edit(0, int(field()->text().size()), text);
}

void TextFieldAccessible::edit(int startOffset, int endOffset, const QString& replacement) {
    TextField* input = field();
    if (!input->isEnabled() || input->isReadOnly()) {
        return;
    }
    const int start = std::min(startOffset, endOffset);
    input->replaceRange(TextRange{start, std::abs(endOffset - startOffset)}, replacement);
}

// ---- QAccessibleTextInterface ----

void TextFieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    const TextField* input = field();
    if (selectionIndex == 0 && input->hasSelectedText()) {
        *startOffset = input->selectionStart();
        *endOffset = input->selectionEnd();
    }
}

int TextFieldAccessible::selectionCount() const {
    return field()->hasSelectedText() ? 1 : 0;
}

void TextFieldAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void TextFieldAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        field()->deselect();
    }
}

void TextFieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        field()->setSelection(startOffset, endOffset - startOffset);
    }
}

int TextFieldAccessible::cursorPosition() const {
    return field()->cursorPosition();
}

void TextFieldAccessible::setCursorPosition(int position) {
    field()->setCursorPosition(position);
}

QString TextFieldAccessible::text(int startOffset, int endOffset) const {
    if (!charactersShown() || startOffset > endOffset) {
        return {};
    }
    return field()->text().mid(startOffset, endOffset - startOffset);
}

int TextFieldAccessible::characterCount() const {
    return int(field()->text().size());
}

// Measured from the cursor, which knows how far the text has scrolled.
QRect TextFieldAccessible::characterRect(int offset) const {
    const TextField* input = field();
    const QString shown = input->displayText();
    if (offset < 0 || offset >= shown.size()) {
        return {};
    }
    const QFontMetrics metrics(input->font());
    const QRect cursor = input->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int x = cursor.center().x() + metrics.horizontalAdvance(shown.left(offset)) -
                  metrics.horizontalAdvance(shown.left(input->cursorPosition()));
    const QRect local(x, cursor.top(), metrics.horizontalAdvance(shown.at(offset)), cursor.height());
    return QRect(input->mapToGlobal(local.topLeft()), local.size());
}

int TextFieldAccessible::offsetAtPoint(const QPoint& point) const {
    TextField* input = field();
    const QPoint local = input->mapFromGlobal(point);
    return input->rect().contains(local) ? input->cursorPositionAt(local) : -1;
}

void TextFieldAccessible::scrollToSubstring(int startIndex, int endIndex) {
    field()->setCursorPosition(endIndex);
    field()->setCursorPosition(startIndex);
}

QString TextFieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

// ---- QAccessibleEditableTextInterface ----

void TextFieldAccessible::deleteText(int startOffset, int endOffset) {
    edit(startOffset, endOffset, {});
}

void TextFieldAccessible::insertText(int offset, const QString& text) {
    edit(offset, offset, text);
}

void TextFieldAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    edit(startOffset, endOffset, text);
}

} // namespace kit
