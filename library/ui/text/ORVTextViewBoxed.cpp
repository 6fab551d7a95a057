/*
 * Builds the boxed multi-line input: setup gives it the brand's font and colour, a white rounded
 * box behind the text and the content inset, and setupPlaceholderLabel adds the placeholder inside
 * the box. Text and focus changes then call showPlaceholder, and each resize keeps the box and the
 * placeholder as wide as the view.
 */
#include "ui/text/ORVTextViewBoxed.h"

#include "artwork/icons/ORVBrandColor.h"
#include "kit/ui/controls/Label.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/text/ORVTextViewLabels.h"

#include <QPainter>

namespace {

// With the text paddings added, the inset actually set is (9, 8, 1, 8); the placeholder, placed by
// these unpadded values, starts 4 points in from the left.
const QMarginsF kContentInset(4, 0, -4, 0);

/// The white box with its rounded border, drawn behind the text.
class BoxedBackground : public QWidget {
public:
    BoxedBackground(QWidget* parent, QColor border) : QWidget(parent), m_border(std::move(border)) {
        // Clicks pass through the box to the text view it belongs to.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_border, 1));
        painter.setBrush(Qt::white);
        const qreal radius = ORVTextViewBoxed::kCornerRadius;
        // Moving half a pixel in on each side keeps the whole 1-pixel border inside the widget, so
        // none of it is clipped.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }

private:
    QColor m_border;
};

} // namespace

ORVTextViewBoxed::ORVTextViewBoxed(QWidget* parent) : kit::TextView(parent) {}

void ORVTextViewBoxed::awakeFromNib() {
    setup();
    setupPlaceholderLabel();
    const QString fromLayout = text();
    if (!fromLayout.isEmpty()) {
        setPlaceholder(fromLayout);
        kit::TextView::setText(QString());
    }
}

void ORVTextViewBoxed::setup() {
    setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, 15));
    setTextColor(ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark));
    // The box is made only once, so calling setup again restyles the view without stacking boxes.
    if (!m_box) {
        m_box = new BoxedBackground(this, ORVBrandColor::color(&OrvantaLibraryDelegate::borderColor));
        m_box->setGeometry(rect());
        // The box sits lowest among the view's children, so the text and the placeholder paint
        // over it.
        m_box->lower();
    }
    setContentInset(ORVTextViewLabels::paddedInset(kContentInset));
}

void ORVTextViewBoxed::setupPlaceholderLabel() {
    m_placeholderLabel =
        ORVTextViewLabels::makeLabel(*this, kContentInset, QRectF(0, 0, width(), 30), font());
}

void ORVTextViewBoxed::showPlaceholder(bool hidden) {
    if (m_placeholderLabel) {
        m_placeholderLabel->setVisible(!hidden);
    }
}

void ORVTextViewBoxed::setPlaceholder(const QString& placeholder) {
    m_placeholder = placeholder;
    if (m_placeholderLabel) {
        m_placeholderLabel->setText(placeholder);
    }
}

void ORVTextViewBoxed::setText(const QString& text) {
    kit::TextView::setText(text);
    if (!m_placeholder.isEmpty()) {
        showPlaceholder(!text.isEmpty());
    }
}

bool ORVTextViewBoxed::becomeFirstResponder() {
    showPlaceholder(true);
    const bool focused = kit::TextView::becomeFirstResponder();
    if (!focused) {
        showPlaceholder(false);
    }
    return focused;
}

bool ORVTextViewBoxed::resignFirstResponder() {
    const bool resigned = kit::TextView::resignFirstResponder();
    if (resigned) {
        // This runs only after a successful resign, and the placeholder comes back only if the
        // view is empty.
        showPlaceholder(!text().isEmpty());
    }
    return resigned;
}

void ORVTextViewBoxed::resizeEvent(QResizeEvent* event) {
    kit::TextView::resizeEvent(event);
    if (m_box) {
        m_box->setGeometry(rect());
    }
    // The placeholder spans the box as it spans it when made, whatever width a layout gives the
    // box later (a smaller phone's).
    if (m_placeholderLabel) {
        m_placeholderLabel->resize(width(), m_placeholderLabel->height());
    }
}
