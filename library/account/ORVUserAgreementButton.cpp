/*
 * Sets the terms button's title as one attributed string. Both ways of creating it, in code
 * through initWithFrame and from a layout through awakeFromNib, end in the virtual setup, so a
 * subclass can change the size and colour by overriding setup alone. setupWithPointSize then
 * builds the plain title, applies bold to its second part and colours all of it.
 */
#include "account/ORVUserAgreementButton.h"

#include "account/ORVAccountTexts.h"
#include "artwork/icons/ORVBrandColor.h"
#include "ui/styling/ORVBrandFont.h"

#include "kit/ui/controls/AttributedString.h"

ORVUserAgreementButton::ORVUserAgreementButton(QWidget* parent) : kit::Button(parent) {}

void ORVUserAgreementButton::initWithFrame(const QRect& frame) {
    setGeometry(frame);
    setup();
}

void ORVUserAgreementButton::awakeFromNib() {
    setup();
}

void ORVUserAgreementButton::setup() {
    setupWithPointSize(kTitlePointSize,
                       ORVBrandColor::color(&OrvantaLibraryDelegate::readableAgainstBackgroundColor));
}

void ORVUserAgreementButton::setupWithPointSize(qreal pointSize, const QColor& color) {
    using Delegate = OrvantaLibraryDelegate;
    setBackgroundColor(Qt::transparent);
    // The company name is filled into the "legal_read" text before the parts are joined.
    const QString partOne = ORVAccountTexts::filled(ORVAccountTexts::text("legal_read"),
                                                    {ORVAccountTexts::applicationText("CompanyName")});
    const QString partTwo = ORVAccountTexts::text("user_agreement");
    const QString title = partOne + QLatin1Char(' ') + partTwo;
    setFont(ORVBrandFont::font(&Delegate::standardFontWithSize, pointSize));
    setTitleAlignment(Qt::AlignCenter);
    setTitleNumberOfLines(0);

    kit::AttributedString attributed(title);
    kit::TextAttributes bold;
    bold.font = ORVBrandFont::font(&Delegate::standardBoldFontWithSize, pointSize);
    // The offset skips partOne and the blank. For example, a 10-character partOne and a
    // 14-character partTwo make characters 11 to 24 bold.
    attributed.addAttributes(bold, static_cast<int>(partOne.size()) + 1, static_cast<int>(partTwo.size()));
    kit::TextAttributes colored;
    colored.foregroundColor = color;
    // The colour covers the whole title, including the bold part.
    attributed.addAttributes(colored, 0, static_cast<int>(title.size()));
    setAttributedTitle(attributed, Normal);
}
