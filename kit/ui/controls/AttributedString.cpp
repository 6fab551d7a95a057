/*
 * Keeps a string with one attribute set per character, in a parallel vector that append grows by
 * exactly the appended text's length. addAttributes merges into a range, attributesAt reads one
 * position, and runs groups consecutive equal sets back into ranges.
 */
#include "kit/ui/controls/AttributedString.h"

#include <algorithm>

namespace kit {

AttributedString::AttributedString(QString text, const TextAttributes& attributes) {
    append(text, attributes);
}

void AttributedString::append(const QString& text, const TextAttributes& attributes) {
    m_text += text;
    m_attributes.insert(m_attributes.end(), static_cast<std::size_t>(text.size()), attributes);
}

void AttributedString::addAttributes(const TextAttributes& attributes, int start, int length) {
    // The range is cut to the text: start -5 and length 10 on a 20-character string cover indices
    // 0 to 4. A negative length counts as zero.
    const int from = std::clamp(start, 0, this->length());
    const int to = std::clamp(start + std::max(0, length), from, this->length());
    for (int index = from; index < to; ++index) {
        TextAttributes& target = m_attributes[static_cast<std::size_t>(index)];
        if (attributes.font) {
            target.font = attributes.font;
        }
        if (attributes.foregroundColor) {
            target.foregroundColor = attributes.foregroundColor;
        }
        // Underline can only be added here, never removed.
        target.underline = target.underline || attributes.underline;
    }
}

TextAttributes AttributedString::attributesAt(int index) const {
    // An index out of range gives default attributes instead of failing.
    if (index < 0 || index >= length()) {
        return {};
    }
    return m_attributes[static_cast<std::size_t>(index)];
}

QList<AttributedString::Run> AttributedString::runs() const {
    QList<Run> result;
    for (int index = 0; index < length(); ++index) {
        const TextAttributes& attributes = m_attributes[static_cast<std::size_t>(index)];
        // A character joins the previous run only when its attributes compare equal. In "abc" with
        // only b underlined, that gives three runs of length 1.
        if (!result.isEmpty() && result.last().attributes == attributes) {
            ++result.last().length;
        } else {
            result.append({index, 1, attributes});
        }
    }
    return result;
}

} // namespace kit
