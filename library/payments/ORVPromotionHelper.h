#pragma once

#include <QColor>
#include <QString>

class ORVPromotion;

/// The four colours of a payment-promotion teaser. Each is a text of the downloaded texts,
/// looked up under its key followed by "_" and the promotion's id (the plain key without a
/// promotion), with a fixed colour when the text is missing or not a colour.
class ORVPromotionHelper {
public:
    ORVPromotionHelper() = delete;

    /// "teaser_background_color", else clear.
    static QColor teaserBackgroundColorForPromotion(const ORVPromotion* promotion);
    /// "teaser_text_color", else white.
    static QColor teaserTextColorForPromotion(const ORVPromotion* promotion);
    /// "teaser_button_background_color", else clear.
    static QColor teaserButtonBackgroundColorForPromotion(const ORVPromotion* promotion);
    /// "teaser_button_text_color", else white.
    static QColor teaserButtonTextColorForPromotion(const ORVPromotion* promotion);

    /// The colour of the text under `key` (with the promotion's id appended when there is a
    /// promotion) when `stringIsValidHex` accepts it, else `backupColor`.
    static QColor colorForStringsKeyIfValid(const QString& key, const ORVPromotion* promotion,
                                            const QColor& backupColor);
    /// True for a text of 7 or 9 characters that starts with "#"; the digits themselves are left
    /// to the colour reading, which never reads past the end and gives black for non-digits.
    static bool stringIsValidHex(const QString& text);
};
