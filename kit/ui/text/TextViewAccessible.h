#pragma once

#include "kit/ui/text/TextInputAccessible.h"

namespace kit {

class TextView;

/// How assistive technology sees a `TextView` (`TextInputAccessible`): many lines, selectable
/// only when the view is.
class TextViewAccessible : public TextInputAccessible<TextView> {
public:
    explicit TextViewAccessible(TextView* view);

    /// Makes Qt ask for this interface for every text view; once per process.
    static void install();

    QAccessible::State state() const override;

    // QAccessibleTextInterface
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
};

} // namespace kit
