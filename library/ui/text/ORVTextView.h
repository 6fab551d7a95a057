#pragma once

#include "kit/ui/layout/NibAwakable.h"
#include "kit/ui/text/TextView.h"

#include "kit/ui/controls/Label.h"

#include <QPointer>
#include <memory>

namespace kit {
class Label;
class TextViewDelegate;
} // namespace kit

/// The library's multi-line input: its placeholder sits inside while it is empty and not
/// focused, and moves up as a small hint above the text while focused or holding text.
class ORVTextView : public kit::TextView, public kit::NibAwakable {
    Q_OBJECT
public:
    explicit ORVTextView(QWidget* parent = nullptr);

    /// Made from a layout resource: a text the resource holds becomes the placeholder.
    void awakeFromNib() override;
    void initWithFrame(const QRect& frame, const QString& text, const QString& placeholder, const QFont& font,
                       const std::weak_ptr<kit::TextViewDelegate>& delegate);

    void setupHintTopLabel();
    void setupPlaceholderLabel();
    void setPlaceHolderTopEnabled(bool enabled);

    QString placeholder() const { return m_placeholder; }
    void setPlaceholder(const QString& placeholder);
    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString& identifier) { m_identifier = identifier; }
    kit::Label* hintTopLabel() const { return m_hintTopLabel; }
    kit::Label* placeholderLabel() const { return m_placeholderLabel; }
    bool isHintEnabled() const { return m_hintEnabled; }

    void setText(const QString& text) override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

private:
    /// The frame change, inset, labels and colour common to both ways of making the view.
    void setupCommon();

    QString m_placeholder;
    QString m_identifier;
    QPointer<kit::Label> m_hintTopLabel;
    QPointer<kit::Label> m_placeholderLabel;
    bool m_hintEnabled = false;
};
