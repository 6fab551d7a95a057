/*
 * Maps a key press or an input-method event to one TextKeyCommand, working out the exact range to
 * replace and its replacement before the text changes. forKey tests paste, cut, copy, delete,
 * return, navigation and typed text in that order, and the first match wins. Paste reads the
 * shared pasteboard's general text. The deletion helpers look only at the current text and
 * selection. Nothing here changes the text; the caller applies the command.
 */
#include "kit/ui/text/TextKeyCommand.h"

#include "kit/ui/text/Pasteboard.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace kit {

namespace {

// True for any standard move or select shortcut, including SelectAll and Deselect; the widget
// performs these itself.
bool isNavigation(const QKeyEvent& event) {
    static const QKeySequence::StandardKey moves[] = {
        QKeySequence::MoveToNextChar,
        QKeySequence::MoveToPreviousChar,
        QKeySequence::MoveToNextWord,
        QKeySequence::MoveToPreviousWord,
        QKeySequence::MoveToNextLine,
        QKeySequence::MoveToPreviousLine,
        QKeySequence::MoveToStartOfLine,
        QKeySequence::MoveToEndOfLine,
        QKeySequence::MoveToStartOfBlock,
        QKeySequence::MoveToEndOfBlock,
        QKeySequence::MoveToStartOfDocument,
        QKeySequence::MoveToEndOfDocument,
        QKeySequence::MoveToNextPage,
        QKeySequence::MoveToPreviousPage,
        QKeySequence::SelectNextChar,
        QKeySequence::SelectPreviousChar,
        QKeySequence::SelectNextWord,
        QKeySequence::SelectPreviousWord,
        QKeySequence::SelectNextLine,
        QKeySequence::SelectPreviousLine,
        QKeySequence::SelectStartOfLine,
        QKeySequence::SelectEndOfLine,
        QKeySequence::SelectStartOfBlock,
        QKeySequence::SelectEndOfBlock,
        QKeySequence::SelectStartOfDocument,
        QKeySequence::SelectEndOfDocument,
        QKeySequence::SelectNextPage,
        QKeySequence::SelectPreviousPage,
        QKeySequence::SelectAll,
        QKeySequence::Deselect,
    };
    for (QKeySequence::StandardKey move : moves) {
        if (event.matches(move)) {
            return true;
        }
    }
    return false;
}

// Text counts as typed only when the event carries characters and no Control, Meta or Alt
// modifier, so a shortcut that carries letters inserts nothing. Surrogates pass so both UTF-16
// units of an emoji are accepted; a tab or other control character fails.
bool isTypedText(const QKeyEvent& event) {
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier;
    const QString text = event.text();
    if (text.isEmpty() || (event.modifiers() & commands)) {
        return false;
    }
    for (const QChar character : text) {
        if (!character.isPrint() && !character.isSurrogate()) {
            return false;
        }
    }
    return true;
}

} // namespace

TextKeyCommand TextKeyCommand::type(const QString& typed, TextRange selection) {
    return {Kind::Edit, selection, typed};
}

TextKeyCommand TextKeyCommand::paste(const QString& pasted, TextRange selection, bool multiline) {
    QString text = pasted;
    // In a single-line input each line break becomes one space; CRLF is replaced first, so
    // "a\r\nb" becomes "a b" and not "a  b".
    if (!multiline) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    }
    return {Kind::Edit, selection, text};
}

TextRange TextKeyCommand::backwardDeletion(const QString& text, TextRange selection, bool wholeWord) {
    // A non-empty selection is deleted as it is, whatever wholeWord says.
    if (selection.length > 0) {
        return selection;
    }
    // The cursor is clamped into the text, so a location past the end deletes from the end.
    const int cursor = qBound(0, selection.location, int(text.size()));
    int start = cursor;
    // Skips the spaces before the cursor, then the word before them: in "one two  " with the
    // cursor at 9, start goes to 7 and then to 4, giving {4,5}, which leaves "one ".
    if (wholeWord) {
        while (start > 0 && text.at(start - 1).isSpace()) {
            --start;
        }
        while (start > 0 && !text.at(start - 1).isSpace()) {
            --start;
        }
    } else if (start > 0) {
        --start;
        // Steps back over a whole surrogate pair, so one backspace never leaves half a character.
        if (start > 0 && text.at(start).isLowSurrogate() && text.at(start - 1).isHighSurrogate()) {
            --start;
        }
    }
    return {start, cursor - start};
}

TextRange TextKeyCommand::forwardDeletion(const QString& text, TextRange selection, bool wholeWord) {
    if (selection.length > 0) {
        return selection;
    }
    const int cursor = qBound(0, selection.location, int(text.size()));
    int end = cursor;
    const int size = int(text.size());
    // The mirror of backward deletion: with the cursor before "  ab cd", the spaces and then "ab"
    // go, giving a length of 4.
    if (wholeWord) {
        while (end < size && text.at(end).isSpace()) {
            ++end;
        }
        while (end < size && !text.at(end).isSpace()) {
            ++end;
        }
    } else if (end < size) {
        ++end;
        // The same surrogate-pair rule going forward.
        if (end < size && text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate()) {
            ++end;
        }
    }
    return {cursor, end - cursor};
}

TextKeyCommand TextKeyCommand::forKey(const QKeyEvent& event, const QString& text, TextRange selection,
                                      bool multiline) {
    // Paste, cut and copy are tested first, so their shortcuts are never taken as typed text or
    // navigation.
    if (event.matches(QKeySequence::Paste)) {
        return paste(Pasteboard::shared().text(Pasteboard::Mode::General), selection, multiline);
    }
    if (event.matches(QKeySequence::Cut)) {
        // Cut with no selection gives Ignore, so the pasteboard is left untouched.
        return selection.length > 0 ? TextKeyCommand{Kind::Cut, selection, {}} : TextKeyCommand{};
    }
    if (event.matches(QKeySequence::Copy)) {
        // Copy is returned even for an empty selection; the caller checks the length.
        return {Kind::Copy, selection, {}};
    }
    // Either the bare Backspace or Delete key or the platform's delete-word shortcut counts; only
    // the shortcut makes it a whole-word deletion.
    const bool backward = event.key() == Qt::Key_Backspace || event.matches(QKeySequence::DeleteStartOfWord);
    const bool forward = event.key() == Qt::Key_Delete || event.matches(QKeySequence::DeleteEndOfWord);
    if (backward || forward) {
        const bool wholeWord =
            event.matches(QKeySequence::DeleteStartOfWord) || event.matches(QKeySequence::DeleteEndOfWord);
        const TextRange range = backward ? backwardDeletion(text, selection, wholeWord)
                                         : forwardDeletion(text, selection, wholeWord);
        // Backspace at the start or delete at the end gives an empty range, which becomes Ignore
        // rather than an empty Edit.
        return range.length > 0 ? TextKeyCommand{Kind::Edit, range, {}} : TextKeyCommand{};
    }
    // A multi-line input types a line break through the ordinary edit path; a single-line input
    // reports Return instead.
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        return multiline ? type(QStringLiteral("\n"), selection)
                         : TextKeyCommand{Kind::Return, selection, {}};
    }
    if (isNavigation(event)) {
        return {Kind::Navigate, selection, {}};
    }
    if (isTypedText(event)) {
        return type(event.text(), selection);
    }
    // Everything else, undo and redo included, is Ignore.
    return {};
}

TextKeyCommand TextKeyCommand::forInputMethod(const QInputMethodEvent& event, TextRange selection) {
    // No committed text and no replacement length means the event only composes or formats.
    if (event.commitString().isEmpty() && event.replacementLength() <= 0) {
        return {};
    }
    TextRange range = selection;
    // With a selection, the commit replaces it and the event's own range is unused. With only a
    // cursor, the replacement start is relative to it: cursor 10, start -3 and length 3 give
    // {7,3}.
    if (range.length == 0) {
        range = {range.location + event.replacementStart(), event.replacementLength()};
    }
    return {Kind::Edit, range, event.commitString()};
}

} // namespace kit
