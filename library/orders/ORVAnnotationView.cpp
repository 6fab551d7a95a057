#include "orders/ORVAnnotationView.h"

#include "ui/styling/ORVBrandFont.h"

#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/LaidOutText.h"

#include <QFontMetricsF>
#include <algorithm>

namespace {

constexpr qreal kNumberFontSize = 14;
constexpr qreal kCompanyFontSize = 9;
// A label's font shrinks no further than this share of its designed size.
constexpr qreal kSmallestFontShare = 0.5;

kit::Label* newLabel(QWidget* parent, const QRect& frame) {
    auto* label = new kit::Label(parent);
    label->setGeometry(frame);
    label->setAlignment(Qt::AlignCenter);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

/// `text` in `label` with the largest pixel size of `role` up to `size` whose line fits. What is
/// measured is what the label lays out, so a text of any length is measured at once.
void setFittingText(kit::Label* label, const QString& text, ORVBrandFont::Role role, qreal size) {
    QFont font = ORVBrandFont::font(role, size);
    const int largest = std::max(1, qRound(size));
    const int smallest = std::max(1, qRound(size * kSmallestFontShare));
    const QString laidOut = kit::LaidOutText::of(text, label->numberOfLines(), label->lineBreakMode());
    for (int pixels = largest; pixels >= smallest; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetricsF(font).horizontalAdvance(laidOut) <= label->width()) {
            break;
        }
    }
    label->setFont(font);
    label->setText(text);
}

} // namespace

ORVAnnotationView::ORVAnnotationView(std::shared_ptr<kit::MapAnnotation> annotation,
                                     const QString& reuseIdentifier, QWidget* parent)
    : kit::AnnotationView(std::move(annotation), reuseIdentifier, parent) {
    m_numberLabel = newLabel(this, QRect(4, 5, 58, 14));
    m_companyLabel = newLabel(this, QRect(4, 21, 58, 10));
    setTexts({}, {}, Qt::black);
}

void ORVAnnotationView::setTexts(const QString& title, const QString& subtitle, const QColor& color) {
    m_numberLabel->setTextColor(color);
    setFittingText(m_numberLabel, title, &OrvantaLibraryDelegate::standardLightFontWithSize, kNumberFontSize);
    m_companyLabel->setTextColor(color);
    setFittingText(m_companyLabel, subtitle, &OrvantaLibraryDelegate::standardSemiBoldFontWithSize,
                   kCompanyFontSize);
}
