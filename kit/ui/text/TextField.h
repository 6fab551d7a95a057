#pragma once

#include "kit/ui/text/TextInput.h"
#include "kit/ui/text/TextRange.h"

#include <QColor>
#include <QLineEdit>
#include <QMarginsF>
#include <QPointer>
#include <memory>

namespace kit {

class TextFieldClearButton;
class TextFieldDelegate;

/// A single-line text input. It edits only while it is the first responder
/// (`becomeFirstResponder`, which its delegate may refuse, as may the current first responder;
/// a tap on the field asks the same); every change of its text by the passenger — typing,
/// deleting, pasting by key or by a middle click, an input method's text, cutting, the clear
/// button — is put to the delegate first as the range it replaces and the replacement, and
/// happens only when the delegate agrees. Text set by code (`setText`) asks nobody; nothing can
/// be dropped on the field. The text has no length limit (not Qt's 32,767 characters).
///
/// Assistive technology edits the field through the same gate (`TextFieldAccessible`).
///
/// Text leaves the field only through `Pasteboard` (copy, cut, and the selection clipboard,
/// which a selection by mouse or keyboard fills where the platform has one), and only while
/// `isTextCopyable`.
///
/// It emits `editingDidBegin`, `editingChanged` (after every change by the passenger),
/// `editingWillEnd` (the field settles its text there, before anybody hears that editing
/// ended), `editingDidEnd` and `editingDidEndOnExit` (the return key, when the delegate agrees).
/// Qt's own focus handling, context menu, undo and drag and drop are off: the field is driven
/// like a phone's.
class TextField : public QLineEdit, public TextInput {
    Q_OBJECT
public:
    enum class ClearButtonMode { Never, WhileEditing, UnlessEditing, Always };
    enum class BorderStyle { None, RoundedRect };

    explicit TextField(QWidget* parent = nullptr);
    ~TextField() override;

    // ---- text ----
    /// Sets the text without asking the delegate; subclasses may add to it.
    virtual void setText(const QString& text);
    /// The text shown in grey while the field is empty.
    virtual QString placeholder() const;
    virtual void setPlaceholder(const QString& placeholder);
    QColor textColor() const;
    void setTextColor(const QColor& color);
    Qt::Alignment textAlignment() const { return alignment(); }
    void setTextAlignment(Qt::Alignment alignment) { setAlignment(alignment); }
    /// The selection, or the cursor as an empty range.
    TextRange selectedRange() const;
    void setSelectedRange(TextRange range);

    // ---- look ----
    BorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(BorderStyle style);
    QMarginsF textInsets() const { return m_textInsets; }
    void setTextInsets(const QMarginsF& insets);
    ClearButtonMode clearButtonMode() const { return m_clearButtonMode; }
    void setClearButtonMode(ClearButtonMode mode);
    /// Where the text is drawn while not editing (the bounds less the text insets and the clear
    /// button's room).
    virtual QRectF textRectForBounds(const QRectF& bounds) const;
    /// Where the text is drawn while editing; the text rectangle by default.
    virtual QRectF editingRectForBounds(const QRectF& bounds) const;

    // ---- keyboard ----
    TextInputTraits::KeyboardType keyboardType() const { return m_traits.keyboardType; }
    void setKeyboardType(TextInputTraits::KeyboardType type);
    TextInputTraits::ReturnKeyType returnKeyType() const { return m_traits.returnKeyType; }
    void setReturnKeyType(TextInputTraits::ReturnKeyType type);
    TextInputTraits::AutocapitalizationType autocapitalizationType() const {
        return m_traits.autocapitalizationType;
    }
    void setAutocapitalizationType(TextInputTraits::AutocapitalizationType type);
    TextInputTraits::AutocorrectionType autocorrectionType() const { return m_traits.autocorrectionType; }
    void setAutocorrectionType(TextInputTraits::AutocorrectionType type);
    bool isSecureTextEntry() const { return m_traits.secureTextEntry; }
    void setSecureTextEntry(bool secure);
    bool isSensitiveContent() const { return m_traits.sensitiveContent; }
    void setSensitiveContent(bool sensitive);
    /// Whether the text may leave the field through a clipboard (copy, cut, the selection
    /// clipboard); never while secure entry is on. Yes by default.
    bool isTextCopyable() const { return m_textCopyable && !isSecureTextEntry(); }
    void setTextCopyable(bool copyable) { m_textCopyable = copyable; }

    // ---- responder ----
    virtual bool canBecomeFirstResponder() const;
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    bool isEditing() const { return isFirstResponder(); }

    std::shared_ptr<TextFieldDelegate> delegate() const { return m_delegate.lock(); }
    /// Held weakly.
    void setDelegate(const std::weak_ptr<TextFieldDelegate>& delegate) { m_delegate = delegate; }

    // TextInput
    QWidget* inputWidget() override { return this; }
    TextInputTraits inputTraits() const override { return m_traits; }
    bool textInputShouldEndEditing() override;
    void textInputDidBeginEditing() override;
    void textInputDidEndEditing() override;

    /// Puts a change to the delegate and makes it when the delegate agrees, as typing does;
    /// true when the text changed (a delegate may refuse the change and make another in its
    /// place, which counts).
    bool replaceRange(TextRange range, const QString& replacement);

Q_SIGNALS:
    void editingDidBegin();
    void editingChanged();
    /// Editing is ending: the delegate and `editingDidEnd` are told next and see the text as it
    /// is left here.
    void editingWillEnd();
    void editingDidEnd();
    void editingDidEndOnExit();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void clearTapped();
    void updateClearButton();
    void updateTextMargins();
    void applyTraits();
    /// Moves the cursor or the selection for a navigation key; false for a key that means
    /// nothing in one line.
    bool navigate(const QKeyEvent& event);
    /// Puts the selected text on the selection clipboard, where there is one and it may go.
    void shareSelection();
    /// Pastes `pasted` over the selection, through the delegate.
    void pasteText(const QString& pasted);

    std::weak_ptr<TextFieldDelegate> m_delegate;
    TextInputTraits m_traits;
    BorderStyle m_borderStyle = BorderStyle::None;
    QMarginsF m_textInsets;
    ClearButtonMode m_clearButtonMode = ClearButtonMode::Never;
    TextFieldClearButton* m_clearButton;
    bool m_pendingTap = false;
    bool m_textCopyable = true;
    /// An input method is composing text, shown beside the field's own.
    bool m_composing = false;
};

} // namespace kit
