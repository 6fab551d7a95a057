/*
 * Builds one attributed title from two stored texts joined by a space, and styles the second text
 * as the action. setup does nothing until both texts are set, so set them first and then call
 * setup again.
 */
#include "ui/buttons/ORVTransparentButtonWithActionText.h"

#include "artwork/icons/ORVBrandColor.h"
#include "ui/styling/ORVBrandFont.h"

namespace {

const QString kTitleFormat = QStringLiteral("%1 %2");

} // namespace

void ORVTransparentButtonWithActionText::initWithFrame(const QRect& frame) {
    setGeometry(frame);
    setup();
}

void ORVTransparentButtonWithActionText::awakeFromNib() {
    setup();
}

void ORVTransparentButtonWithActionText::setup() {
    // Only a null text counts as unset; an empty string counts as set.
    if (m_nonColoredText.isNull() || m_coloredText.isNull()) {
        return;
    }
    using Delegate = OrvantaLibraryDelegate;
    setFont(ORVBrandFont::font(&Delegate::standardFontWithSize, kTitlePointSize));
    setTitleAlignment(Qt::AlignCenter);
    setTitleNumberOfLines(0);
    setBackgroundColor(Qt::transparent);

    kit::AttributedString title(kTitleFormat.arg(m_nonColoredText, m_coloredText));
    kit::TextAttributes action;
    action.foregroundColor = ORVBrandColor::color(&Delegate::primaryButtonColor);
    action.font = ORVBrandFont::font(&Delegate::standardBoldFontWithSize, kTitlePointSize);
    // The action range starts after the plain text and the space: with "No account?" (11
    // characters) and "Register", it covers positions 12 to 19.
    title.addAttributes(action, static_cast<int>(m_nonColoredText.size()) + 1,
                        static_cast<int>(m_coloredText.size()));
    kit::TextAttributes plain;
    plain.foregroundColor = ORVBrandColor::color(&Delegate::textColorLight);
    // The plain part gets only a colour; its font stays the button's regular font.
    title.addAttributes(plain, 0, static_cast<int>(m_nonColoredText.size()));
    setAttributedTitle(title, Normal);
}
