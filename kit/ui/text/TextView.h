#pragma once

#include "kit/ui/text/TextInput.h"
#include "kit/ui/text/TextRange.h"

#include <QColor>
#include <QMarginsF>
#include <QPlainTextEdit>
#include <memory>

namespace kit {

class TextViewDelegate;

/// A multi-line text input of plain text, with the same first-responder rules as a text
/// field: it edits only while first responder, and every change by the passenger (typing, the
/// return key's line break, deleting, pasting, cutting) is put to the delegate first as the
/// range it replaces and the replacement; so is every edit of an input method (committed text,
/// a correction around the cursor, a deletion, the selection a composition replaces). A view
/// that is not editable shows its text, and one that is not selectable cannot even be selected.
///
/// Assistive technology edits the view through the same gate (`TextViewAccessible`).
class TextView : public QPlainTextEdit, public TextInput {
    Q_OBJECT
public:
    explicit TextView(QWidget* parent = nullptr);
    ~TextView() override;

    QString text() const { return toPlainText(); }
    /// Sets the text without asking the delegate; subclasses may add to it.
    virtual void setText(const QString& text);
    QColor textColor() const;
    void setTextColor(const QColor& color);
    Qt::Alignment textAlignment() const;
    void setTextAlignment(Qt::Alignment alignment);
    TextRange selectedRange() const;
    void setSelectedRange(TextRange range);

    bool isEditable() const { return !isReadOnly(); }
    void setEditable(bool editable);
    bool isSelectable() const { return m_selectable; }
    void setSelectable(bool selectable);
    /// Room between the view's edges and its text; negative values count as none.
    QMarginsF contentInset() const { return m_contentInset; }
    void setContentInset(const QMarginsF& inset);

    TextInputTraits::KeyboardType keyboardType() const { return m_traits.keyboardType; }
    void setKeyboardType(TextInputTraits::KeyboardType type);
    TextInputTraits::ReturnKeyType returnKeyType() const { return m_traits.returnKeyType; }
    void setReturnKeyType(TextInputTraits::ReturnKeyType type) { m_traits.returnKeyType = type; }
    void setAutocapitalizationType(TextInputTraits::AutocapitalizationType type);
    void setAutocorrectionType(TextInputTraits::AutocorrectionType type);

    virtual bool canBecomeFirstResponder() const;
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;

    std::shared_ptr<TextViewDelegate> delegate() const { return m_delegate.lock(); }
    /// Held weakly.
    void setDelegate(const std::weak_ptr<TextViewDelegate>& delegate) { m_delegate = delegate; }

    // TextInput
    QWidget* inputWidget() override { return this; }
    TextInputTraits inputTraits() const override { return m_traits; }
    bool textInputShouldEndEditing() override;
    void textInputDidBeginEditing() override;
    void textInputDidEndEditing() override;

    /// Puts a change to the delegate and makes it when the delegate agrees, as typing does;
    /// true when the text changed.
    bool replaceRange(TextRange range, const QString& replacement);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void updateInteraction();
    void applyTraits();
    /// Drops the composition an input method shows beside the text.
    void endComposition();
    void deselect();

    std::weak_ptr<TextViewDelegate> m_delegate;
    TextInputTraits m_traits;
    QMarginsF m_contentInset;
    bool m_selectable = true;
    bool m_pendingTap = false;
    bool m_settingText = false;
    /// An input method is composing text, shown beside the view's own.
    bool m_composing = false;
};

} // namespace kit
