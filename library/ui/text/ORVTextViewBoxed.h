#pragma once

#include "kit/ui/layout/NibAwakable.h"
#include "kit/ui/text/TextView.h"

#include "kit/ui/controls/Label.h"

#include <QPointer>

namespace kit {
class Label;
}

/// A boxed multi-line input on white whose placeholder hides while it is focused or holds text;
/// the placeholder keeps the box's width when the box is resized.
class ORVTextViewBoxed : public kit::TextView, public kit::NibAwakable {
    Q_OBJECT
public:
    static constexpr qreal kCornerRadius = 3;

    explicit ORVTextViewBoxed(QWidget* parent = nullptr);

    /// Made from a layout resource: a text the resource holds becomes the placeholder.
    void awakeFromNib() override;
    void setup();
    void setupPlaceholderLabel();
    /// True hides the placeholder label.
    void showPlaceholder(bool hidden);

    QString placeholder() const { return m_placeholder; }
    void setPlaceholder(const QString& placeholder);
    kit::Label* placeholderLabel() const { return m_placeholderLabel; }

    void setText(const QString& text) override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_placeholder;
    QPointer<kit::Label> m_placeholderLabel;
    QPointer<QWidget> m_box;
};
