/*
 * A QPlainTextEdit turned into a first-responder text input. It takes keys and input-method text
 * only while FirstResponder names it, and focus comes through FirstResponder, not clicks. Every
 * edit passes through replaceRange, which clamps the range, asks the delegate, applies the change
 * with a text cursor and reports textViewDidChange. Key presses are first translated by
 * TextKeyCommand; input-method commits become edits, while composition is left to Qt and tracked
 * in m_composing. A first tap on a view that is not first responder waits in m_pendingTap until
 * release, then asks to become first responder and places the cursor there.
 */
#include "kit/ui/text/TextView.h"

#include "kit/ui/Font.h"
#include "kit/ui/text/FirstResponder.h"
#include "kit/ui/text/Pasteboard.h"
#include "kit/ui/text/ShowForEditingEvent.h"
#include "kit/ui/text/TextKeyCommand.h"
#include "kit/ui/text/TextViewAccessible.h"
#include "kit/ui/text/TextViewDelegate.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <cmath>

namespace kit {

TextView::TextView(QWidget* parent) : QPlainTextEdit(parent) {
    TextViewAccessible::install();
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    // With undo and redo off, no Qt shortcut can change the text outside replaceRange.
    setUndoRedoEnabled(false);
    setAcceptDrops(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFont(Font::systemFontOfSize(17));
    document()->setDocumentMargin(0);
    viewport()->setAutoFillBackground(false);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::transparent);
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    // Selection changes reach the delegate only while the view is first responder and not during
    // setText, whose setPlainText also moves the cursor.
    connect(this, &QPlainTextEdit::selectionChanged, this, [this] {
        if (const auto watcher = delegate(); watcher && isFirstResponder() && !m_settingText) {
            watcher->textViewDidChangeSelection(*this);
        }
    });
    applyTraits();
    updateInteraction();
}

TextView::~TextView() = default;

void TextView::setText(const QString& text) {
    // Mutes the selection callback for this one programmatic change.
    m_settingText = true;
    setPlainText(text);
    m_settingText = false;
}

QColor TextView::textColor() const {
    return palette().color(QPalette::Text);
}

void TextView::setTextColor(const QColor& color) {
    QPalette colours = palette();
    colours.setColor(QPalette::Text, color);
    setPalette(colours);
}

Qt::Alignment TextView::textAlignment() const {
    return document()->defaultTextOption().alignment();
}

void TextView::setTextAlignment(Qt::Alignment alignment) {
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
}

TextRange TextView::selectedRange() const {
    const QTextCursor cursor = textCursor();
    // The anchor may lie after the position; selectionStart and selectionEnd order them, so the
    // length is never negative.
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

void TextView::setSelectedRange(TextRange range) {
    QTextCursor cursor = textCursor();
    const int size = int(toPlainText().size());
    // Both ends are clamped; the anchor is set first and the position is moved with KeepAnchor, so
    // the cursor ends at range.end().
    cursor.setPosition(qBound(0, range.location, size));
    cursor.setPosition(qBound(0, range.end(), size), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void TextView::setEditable(bool editable) {
    setReadOnly(!editable);
    updateInteraction();
}

void TextView::setSelectable(bool selectable) {
    m_selectable = selectable;
    updateInteraction();
}

void TextView::updateInteraction() {
    // Flags come from two separate settings, so an editable view that is not selectable still gets
    // TextEditable.
    Qt::TextInteractionFlags flags = Qt::NoTextInteraction;
    if (m_selectable) {
        flags |= Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
    }
    if (!isReadOnly()) {
        flags |= Qt::TextEditable;
    }
    setTextInteractionFlags(flags);
}

void TextView::setContentInset(const QMarginsF& inset) {
    m_contentInset = inset;
    // Each side is rounded to whole pixels, and negatives become 0: 3.5 gives 4 and -2.4 gives 0.
    const auto room = [](double value) { return std::max(0, int(std::lround(value))); };
    setViewportMargins(room(inset.left()), room(inset.top()), room(inset.right()), room(inset.bottom()));
}

void TextView::applyTraits() {
    // Multi-line is always added to the trait hints, since the view keeps line breaks.
    setInputMethodHints(m_traits.inputMethodHints() | Qt::ImhMultiLine);
}

void TextView::setKeyboardType(TextInputTraits::KeyboardType type) {
    m_traits.keyboardType = type;
    applyTraits();
}

void TextView::setAutocapitalizationType(TextInputTraits::AutocapitalizationType type) {
    m_traits.autocapitalizationType = type;
    applyTraits();
}

void TextView::setAutocorrectionType(TextInputTraits::AutocorrectionType type) {
    m_traits.autocorrectionType = type;
    applyTraits();
}

// ---- responder ----

bool TextView::canBecomeFirstResponder() const {
    // Disabled or hidden views refuse, and so does a view that is neither editable nor selectable.
    return isEnabled() && isVisible() && (isEditable() || m_selectable);
}

bool TextView::becomeFirstResponder() {
    if (isFirstResponder() || !isVisible()) {
        // Asked again while it edits (a form's message names it), the form reveals it again,
        // wherever the passenger scrolled meanwhile. In a table's row scrolled out of view,
        // hidden with the row: the table puts the row back in its place, and the form reveals it
        // once editing begins.
        ShowForEditingEvent::askViewsAround(*this);
    }
    if (isFirstResponder()) {
        return true;
    }
    if (!canBecomeFirstResponder()) {
        return false;
    }
    // Only an editable view asks the delegate; a read-only, selectable view becomes first
    // responder without asking.
    if (const auto watcher = delegate();
        watcher && isEditable() && !watcher->textViewShouldBeginEditing(*this)) {
        return false;
    }
    return FirstResponder::shared().makeFirstResponder(*this);
}

bool TextView::resignFirstResponder() {
    return FirstResponder::shared().resign(*this, false);
}

bool TextView::isFirstResponder() const {
    return FirstResponder::shared().isFirstResponder(*this);
}

bool TextView::textInputShouldEndEditing() {
    const auto watcher = delegate();
    // With no delegate, or in a read-only view, editing may always end.
    return !watcher || !isEditable() || watcher->textViewShouldEndEditing(*this);
}

void TextView::textInputDidBeginEditing() {
    // The keys come to it, unless they are lent to a view over it (an alert) meanwhile.
    FirstResponder::shared().takeFocusBack();
    if (const auto watcher = delegate(); watcher && isEditable()) {
        watcher->textViewDidBeginEditing(*this);
    }
}

void TextView::textInputDidEndEditing() {
    endComposition(); // an unfinished composition goes with the editing
    // The selection goes with the editing.
    deselect();
    if (hasFocus()) {
        clearFocus();
    }
    if (const auto watcher = delegate(); watcher && isEditable()) {
        watcher->textViewDidEndEditing(*this);
    }
}

bool TextView::replaceRange(TextRange range, const QString& replacement) {
    if (!isEditable()) {
        return false;
    }
    // The range is clamped before the delegate sees it: in "abc", {2,5} becomes {2,1}.
    const QString current = toPlainText();
    const int start = qBound(0, range.location, int(current.size()));
    const TextRange clamped{start, qBound(0, range.length, int(current.size()) - start)};
    const auto watcher = delegate();
    if (watcher && !watcher->textViewShouldChangeTextInRange(*this, clamped, replacement)) {
        return false;
    }
    // Checked after the delegate was asked, so the delegate also sees a request that changes
    // nothing; that request then returns false.
    if (clamped.length == 0 && replacement.isEmpty()) {
        return false;
    }
    QTextCursor cursor = textCursor();
    cursor.setPosition(clamped.location);
    cursor.setPosition(clamped.end(), QTextCursor::KeepAnchor);
    // insertText replaces the selected span and leaves the cursor after the inserted text; setting
    // it back makes it the view's cursor.
    cursor.insertText(replacement);
    setTextCursor(cursor);
    if (watcher) {
        watcher->textViewDidChange(*this);
    }
    return true;
}

// ---- events ----

void TextView::keyPressEvent(QKeyEvent* event) {
    // Left unaccepted so the key can go on to the parent while the view is not editing.
    if (!isFirstResponder()) {
        event->ignore();
        return;
    }
    // Passing multiline as true means Return always types a line break and never yields
    // Kind::Return.
    const TextKeyCommand command = TextKeyCommand::forKey(*event, toPlainText(), selectedRange(), true);
    // Accepted before dispatch, so even Ignore commands such as undo are consumed instead of
    // passed on.
    event->accept();
    switch (command.kind) {
    case TextKeyCommand::Kind::Navigate:
        QPlainTextEdit::keyPressEvent(event);
        return;
    case TextKeyCommand::Kind::Copy:
        if (command.range.length > 0) {
            // selectedText separates paragraphs with U+2029; those become '\n' so the pasteboard
            // gets plain line breaks.
            Pasteboard::shared().setText(
                textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')),
                Pasteboard::Mode::General);
        }
        return;
    case TextKeyCommand::Kind::Cut:
        // The pasteboard is written before the delegate is asked, so if the delegate refuses, the
        // text stays but is still copied.
        Pasteboard::shared().setText(
            textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')),
            Pasteboard::Mode::General);
        replaceRange(command.range, QString());
        return;
    case TextKeyCommand::Kind::Edit:
        replaceRange(command.range, command.replacement);
        return;
    case TextKeyCommand::Kind::Return:
    case TextKeyCommand::Kind::Ignore:
        return;
    }
}

// Every change an input method makes goes to the delegate like typing: a committed text, a
// correction that replaces text around the cursor, a deletion with no text, and the selection a
// new composition takes the place of. Qt sees only the composition itself, shown beside the
// text, and formatting.
void TextView::inputMethodEvent(QInputMethodEvent* event) {
    // Computed first so the three cases can be told apart: formatting only, composition, or an
    // edit.
    const TextKeyCommand command = TextKeyCommand::forInputMethod(*event, selectedRange());
    const bool edits = command.kind == TextKeyCommand::Kind::Edit;
    // An event with no edit, no preedit and no composition under way only formats, and Qt takes it
    // even when the view is not editing.
    if (!edits && event->preeditString().isEmpty() && !m_composing) {
        QPlainTextEdit::inputMethodEvent(event); // formats only
        return;
    }
    if (!isFirstResponder() || !isEditable()) {
        event->ignore(); // text arrives only while editing
        return;
    }
    if (!edits) {
        // A composition starting over a selection first removes the selection through the
        // delegate; if that fails, the selection is dropped so Qt's composition cannot replace it
        // itself.
        if (textCursor().hasSelection() && !event->preeditString().isEmpty() &&
            !replaceRange(selectedRange(), {})) {
            deselect();
        }
        // An empty preedit ends the composition.
        m_composing = !event->preeditString().isEmpty();
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // The preedit Qt shows is dropped before the approved edit, so it does not stay beside the
    // committed text.
    endComposition();
    replaceRange(command.range, command.replacement);
    event->accept();
}

void TextView::endComposition() {
    if (!m_composing) {
        return;
    }
    m_composing = false;
    deselect();
    // An empty event, with no preedit and no commit, makes Qt's editor clear the preedit it shows.
    QInputMethodEvent ended;
    QPlainTextEdit::inputMethodEvent(&ended);
}

void TextView::deselect() {
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    setTextCursor(cursor);
}

void TextView::mousePressEvent(QMouseEvent* event) {
    if (isFirstResponder()) {
        QPlainTextEdit::mousePressEvent(event);
        return;
    }
    // A first press on a view that is not first responder only marks a pending left tap; nothing
    // moves or selects yet.
    m_pendingTap = event->button() == Qt::LeftButton;
    event->accept();
}

void TextView::mouseMoveEvent(QMouseEvent* event) {
    // While a tap is pending, drags are swallowed, so no selection starts before the view is first
    // responder.
    if (m_pendingTap || !isFirstResponder()) {
        event->accept();
        return;
    }
    QPlainTextEdit::mouseMoveEvent(event);
}

void TextView::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_pendingTap && event->button() == Qt::MiddleButton) {
        // In place of Qt's middle-click paste, which inserts the selection clipboard without
        // asking anybody.
        event->accept();
        Pasteboard& pasteboard = Pasteboard::shared();
        const QString pasted =
            pasteboard.hasSelection() ? pasteboard.text(Pasteboard::Mode::Selection) : QString();
        if (isFirstResponder() && !pasted.isEmpty()) {
            // The cursor moves to the click point, and the pasted text then replaces the empty
            // range there through the delegate.
            setTextCursor(cursorForPosition(event->position().toPoint()));
            replaceRange(selectedRange(), pasted);
        }
        return;
    }
    if (!m_pendingTap) {
        QPlainTextEdit::mouseReleaseEvent(event);
        return;
    }
    m_pendingTap = false;
    event->accept();
    const QPoint point = event->position().toPoint();
    // A release outside the viewport drops the tap, and the cursor moves only if becoming first
    // responder succeeded.
    if (viewport()->rect().contains(point) && becomeFirstResponder()) {
        setTextCursor(cursorForPosition(point));
    }
}

void TextView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (isFirstResponder()) {
        QPlainTextEdit::mouseDoubleClickEvent(event);
        return;
    }
    // A double click on a view that is not first responder counts as a press, so it too only
    // starts a pending tap.
    mousePressEvent(event);
}

} // namespace kit
