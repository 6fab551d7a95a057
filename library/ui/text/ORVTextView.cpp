/*
 * Builds the multi-line input either from a layout resource or from code, then keeps two labels in
 * step with its text and focus: a small hint above the text and a placeholder inside it. Both ways
 * of making the view run setupCommon, which creates the labels, so setPlaceholder and setText
 * reach the labels only after it. Every change of text or focus ends in setPlaceHolderTopEnabled,
 * which shows one of the two labels and hides the other.
 */
#include "ui/text/ORVTextView.h"

#include "artwork/icons/ORVBrandColor.h"
#include "kit/ui/Font.h"
#include "kit/ui/controls/Label.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/text/ORVTextViewLabels.h"

namespace {
// With the text paddings added, the inset actually set is (1, 18, 5, 8); the labels are placed by
// these unpadded values.
const QMarginsF kContentInset(-4, 10, 0, 0);
constexpr qreal kDefaultFontSize = 15;
} // namespace

ORVTextView::ORVTextView(QWidget* parent) : kit::TextView(parent) {}

void ORVTextView::awakeFromNib() {
    // The brand's font at the size the layout gives, before the placeholder label takes it.
    const int size = font().pixelSize();
    setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize,
                               size > 0 ? size : kDefaultFontSize));
    setupCommon();
    const QString fromLayout = text();
    if (!fromLayout.isEmpty()) {
        setPlaceholder(fromLayout);
        // The base setter clears the text without the override's label switch, so the labels stay
        // as setupCommon made them: hint hidden, placeholder shown.
        kit::TextView::setText(QString());
    }
}

void ORVTextView::initWithFrame(const QRect& frame, const QString& text, const QString& placeholder,
                                const QFont& font, const std::weak_ptr<kit::TextViewDelegate>& delegate) {
    setGeometry(frame);
    setFont(font);
    setupCommon();
    // The placeholder must come before the text, because setText moves the labels only when a
    // placeholder is set.
    setPlaceholder(placeholder);
    setText(text);
    setDelegate(delegate);
}

void ORVTextView::setupCommon() {
    setGeometry(geometry().adjusted(-1, 0, 0, 0));
    setContentInset(ORVTextViewLabels::paddedInset(kContentInset));
    setupHintTopLabel();
    setupPlaceholderLabel();
    setTextColor(ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark));
}

void ORVTextView::setupHintTopLabel() {
    m_hintTopLabel = ORVTextViewLabels::makeLabel(*this, kContentInset, QRectF(5, -7, width(), 16),
                                                  kit::Font::systemFontOfSize(11));
    m_hintTopLabel->setVisible(false);
}

void ORVTextView::setupPlaceholderLabel() {
    m_placeholderLabel =
        ORVTextViewLabels::makeLabel(*this, kContentInset, QRectF(5, -6.5, width(), 30), font());
}

void ORVTextView::setPlaceholder(const QString& placeholder) {
    m_placeholder = placeholder;
    if (m_hintTopLabel) {
        m_hintTopLabel->setText(placeholder);
    }
    if (m_placeholderLabel) {
        m_placeholderLabel->setText(placeholder);
    }
}

void ORVTextView::setPlaceHolderTopEnabled(bool enabled) {
    m_hintEnabled = enabled;
    if (m_hintTopLabel) {
        m_hintTopLabel->setVisible(enabled);
    }
    if (m_placeholderLabel) {
        m_placeholderLabel->setVisible(!enabled);
    }
}

void ORVTextView::setText(const QString& text) {
    kit::TextView::setText(text);
    if (!m_placeholder.isEmpty()) {
        setPlaceHolderTopEnabled(!text.isEmpty());
    }
}

bool ORVTextView::becomeFirstResponder() {
    setPlaceHolderTopEnabled(true);
    const bool focused = kit::TextView::becomeFirstResponder();
    if (!focused) {
        setPlaceHolderTopEnabled(false);
    }
    return focused;
}

bool ORVTextView::resignFirstResponder() {
    const bool resigned = kit::TextView::resignFirstResponder();
    if (resigned) {
        setPlaceHolderTopEnabled(!text().isEmpty());
    }
    return resigned;
}
