/*
 * Shows a calling code beside a phone field. setCountryCode keeps the digits and falls back to the
 * default code. It shows a flag for a code found in kFlags, or otherwise shows "+" and the code in
 * a label. The label is created once, by awakeFromNib or by the first setCountryCode, and is
 * re-centred whenever the view resizes.
 */
#include "account/ORVCountryCodeImageView.h"

#include "account/ORVCountry.h"
#include "artwork/icons/ORVBrandColor.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAppUtil.h"
#include "ui/styling/ORVBrandFont.h"

namespace {

struct Flag {
    const char* code;
    const char* resource;
};

constexpr Flag kFlags[] = {
    {"46", "flag_sv"}, {"47", "flag_nb"}, {"358", "flag_fi"}, {"45", "flag_dk"}, {"31", "flag_nl"},
};

} // namespace

ORVCountryCodeImageView::ORVCountryCodeImageView(QWidget* parent) : kit::ImageView(parent) {
    setContentMode(ContentMode::AspectFit);
}

void ORVCountryCodeImageView::awakeFromNib() {
    setup();
}

void ORVCountryCodeImageView::setup() {
    // The label is created only if it is missing, so repeated calls add no second label.
    if (!m_countryCodeLabel) {
        addCountryCodeLabel();
    }
}

void ORVCountryCodeImageView::addCountryCodeLabel() {
    auto* label = new kit::Label(this);
    label->setFont(
        ORVBrandFont::font(&OrvantaLibraryDelegate::standardSemiBoldFontWithSize, kLabelPointSize));
    label->setTextColor(ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark));
    label->setAlignment(Qt::AlignCenter);
    label->show();
    m_countryCodeLabel = label;
}

void ORVCountryCodeImageView::setCountryCode(const QString& countryCode) {
    setup();
    const QString digits = NSString_OrvantaLibrary::stripNonDigits(countryCode);
    // For example, "+46" keeps "46" and shows the Swedish flag, "+1" keeps "1" and has no flag,
    // and "" or "0" fall back to ORVAppUtil::defaultCountryCode().
    m_currentCountryCode =
        digits.isEmpty() || digits == QLatin1String("0") ? ORVAppUtil::defaultCountryCode() : digits;
    const kit::Image flag = imageForCountryCode(m_currentCountryCode);
    setImage(flag);
    // The label is empty when a flag is shown; without a flag it reads "+1" for code "1".
    m_countryCodeLabel->setText(flag.isNull() ? QString(QLatin1Char('+') + m_currentCountryCode) : QString());
    centreLabel();
}

kit::Image ORVCountryCodeImageView::imageForCountryCode(const QString& countryCode) {
    for (const Flag& flag : kFlags) {
        if (countryCode == QLatin1String(flag.code)) {
            return ORVCountry::flagImageWithName(QString::fromLatin1(flag.resource));
        }
    }
    return {};
}

void ORVCountryCodeImageView::resizeEvent(QResizeEvent* event) {
    kit::ImageView::resizeEvent(event);
    centreLabel();
}

void ORVCountryCodeImageView::centreLabel() {
    if (!m_countryCodeLabel) {
        return;
    }
    const QSize fitting = m_countryCodeLabel->sizeHint();
    // Centres the label at its size hint: in a 40-wide view a 30-wide label starts at x 5; a label
    // wider than the view gets a negative offset.
    m_countryCodeLabel->setGeometry(
        QRect(QPoint((width() - fitting.width()) / 2, (height() - fitting.height()) / 2), fitting));
}
