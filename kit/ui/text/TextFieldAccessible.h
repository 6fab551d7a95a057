#pragma once

#include "kit/ui/text/TextInputAccessible.h"

namespace kit {

class TextField;

/// How assistive technology sees a `TextField` (`TextInputAccessible`): a secure field tells
/// neither its characters nor where they stand, and a field without a name is named by its
/// placeholder.
class TextFieldAccessible : public TextInputAccessible<TextField> {
public:
    explicit TextFieldAccessible(TextField* field);

    /// Makes Qt ask for this interface for every text field; once per process.
    static void install();

    QString text(QAccessible::Text type) const override;
    using TextInputAccessible<TextField>::text;

    // QAccessibleTextInterface
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

protected:
    bool charactersShown() const override;
};

} // namespace kit
