/*
 * A text field for custom fields that adds a padlock image view. The padlock stays hidden until
 * setupTextFieldForCustomField shows it for a locked field, and it keeps a fixed distance from the
 * right edge as the field resizes. Both construction paths, from code and from a layout, create
 * the padlock.
 */
#include "booking/dialogs/ORVCustomFieldTextField.h"

#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVCustomField.h"
#include "core/ORVTexts.h"

#include "kit/foundation/Bundle.h"
#include "kit/ui/controls/Image.h"
#include "kit/ui/controls/ImageView.h"

#include <QResizeEvent>

namespace {

// The padlock's left edge sits 19 points left of the field's right edge and its top 11 points
// down: at width 300 it moves to (281, 11).
constexpr int kLockRightInset = 19;
constexpr int kLockTop = 11;

} // namespace

ORVCustomFieldTextField::ORVCustomFieldTextField(QWidget* parent) : ORVTextField(parent) {}

void ORVCustomFieldTextField::initWithFrame(const QRect& frame) {
    ORVTextField::initWithFrame(frame, kFontSize);
    addLockImageView();
}

void ORVCustomFieldTextField::awakeFromNib() {
    setupTextField(kFontSize);
    addLockImageView();
}

void ORVCustomFieldTextField::addLockImageView() {
    // Prevents a second padlock if both construction paths run on one field.
    if (m_lockImageView) {
        return;
    }
    m_lockImageView = new kit::ImageView(this);
    const kit::Image padlock =
        kit::Image::named(QStringLiteral("icon-padlock"), kit::Bundle::libraryBundle());
    m_lockImageView->setImage(padlock);
    // 12 by 15 is the fallback size when the image is missing.
    const QSize size = padlock.isNull() ? QSize(12, 15) : padlock.size().toSize();
    m_lockImageView->resize(size);
    m_lockImageView->hide();
    placeLockImageView();
}

void ORVCustomFieldTextField::placeLockImageView() {
    if (m_lockImageView) {
        m_lockImageView->move(width() - kLockRightInset, kLockTop);
    }
}

// The padlock's x depends on the width, so it is placed again after each resize.
void ORVCustomFieldTextField::resizeEvent(QResizeEvent* event) {
    ORVTextField::resizeEvent(event);
    placeLockImageView();
}

QString ORVCustomFieldTextField::placeholderForCustomField(const ORVCustomField& customField) {
    if (!customField.required()) {
        return customField.label();
    }
    return NSString_OrvantaLibrary::stringByFillingPlaceholders(
        QStringLiteral("%@ (%@)"),
        {customField.label(), ORVTexts::text(QStringLiteral("confirm_booking_custom_field_required"))});
}

void ORVCustomFieldTextField::setupTextFieldForCustomField(const ORVCustomField& customField) {
    setPlaceholder(placeholderForCustomField(customField));
    setIdentifier(customField.fieldId());
    setRequired(customField.required());
    // A locked field is disabled and shows the padlock; an unlocked one hides it again, so the
    // same field can be set up for another custom field.
    setEnabled(!customField.locked());
    setText(customField.value());
    if (m_lockImageView) {
        m_lockImageView->setVisible(customField.locked());
    }
}
