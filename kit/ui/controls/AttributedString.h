#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace kit {

/// What a stretch of attributed text changes from the label's own style.
struct TextAttributes {
    std::optional<QFont> font;
    std::optional<QColor> foregroundColor;
    bool underline = false;

    bool operator==(const TextAttributes& other) const = default;
};

/// Text with attributes over ranges of it, built by our own code from plain strings: never
/// parsed from markup, so any text can go in as it is.
class AttributedString {
public:
    struct Run {
        int start = 0;
        int length = 0;
        TextAttributes attributes;
    };

    AttributedString() = default;
    explicit AttributedString(QString text, const TextAttributes& attributes = {});

    const QString& string() const { return m_text; }
    int length() const { return static_cast<int>(m_text.size()); }
    bool isEmpty() const { return m_text.isEmpty(); }

    /// Adds text at the end with its own attributes.
    void append(const QString& text, const TextAttributes& attributes = {});
    /// Sets the given attributes over `length` characters from `start` (those left unset in
    /// `attributes` stay as they were). A range outside the text is cut to it.
    void addAttributes(const TextAttributes& attributes, int start, int length);

    TextAttributes attributesAt(int index) const;
    /// Stretches of equal attributes, in order.
    QList<Run> runs() const;

    bool operator==(const AttributedString& other) const = default;

private:
    QString m_text;
    std::vector<TextAttributes> m_attributes; // one per character
};

} // namespace kit
