#pragma once

#include <QString>

/// Texts of the booking service's answers that are only ever shown to the passenger: messages
/// (an alert's title, text and button; a failure's message) and the discount's name and
/// description. They are read through here, where they arrive: no screen could show more than
/// these lengths. The discount's texts are kept with the user as read here, to be shown again;
/// every other text that is stored, compared or sent back (an address, a name, a company's name
/// and short name, the wallet's e-mail) is never read through here but kept whole, and the view
/// that shows it bounds what it lays out (`kit::LaidOutText`).
namespace ORVShownText {

/// The most characters a one-line text keeps (a name, a label, a button title).
inline constexpr qsizetype LineLength = 200;
/// The most characters a message keeps (an alert's or a dialog's paragraph).
inline constexpr qsizetype MessageLength = 1000;

/// `text` unchanged when it has at most `maxLength` characters; otherwise its beginning and an
/// ellipsis, `maxLength` characters in all, never splitting a surrogate pair. An absent text
/// stays absent.
QString trimmed(const QString& text, qsizetype maxLength);

/// `trimmed` to `LineLength`.
QString line(const QString& text);
/// `trimmed` to `MessageLength`.
QString message(const QString& text);

} // namespace ORVShownText
