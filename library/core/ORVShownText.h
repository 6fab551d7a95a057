#pragma once

#include <QString>

/// Texts that come from outside (the booking service's answers) and are only ever shown to the
/// passenger (messages, discount texts, company names, the wallet account). They are read
/// through here, where they arrive: no screen could show more than these lengths. A text that
/// is stored, compared or sent back is never read through here but kept whole; the label that
/// shows it lays out what fits (`kit::LaidOutText`).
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
