#pragma once

#include "kit/ui/text/TextRange.h"

#include <QString>

class QInputMethodEvent;
class QKeyEvent;

namespace kit {

/// What a key press asks of a text input, worked out before anything changes so that the
/// input's delegate can be asked about the exact change: the range it replaces and the text
/// that takes its place. Typing replaces the selection (or inserts at the cursor), the delete
/// keys remove the selection or the character (or word) next to the cursor, paste replaces
/// the selection with the clipboard's text (line breaks become spaces in a single-line input),
/// cut removes the selection.
struct TextKeyCommand {
    enum class Kind {
        Edit,     // replace `range` by `replacement`
        Cut,      // copy the selection, then replace `range` by nothing
        Copy,     // copy the selection; the text stays
        Return,   // the return key of a single-line input
        Navigate, // moves the cursor or the selection: the widget handles it
        Ignore,   // nothing happens (undo, redo and keys that change nothing)
    };

    Kind kind = Kind::Ignore;
    TextRange range;
    QString replacement;

    /// The command for `event` in a text `text` whose selection (or cursor, with length 0) is
    /// `selection`.
    static TextKeyCommand forKey(const QKeyEvent& event, const QString& text, TextRange selection,
                                 bool multiline);
    /// The command that pastes `pasted` over `selection`.
    static TextKeyCommand paste(const QString& pasted, TextRange selection, bool multiline);
    /// The edit an input method's event makes: its committed text over the selection or, with
    /// no selection, over the range it names around the cursor (a correction, or a deletion with
    /// no text); nothing (`Ignore`) for an event that only composes or formats.
    static TextKeyCommand forInputMethod(const QInputMethodEvent& event, TextRange selection);
    /// The command that types `typed` over `selection`.
    static TextKeyCommand type(const QString& typed, TextRange selection);
    /// The range one backspace removes.
    static TextRange backwardDeletion(const QString& text, TextRange selection, bool wholeWord);
    /// The range one forward delete removes.
    static TextRange forwardDeletion(const QString& text, TextRange selection, bool wholeWord);
};

} // namespace kit
