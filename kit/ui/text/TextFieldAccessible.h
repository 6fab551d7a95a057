#pragma once

#include <QAccessibleWidget>

namespace kit {

class TextField;

/// How assistive technology sees a `TextField`, in place of Qt's line edit, which sets the text
/// directly. It reads the field like Qt's does (a secure field's characters are not told), and
/// every edit it is asked for (a new value, an insertion, a deletion, a replacement) goes
/// through the field's `replaceRange`: the delegate is asked and the field reports the change,
/// exactly as for typing. A disabled or read-only field takes none.
class TextFieldAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit TextFieldAccessible(TextField* field);

    /// Makes Qt ask for this interface for every text field; once per process.
    static void install();

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text type, const QString& text) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    TextField* field() const;
    /// Whether the characters may be told (not while secure entry hides them).
    bool charactersShown() const;
    /// Puts the edit to the field as typing does.
    void edit(int startOffset, int endOffset, const QString& replacement);
};

} // namespace kit
