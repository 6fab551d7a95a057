#pragma once

#include <QString>

namespace kit {

/// A stretch of text: `length` UTF-16 code units from `location` (the units QString counts).
struct TextRange {
    int location = 0;
    int length = 0;

    int end() const { return location + length; }
    bool operator==(const TextRange&) const = default;

    /// The text `text` becomes when `range` is replaced by `replacement` (the range is kept
    /// inside the text).
    static QString replaced(const QString& text, TextRange range, const QString& replacement) {
        const int start = qBound(0, range.location, int(text.size()));
        const int length = qBound(0, range.length, int(text.size()) - start);
        QString result = text;
        result.replace(start, length, replacement);
        return result;
    }
};

} // namespace kit
