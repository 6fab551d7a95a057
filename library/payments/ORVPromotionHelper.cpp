/*
 * Turns per-promotion entries of the downloaded texts into teaser colours. Each public getter
 * passes a fixed key and a fallback colour to one shared lookup. That lookup builds the text key,
 * fetches the text, and uses it only when it passes a shape check of length and leading "#".
 */
#include "payments/ORVPromotionHelper.h"

#include "booking/ORVPromotion.h"
#include "core/ORVTexts.h"
#include "ui/extensions/Hex.h"

namespace {

// The length of "#" followed by six digits; the next constant allows two more.
constexpr qsizetype kOpaqueLength = 7;
constexpr qsizetype kWithAlphaLength = 9;

} // namespace

QColor ORVPromotionHelper::teaserBackgroundColorForPromotion(const ORVPromotion* promotion) {
    return colorForStringsKeyIfValid(QStringLiteral("teaser_background_color"), promotion, Qt::transparent);
}

QColor ORVPromotionHelper::teaserTextColorForPromotion(const ORVPromotion* promotion) {
    return colorForStringsKeyIfValid(QStringLiteral("teaser_text_color"), promotion, Qt::white);
}

QColor ORVPromotionHelper::teaserButtonBackgroundColorForPromotion(const ORVPromotion* promotion) {
    return colorForStringsKeyIfValid(QStringLiteral("teaser_button_background_color"), promotion,
                                     Qt::transparent);
}

QColor ORVPromotionHelper::teaserButtonTextColorForPromotion(const ORVPromotion* promotion) {
    return colorForStringsKeyIfValid(QStringLiteral("teaser_button_text_color"), promotion, Qt::white);
}

QColor ORVPromotionHelper::colorForStringsKeyIfValid(const QString& key, const ORVPromotion* promotion,
                                                     const QColor& backupColor) {
    // Example: key "teaser_text_color" with promotion id 7 looks up "teaser_text_color_7"; a null
    // promotion looks up the bare key.
    const QString textKey = promotion ? key + QLatin1Char('_') + promotion->promotionId() : key;
    const QString text = ORVTexts::text(textKey);
    // A text that fails the check, an empty one included, gives backupColor rather than a parsed
    // colour.
    return stringIsValidHex(text) ? Hex::colorWithHexString(text) : backupColor;
}

bool ORVPromotionHelper::stringIsValidHex(const QString& text) {
    // Example: "#ff0000" (7 characters) and "#ff000080" (9) pass; "#fff" (4) and "ff0000" (no "#")
    // fail.
    return (text.size() == kOpaqueLength || text.size() == kWithAlphaLength) &&
           text.startsWith(QLatin1Char('#'));
}
