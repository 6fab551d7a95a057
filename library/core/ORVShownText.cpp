/*
 * Cuts over-long texts to a length cap, ending them with an ellipsis.
 */
#include "core/ORVShownText.h"

#include <algorithm>

namespace ORVShownText {

QString trimmed(const QString& text, qsizetype maxLength) {
    if (text.size() <= maxLength) {
        return text;
    }
    const QChar ellipsis(0x2026);
    // "abcdefg" at 5 keeps "abcd" plus "…"; a trailing high surrogate is also dropped, leaving one
    // character fewer.
    qsizetype kept = std::max<qsizetype>(0, maxLength - 1);
    if (kept > 0 && text.at(kept - 1).isHighSurrogate()) {
        --kept;
    }
    return text.left(kept) + ellipsis;
}

QString line(const QString& text) {
    return trimmed(text, LineLength);
}

QString message(const QString& text) {
    return trimmed(text, MessageLength);
}

} // namespace ORVShownText
