#pragma once

#include "kit/ui/layout/NibAwakable.h"
#include "kit/ui/text/TextField.h"

#include "kit/ui/controls/Label.h"

#include <QPointer>
#include <memory>

namespace kit {
class Label;
}
class ORVTextFieldDelegate;

/// The library's single-line field: its placeholder floats up as a small label above the text
/// while the field is focused or holds text; an empty field is invalid while it is required; an
/// error colours the text and both labels and shakes the field.
///
/// Code makes it with the constructor and then `init`, `initWithFrame`; a layout resource makes
/// it with the constructor and it sets itself up in `awakeFromNib` with the resource's font size.
class ORVTextField : public kit::TextField, public kit::NibAwakable {
    Q_OBJECT
public:
    static constexpr qreal kDefaultFontSize = 15;
    /// How far the text moves down while the floating label is up.
    static constexpr qreal kFloatingLabelRoom = 14;

    explicit ORVTextField(QWidget* parent = nullptr);
    ~ORVTextField() override;

    void init();
    void initWithFrame(const QRect& frame, qreal fontSize = kDefaultFontSize);
    void awakeFromNib() override;

    virtual void setupTextField(qreal fontSize);
    /// Builds both placeholder labels; subclasses may build their own.
    virtual void setupPlaceholderLabels();

    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString& identifier) { m_identifier = identifier; }
    QString placeholderText() const { return m_placeholderText; }
    kit::Label* placeholderLabelTop() const { return m_placeholderLabelTop; }
    void setPlaceholderLabelTop(kit::Label* label) { m_placeholderLabelTop = label; }
    kit::Label* placeholderLabelMain() const { return m_placeholderLabelMain; }
    void setPlaceholderLabelMain(kit::Label* label) { m_placeholderLabelMain = label; }
    bool isPlaceholderTopEnabled() const { return m_placeholderTopEnabled; }
    /// Up (true): the small label shows above the text; down: the placeholder sits in the field.
    void placeholderTopEnabled(bool enabled);
    bool isRequired() const { return m_required; }
    void setRequired(bool required) { m_required = required; }
    bool isDisplayingError() const { return m_displayingError; }

    std::shared_ptr<ORVTextFieldDelegate> delegate() const;
    void setDelegate(const std::weak_ptr<ORVTextFieldDelegate>& delegate);

    // overrides
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void setText(const QString& text) override;
    QString placeholder() const override;
    void setPlaceholder(const QString& placeholder) override;
    /// Keeps only the plain text.
    void setAttributedPlaceholder(const QString& plainText) { setPlaceholder(plainText); }
    QRectF textRectForBounds(const QRectF& bounds) const override;
    QRectF editingRectForBounds(const QRectF& bounds) const override;

    bool isEmpty() const;
    /// True unless the field is empty and required; subclasses add their own rules after it.
    virtual bool validate() const;
    bool hasTextOrIsFirstResponder() const;

    void displayErrorAndBecomeFirstResponder();
    void displayError();
    void clearError();

    void editingChanged();
    void editingDidEnd();

private:
    void updateLabelState();
    void setLabelColors(const QColor& color);

    QString m_identifier;
    QString m_placeholderText;
    QPointer<kit::Label> m_placeholderLabelTop;
    QPointer<kit::Label> m_placeholderLabelMain;
    bool m_placeholderTopEnabled = false;
    bool m_required = false;
    bool m_displayingError = false;
    bool m_setUp = false;
};
