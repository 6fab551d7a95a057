/*
 * Lays out and paints a label through TextRenderer. It uses the plain string, or the attributed
 * string together with the line spacing stored as a dynamic property. Setting either text keeps
 * the two in step. Plain text clears the attributed text, and attributed text copies its string
 * into the plain text. Changes that can alter the text's size, including a font change, refresh
 * geometry and repaint; colour and alignment changes only repaint.
 */
#include "kit/ui/controls/Label.h"

#include "kit/ui/controls/LabelLineSpacing.h"
#include "kit/ui/controls/TextRenderer.h"

#include <QEvent>
#include <QSizePolicy>
#include <QVariant>
#include <algorithm>

namespace kit {

Label::Label(QWidget* parent) : View(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QString Label::text() const {
    return m_attributedText.isEmpty() ? m_text : m_attributedText.string();
}

void Label::setText(const QString& text) {
    m_text = text;
    m_attributedText = {};
    textDidChange();
}

void Label::setAttributedText(const AttributedString& text) {
    m_attributedText = text;
    m_text = text.string();
    textDidChange();
}

void Label::setTextColor(const QColor& color) {
    m_textColor = color;
    update();
}

void Label::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    // A vertical alignment is always present: AlignLeft alone becomes AlignLeft | AlignVCenter.
    if (!(m_alignment & Qt::AlignVertical_Mask)) {
        m_alignment |= Qt::AlignVCenter;
    }
    update();
}

void Label::setNumberOfLines(int lines) {
    // Negative counts become 0, which means as many lines as the text needs.
    m_numberOfLines = std::max(0, lines);
    textDidChange();
}

void Label::setLineBreakMode(TextStyle::LineBreakMode mode) {
    m_lineBreakMode = mode;
    textDidChange();
}

TextStyle Label::textStyle() const {
    return {font(), m_textColor, m_alignment, m_numberOfLines, m_lineBreakMode};
}

QStringList Label::visibleLines() const {
    // These lines come from the plain text only, even when attributed text is what is shown.
    return TextRenderer::visibleLines(m_text, textStyle(), width());
}

QSizeF Label::textSize(qreal width) const {
    if (!m_attributedText.isEmpty()) {
        return TextRenderer::sizeThatFits(m_attributedText, textStyle(), width, lineSpacing(*this));
    }
    return TextRenderer::sizeThatFits(m_text, textStyle(), width);
}

QSize Label::sizeHint() const {
    return textSize(0).toSize();
}

QSize Label::minimumSizeHint() const {
    // A one-line label may shrink to zero width but keeps its height; other labels report
    // height-for-width instead.
    return {0, m_numberOfLines == 1 ? sizeHint().height() : 0};
}

bool Label::hasHeightForWidth() const {
    return m_numberOfLines != 1;
}

int Label::heightForWidth(int width) const {
    return textSize(width).toSize().height();
}

void Label::drawContent(QPainter& painter, const QRectF& bounds) {
    if (!m_attributedText.isEmpty()) {
        TextRenderer::draw(painter, bounds, m_attributedText, textStyle(), lineSpacing(*this));
    } else {
        TextRenderer::draw(painter, bounds, m_text, textStyle());
    }
}

void Label::changeEvent(QEvent* event) {
    View::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        textDidChange();
    }
}

void Label::textDidChange() {
    updateGeometry();
    update();
}

namespace {
/// Where a label keeps its line spacing (a dynamic property, so the label's own layout is
/// the same for every label that has none).
const char* const kLineSpacingProperty = "kitLineSpacing";
} // namespace

void setLineSpacing(Label& label, qreal points) {
    // Negative spacing is stored as 0. A label without the property reads back 0, because an
    // invalid QVariant converts to 0.
    label.setProperty(kLineSpacingProperty, std::max<qreal>(0, points));
    label.updateGeometry();
    label.update();
}

qreal lineSpacing(const Label& label) {
    return label.property(kLineSpacingProperty).toReal();
}

} // namespace kit
