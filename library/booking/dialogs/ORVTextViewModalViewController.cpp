/*
 * Runs a one-line text entry dialog. It is prefilled, with the cursor at the end, and focused once
 * on screen. The return key dismisses the keyboard instead of adding a line, and any line break
 * that arrives another way, such as by paste, is turned into a space after the change. Save hands
 * the text to the delegate and dismisses; cancel dismisses without telling anyone.
 */
#include "booking/dialogs/ORVTextViewModalViewController.h"

#include "core/ORVTexts.h"
#include "ui/modal/ORVDialogButtons.h"
#include "ui/text/ORVTextView.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/text/TextRange.h"

namespace {

// Matches the Unicode line-break characters: LF, VT, FF and CR (0x0A to 0x0D), NEL, and the line
// and paragraph separators.
bool isLineBreak(QChar character) {
    const char16_t code = character.unicode();
    return (code >= 0x0A && code <= 0x0D) || code == 0x85 || code == 0x2028 || code == 0x2029;
}

using ORVTexts::text;

} // namespace

std::shared_ptr<ORVTextViewModalViewController>
ORVTextViewModalViewController::newTextViewModalViewControllerWithDelegate(
    const std::weak_ptr<ORVTextViewModalViewControllerDelegate>& delegate, const QString& title,
    const QString& placeholder, const QString& prefilledText) {
    return kit::makeShared<ORVTextViewModalViewController>(delegate, title, placeholder, prefilledText);
}

ORVTextViewModalViewController::ORVTextViewModalViewController(
    const std::weak_ptr<ORVTextViewModalViewControllerDelegate>& delegate, const QString& title,
    const QString& placeholder, const QString& prefilledText)
    : m_delegate(delegate), m_placeholder(placeholder), m_prefilledText(prefilledText) {
    // The title is kept by the base class and shown by localizeView once the label is bound.
    setTitleString(title);
}

// Each break is replaced one for one, so the length never changes. For example, "a\r\nb" becomes
// "a  b" with two spaces.
QString ORVTextViewModalViewController::textOnOneLine(const QString& text) {
    QString result = text;
    for (QChar& character : result) {
        if (isLineBreak(character)) {
            character = QLatin1Char(' ');
        }
    }
    return result;
}

void ORVTextViewModalViewController::viewDidLoad() {
    ORVModalViewController::viewDidLoad();
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets({{"titleLabel", m_titleLabel},
                             {"textView", m_textView},
                             {"confirmButton", m_confirmButton},
                             {"cancelButton", m_cancelButton},
                             {"modalView", m_modalView},
                             {"dismissView", m_dismissView}});
    }
    if (m_textView) {
        // shared_from_this needs the controller to be owned by a std::shared_ptr, as the factory's
        // result is. The aliasing pointer shares that ownership but points at the text view
        // delegate base.
        auto self = std::static_pointer_cast<ORVTextViewModalViewController>(shared_from_this());
        m_textView->setDelegate(std::shared_ptr<kit::TextViewDelegate>(self, this));
        m_textView->setPlaceholder(m_placeholder);
        m_textView->setText(m_prefilledText);
        // Opened with a text, the dialog is there to add to it: the cursor stands after it.
        m_textView->setSelectedRange(kit::TextRange{static_cast<int>(m_textView->text().size()), 0});
    }
    localizeView();
    ORVDialogButtons::onTouch(m_confirmButton, this,
                              [this](QObject* sender) { didTouchConfirmButton(sender); });
    ORVDialogButtons::onTouch(m_cancelButton, this,
                              [this](QObject* sender) { didTouchCancelButton(sender); });
}

void ORVTextViewModalViewController::localizeView() {
    if (m_titleLabel) {
        m_titleLabel->setText(titleString());
    }
    if (m_confirmButton) {
        m_confirmButton->setTitle(text("settings_save"), kit::Control::Normal);
    }
    if (m_cancelButton) {
        m_cancelButton->setTitle(text("cancel"), kit::Control::Normal);
    }
}

// Focus is given only once the view is on screen, which brings up the keyboard over the shown
// dialog.
void ORVTextViewModalViewController::viewDidAppear(bool animated) {
    ORVModalViewController::viewDidAppear(animated);
    if (m_textView) {
        m_textView->becomeFirstResponder();
    }
}

bool ORVTextViewModalViewController::textViewShouldChangeTextInRange(kit::TextView& textView, kit::TextRange,
                                                                     const QString& replacement) {
    // Only a replacement that is exactly one "\n", as the return key produces, is refused and ends
    // editing. A paste that contains breaks is accepted here and then flattened by
    // textViewDidChange.
    if (replacement == QLatin1String("\n")) {
        textView.resignFirstResponder();
        return false;
    }
    return true;
}

void ORVTextViewModalViewController::textViewDidChange(kit::TextView& textView) {
    const QString oneLine = textOnOneLine(textView.text());
    // The text is written back only when a break was actually replaced, so ordinary typing never
    // resets the view's text.
    if (oneLine != textView.text()) {
        textView.setText(oneLine);
    }
}

void ORVTextViewModalViewController::didTouchConfirmButton(QObject*) {
    // The text is passed as it stands, with no trimming. The dialog dismisses even when the
    // delegate is gone or the text view is missing.
    if (auto delegate = m_delegate.lock(); delegate && m_textView) {
        delegate->didSaveText(m_textView->text());
    }
    dismissViewController(true);
}

void ORVTextViewModalViewController::didTouchCancelButton(QObject*) {
    // Cancel tells the delegate nothing, so the caller keeps whatever text it had.
    dismissViewController(true);
}
