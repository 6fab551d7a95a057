/*
 * A single-line text input built on QLineEdit whose editing follows the FirstResponder model
 * instead of Qt focus. A tap, completed on release, calls becomeFirstResponder, and the textInput
 * callbacks begin and end editing. Key presses and input-method commits change the text only while
 * the field is first responder. They are turned by TextKeyCommand into one range replacement,
 * which replaceRange clamps, offers to the delegate and applies, emitting editingChanged. Copy,
 * cut, the selection clipboard and middle-click paste go through Pasteboard. The clear button and
 * text margins are recomputed whenever editing state, size or text changes.
 */
#include "kit/ui/text/TextField.h"

#include "kit/ui/Font.h"
#include "kit/ui/text/FirstResponder.h"
#include "kit/ui/text/Pasteboard.h"
#include "kit/ui/text/ShowForEditingEvent.h"
#include "kit/ui/text/TextFieldAccessible.h"
#include "kit/ui/text/TextFieldClearButton.h"
#include "kit/ui/text/TextFieldDelegate.h"
#include "kit/ui/text/TextKeyCommand.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <limits>

namespace kit {

TextField::TextField(QWidget* parent) : QLineEdit(parent), m_clearButton(new TextFieldClearButton(this)) {
    TextFieldAccessible::install();
    // Qt's line edit cuts its text at 32,767 characters by default; what the passenger or the
    // service gave is kept whole (a view only limits what it shows).
    setMaxLength(std::numeric_limits<int>::max());
    setFrame(false);
    // With no focus policy, Qt never gives this field focus by click or tab, so editing starts
    // only through becomeFirstResponder.
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    setDragEnabled(false);
    setAcceptDrops(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setFont(Font::systemFontOfSize(17));
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::transparent);
    colours.setColor(QPalette::Text, Qt::black);
    colours.setColor(QPalette::PlaceholderText, QColor(199, 199, 205));
    setPalette(colours);
    connect(m_clearButton, &TextFieldClearButton::tapped, this, [this] { clearTapped(); });
    // The clear button depends on whether there is text, so it is rechecked on every change,
    // including those made through setText.
    connect(this, &QLineEdit::textChanged, this, [this] { updateClearButton(); });
    applyTraits();
    updateTextMargins();
}

TextField::~TextField() = default;

// ---- text ----

void TextField::setText(const QString& text) {
    QLineEdit::setText(text);
}

QString TextField::placeholder() const {
    return placeholderText();
}

void TextField::setPlaceholder(const QString& placeholder) {
    setPlaceholderText(placeholder);
}

QColor TextField::textColor() const {
    return palette().color(QPalette::Text);
}

void TextField::setTextColor(const QColor& color) {
    QPalette colours = palette();
    colours.setColor(QPalette::Text, color);
    setPalette(colours);
}

TextRange TextField::selectedRange() const {
    if (hasSelectedText()) {
        // With a selection, the range is its start and length; otherwise it is an empty range at
        // the cursor, so a cursor at 4 gives {4, 0}.
        return {selectionStart(), int(selectedText().size())};
    }
    return {cursorPosition(), 0};
}

void TextField::setSelectedRange(TextRange range) {
    if (range.length > 0) {
        setSelection(range.location, range.length);
    } else {
        deselect();
        setCursorPosition(range.location);
    }
}

bool TextField::replaceRange(TextRange range, const QString& replacement) {
    const QString current = text();
    const int start = qBound(0, range.location, int(current.size()));
    // The range is clamped to the text: for "abc", {2, 10} becomes {2, 1} and {-3, 1} becomes {0,
    // 1}.
    const TextRange clamped{start, qBound(0, range.length, int(current.size()) - start)};
    if (const auto watcher = delegate();
        watcher && !watcher->textFieldShouldChangeCharactersInRange(*this, clamped, replacement)) {
        // A delegate that refuses may have changed the text itself, so the result reports whether
        // the text differs anyway.
        return text() != current;
    }
    const QString changed = TextRange::replaced(current, clamped, replacement);
    // A replacement that leaves the text as it was changes nothing and emits nothing.
    if (changed == current) {
        return false;
    }
    QLineEdit::setText(changed);
    // The cursor lands just after the inserted text: replacing {1, 2} of "abcd" with "X" gives
    // "aXd" with the cursor at 2.
    setCursorPosition(clamped.location + int(replacement.size()));
    Q_EMIT editingChanged();
    return true;
}

// ---- look ----

void TextField::setBorderStyle(BorderStyle style) {
    m_borderStyle = style;
    updateTextMargins();
    update();
}

void TextField::setTextInsets(const QMarginsF& insets) {
    m_textInsets = insets;
    updateTextMargins();
}

void TextField::setClearButtonMode(ClearButtonMode mode) {
    m_clearButtonMode = mode;
    updateClearButton();
}

QRectF TextField::textRectForBounds(const QRectF& bounds) const {
    QMarginsF insets = m_textInsets;
    if (m_borderStyle == BorderStyle::RoundedRect) {
        // The rounded border takes 7 more pixels on each side of the text.
        insets += QMarginsF(7, 0, 7, 0);
    }
    if (m_clearButton->isVisibleTo(this)) {
        // A visible clear button reserves at least its room on the right, on top of any smaller
        // inset.
        insets.setRight(std::max(insets.right(), double(TextFieldClearButton::kRoom)));
    }
    return bounds.marginsRemoved(insets);
}

QRectF TextField::editingRectForBounds(const QRectF& bounds) const {
    return textRectForBounds(bounds);
}

void TextField::updateTextMargins() {
    const QRectF bounds(rect());
    QRectF area = isFirstResponder() ? editingRectForBounds(bounds) : textRectForBounds(bounds);
    // The text stops before the clear button, whatever rectangle a subclass gives it.
    if (m_clearButton->isVisibleTo(this)) {
        area.setRight(std::min(area.right(), bounds.right() - TextFieldClearButton::kRoom));
    }
    // QLineEdit takes whole-pixel margins, so each side is the rounded distance between the bounds
    // and the text area.
    setTextMargins(int(std::lround(area.left() - bounds.left())), int(std::lround(area.top() - bounds.top())),
                   int(std::lround(bounds.right() - area.right())),
                   int(std::lround(bounds.bottom() - area.bottom())));
}

void TextField::updateClearButton() {
    const bool editing = isFirstResponder();
    bool shown = false;
    switch (m_clearButtonMode) {
    case ClearButtonMode::Never:
        break;
    case ClearButtonMode::WhileEditing:
        shown = editing;
        break;
    case ClearButtonMode::UnlessEditing:
        shown = !editing;
        break;
    case ClearButtonMode::Always:
        shown = true;
        break;
    }
    // Whatever the mode, an empty or disabled field shows no clear button.
    shown = shown && !text().isEmpty() && isEnabled();
    // The button is centred within its room at the right edge and vertically within the field.
    const int x = width() - TextFieldClearButton::kRoom +
                  (TextFieldClearButton::kRoom - TextFieldClearButton::kSize) / 2;
    m_clearButton->move(x, (height() - TextFieldClearButton::kSize) / 2);
    // The margins are recomputed only when the visibility actually flips, since a visible button
    // narrows the text area.
    if (shown != m_clearButton->isVisibleTo(this)) {
        m_clearButton->setVisible(shown);
        updateTextMargins();
    }
}

void TextField::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    updateClearButton();
    // The margins are recomputed even when the button did not flip, because the bounds themselves
    // changed.
    updateTextMargins();
}

void TextField::paintEvent(QPaintEvent* event) {
    // The rounded background is painted before QLineEdit draws the text over its transparent base.
    if (m_borderStyle == BorderStyle::RoundedRect) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        painter.fillPath(shape, Qt::white);
        painter.setPen(QPen(QColor(204, 204, 204), 1));
        painter.drawPath(shape);
    }
    QLineEdit::paintEvent(event);
}

// ---- keyboard ----

void TextField::applyTraits() {
    setInputMethodHints(m_traits.inputMethodHints());
    setEchoMode(m_traits.secureTextEntry ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::setKeyboardType(TextInputTraits::KeyboardType type) {
    m_traits.keyboardType = type;
    applyTraits();
}

void TextField::setReturnKeyType(TextInputTraits::ReturnKeyType type) {
    // Unlike the other trait setters, this one does not reapply the input method hints or the echo
    // mode.
    m_traits.returnKeyType = type;
}

void TextField::setAutocapitalizationType(TextInputTraits::AutocapitalizationType type) {
    m_traits.autocapitalizationType = type;
    applyTraits();
}

void TextField::setAutocorrectionType(TextInputTraits::AutocorrectionType type) {
    m_traits.autocorrectionType = type;
    applyTraits();
}

void TextField::setSecureTextEntry(bool secure) {
    m_traits.secureTextEntry = secure;
    applyTraits();
}

void TextField::setSensitiveContent(bool sensitive) {
    m_traits.sensitiveContent = sensitive;
    applyTraits();
}

// ---- responder ----

bool TextField::canBecomeFirstResponder() const {
    // A disabled, hidden or read-only field cannot begin editing.
    return isEnabled() && isVisible() && !isReadOnly();
}

bool TextField::becomeFirstResponder() {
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
    if (const auto watcher = delegate(); watcher && !watcher->textFieldShouldBeginEditing(*this)) {
        return false;
    }
    return FirstResponder::shared().makeFirstResponder(*this);
}

bool TextField::resignFirstResponder() {
    return FirstResponder::shared().resign(*this, false);
}

bool TextField::isFirstResponder() const {
    return FirstResponder::shared().isFirstResponder(*this);
}

bool TextField::textInputShouldEndEditing() {
    const auto watcher = delegate();
    return !watcher || watcher->textFieldShouldEndEditing(*this);
}

void TextField::textInputDidBeginEditing() {
    // The keys come to it, unless they are lent to a view over it (an alert) meanwhile.
    FirstResponder::shared().takeFocusBack();
    updateClearButton();
    updateTextMargins();
    if (const auto watcher = delegate()) {
        watcher->textFieldDidBeginEditing(*this);
    }
    Q_EMIT editingDidBegin();
}

void TextField::textInputDidEndEditing() {
    Q_EMIT editingWillEnd();
    if (m_composing) { // an unfinished composition goes with the editing
        m_composing = false;
        QInputMethodEvent ended;
        // An empty input-method event clears the composing text from the line edit.
        QLineEdit::inputMethodEvent(&ended);
    }
    deselect();
    // Qt focus, if the field has it, goes along with the editing.
    if (hasFocus()) {
        clearFocus();
    }
    updateClearButton();
    updateTextMargins();
    if (const auto watcher = delegate()) {
        watcher->textFieldDidEndEditing(*this);
    }
    Q_EMIT editingDidEnd();
}

// ---- events ----

void TextField::keyPressEvent(QKeyEvent* event) {
    if (!isFirstResponder()) {
        // An ignored key goes on to the parent widget, so a field that is not editing does not
        // swallow keys.
        event->ignore();
        return;
    }
    const TextKeyCommand command = TextKeyCommand::forKey(*event, text(), selectedRange(), false);
    // The key is accepted up front; only a navigation the field cannot make un-accepts it below.
    event->accept();
    switch (command.kind) {
    case TextKeyCommand::Kind::Navigate:
        if (navigate(*event)) {
            shareSelection();
        } else {
            // A move the field cannot make, such as by lines or pages, goes on to the parent.
            event->ignore();
        }
        return;
    case TextKeyCommand::Kind::Return:
        if (const auto watcher = delegate(); !watcher || watcher->textFieldShouldReturn(*this)) {
            // Without a delegate, return always ends with editingDidEndOnExit; a delegate can
            // refuse it.
            Q_EMIT editingDidEndOnExit();
        }
        return;
    case TextKeyCommand::Kind::Copy:
        // Copy needs a selection; with nothing selected, the clipboard is left as it is.
        if (isTextCopyable() && hasSelectedText()) {
            Pasteboard::shared().setText(selectedText(), Pasteboard::Mode::General);
        }
        return;
    case TextKeyCommand::Kind::Cut:
        if (isTextCopyable()) {
            Pasteboard::shared().setText(selectedText(), Pasteboard::Mode::General);
            // The removal goes through replaceRange, so the delegate can still refuse it after the
            // text has been copied.
            replaceRange(command.range, QString());
        }
        return;
    case TextKeyCommand::Kind::Edit:
        replaceRange(command.range, command.replacement);
        return;
    case TextKeyCommand::Kind::Ignore:
        return;
    }
}

// Qt's own moves, without its habit of copying every keyboard selection to the selection
// clipboard: whether the text may go there is this field's decision (`shareSelection`).
bool TextField::navigate(const QKeyEvent& event) {
    // In a password field, word moves jump to the ends, so the masked text reveals no word
    // boundaries.
    const bool wordsShown = echoMode() == QLineEdit::Normal;
    const auto is = [&event](QKeySequence::StandardKey key) { return event.matches(key); };
    if (is(QKeySequence::SelectAll)) {
        selectAll();
    } else if (is(QKeySequence::Deselect)) {
        deselect();
    } else if (is(QKeySequence::MoveToNextChar)) {
        // With a selection, a plain arrow collapses it to that side instead of moving one
        // character past it.
        hasSelectedText() ? setCursorPosition(selectionEnd()) : cursorForward(false);
    } else if (is(QKeySequence::MoveToPreviousChar)) {
        hasSelectedText() ? setCursorPosition(selectionStart()) : cursorBackward(false);
    } else if (is(QKeySequence::SelectNextChar) || is(QKeySequence::SelectPreviousChar)) {
        is(QKeySequence::SelectNextChar) ? cursorForward(true) : cursorBackward(true);
    } else if (is(QKeySequence::MoveToNextWord) || is(QKeySequence::SelectNextWord)) {
        const bool mark = is(QKeySequence::SelectNextWord);
        wordsShown ? cursorWordForward(mark) : end(mark);
    } else if (is(QKeySequence::MoveToPreviousWord) || is(QKeySequence::SelectPreviousWord)) {
        const bool mark = is(QKeySequence::SelectPreviousWord);
        wordsShown ? cursorWordBackward(mark) : home(mark);
    } else if (is(QKeySequence::MoveToStartOfLine) || is(QKeySequence::MoveToStartOfBlock) ||
               is(QKeySequence::MoveToStartOfDocument)) {
        home(false);
    } else if (is(QKeySequence::MoveToEndOfLine) || is(QKeySequence::MoveToEndOfBlock) ||
               is(QKeySequence::MoveToEndOfDocument)) {
        end(false);
    } else if (is(QKeySequence::SelectStartOfLine) || is(QKeySequence::SelectStartOfBlock) ||
               is(QKeySequence::SelectStartOfDocument)) {
        home(true);
    } else if (is(QKeySequence::SelectEndOfLine) || is(QKeySequence::SelectEndOfBlock) ||
               is(QKeySequence::SelectEndOfDocument)) {
        end(true);
    } else {
        return false; // lines and pages: there is one line
    }
    return true;
}

void TextField::shareSelection() {
    Pasteboard& pasteboard = Pasteboard::shared();
    // Only the selection clipboard is written, and only where the platform has one.
    if (isTextCopyable() && hasSelectedText() && pasteboard.hasSelection()) {
        pasteboard.setText(selectedText(), Pasteboard::Mode::Selection);
    }
}

void TextField::pasteText(const QString& pasted) {
    // An empty paste, such as a middle click over an empty selection clipboard, does nothing.
    if (pasted.isEmpty()) {
        return;
    }
    const TextKeyCommand command = TextKeyCommand::paste(pasted, selectedRange(), false);
    replaceRange(command.range, command.replacement);
}

void TextField::inputMethodEvent(QInputMethodEvent* event) {
    const TextKeyCommand command = TextKeyCommand::forInputMethod(*event, selectedRange());
    const bool edits = command.kind == TextKeyCommand::Kind::Edit;
    // An event that neither commits text nor composes, while no composition is open, only carries
    // attributes for the line edit, even when the field is not editing.
    if (!edits && event->preeditString().isEmpty() && !m_composing) {
        QLineEdit::inputMethodEvent(event); // formats only (`setCharacterSpacing`)
        return;
    }
    if (!isFirstResponder()) {
        event->ignore();
        return;
    }
    if (!edits) {
        // A composition shows beside the text; the selection it takes the place of goes first,
        // as an edit like any other.
        if (hasSelectedText() && !event->preeditString().isEmpty() && !replaceRange(selectedRange(), {})) {
            deselect();
        }
        // A non-empty preedit opens or continues a composition, and an empty one closes it.
        m_composing = !event->preeditString().isEmpty();
        QLineEdit::inputMethodEvent(event);
        return;
    }
    if (m_composing) {
        // The composition ends; its text then arrives through the delegate.
        m_composing = false;
        deselect();
        QInputMethodEvent ended;
        QLineEdit::inputMethodEvent(&ended);
    }
    // The commit goes through replaceRange, not QLineEdit, so the delegate sees it like typed
    // keys.
    replaceRange(command.range, command.replacement);
    event->accept();
}

void TextField::mousePressEvent(QMouseEvent* event) {
    if (isFirstResponder()) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    // A tap, not a touch, begins editing: a drag that starts here may still scroll the form.
    m_pendingTap = event->button() == Qt::LeftButton;
    event->accept();
}

void TextField::mouseMoveEvent(QMouseEvent* event) {
    // Moves during a pending tap are swallowed, so QLineEdit starts no selection from a press that
    // was not its own.
    if (m_pendingTap || !isFirstResponder()) {
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void TextField::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (m_pendingTap) {
        m_pendingTap = false;
        // A release outside the field, such as the end of a drag, begins no editing; otherwise the
        // cursor goes where the tap landed.
        if (rect().contains(event->position().toPoint()) && becomeFirstResponder()) {
            setCursorPosition(cursorPositionAt(event->position().toPoint()));
        }
        return;
    }
    if (!isFirstResponder()) {
        return;
    }
    // In place of Qt's release, which copies a mouse selection to the selection clipboard and
    // pastes that clipboard at a middle click without asking anybody.
    if (event->button() == Qt::LeftButton) {
        shareSelection();
    } else if (event->button() == Qt::MiddleButton && !isReadOnly()) {
        Pasteboard& pasteboard = Pasteboard::shared();
        if (pasteboard.hasSelection()) {
            pasteText(pasteboard.text(Pasteboard::Mode::Selection));
        }
    }
}

void TextField::mouseDoubleClickEvent(QMouseEvent* event) {
    if (isFirstResponder()) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    // A double click on a field not yet editing counts as a press, so its release can begin
    // editing too.
    mousePressEvent(event);
}

void TextField::clearTapped() {
    if (const auto watcher = delegate(); watcher && !watcher->textFieldShouldClear(*this)) {
        return;
    }
    // Clearing replaces the whole text, such as {0, 3} for "abc", with nothing, so the delegate is
    // asked about the change as well.
    replaceRange({0, int(text().size())}, QString());
}

} // namespace kit
