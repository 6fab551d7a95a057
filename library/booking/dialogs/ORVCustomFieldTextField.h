#pragma once

#include "ui/text/ORVTextField.h"

#include "kit/ui/controls/ImageView.h"

#include <QPointer>
#include <memory>

class ORVCustomField;

/// A text field for one custom field: 13-point text, its label as placeholder (marked when
/// required), and a padlock at its right end shown while the field is locked, which also
/// disables it.
class ORVCustomFieldTextField : public ORVTextField {
    Q_OBJECT
public:
    static constexpr qreal kFontSize = 13;

    explicit ORVCustomFieldTextField(QWidget* parent = nullptr);

    void initWithFrame(const QRect& frame);
    void awakeFromNib() override;
    void setupTextFieldForCustomField(const ORVCustomField& customField);

    kit::ImageView* lockImageView() const { return m_lockImageView; }

    /// The label, or for a required field "%@ (%@)" of the label and the required text.
    static QString placeholderForCustomField(const ORVCustomField& customField);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void addLockImageView();
    void placeLockImageView();

    QPointer<kit::ImageView> m_lockImageView;
};
