/*
 * Tests how the teaser colours for a promotion are read from downloaded texts. Each colour has its
 * own key, given the promotion id as a suffix when there is a promotion, and the key holds a hex
 * colour text. A fallback colour applies when the key is missing or its text is malformed.
 * useDownloadedTexts writes the texts to disk and installs a fresh localization before each
 * lookup, so each case sees only its own keys.
 */
#include "PaymentCellsTesting.h"

#include "booking/ORVPromotion.h"
#include "payments/ORVPromotionHelper.h"

using namespace paymentcellstest;

namespace {

class PromotionColoursTest : public testing::Test {
protected:
    PromotionColoursTest() { prepare(); }
};

ORVPromotion promotionWithId(const char* id) {
    ORVPromotion promotion;
    // Only the id matters to the helpers, as it becomes the key's suffix, such as "_17".
    promotion.setPromotionId(QString::fromLatin1(id));
    return promotion;
}

} // namespace

TEST_F(PromotionColoursTest, AColourTextUnderThePromotionsKeyGivesItsColourElseTheFallback) {
    // Only "#" followed by six or eight characters is read as a colour, eight meaning alpha first;
    // other forms fall back to white, while six non-hex characters still count and give black.
    const struct {
        const char* name;
        const char* text;
        QColor expected;
    } cases[] = {
        {"six digits after #", "#FF0000", QColor(255, 0, 0)},
        {"alpha first", "#80FF0000", QColor(255, 0, 0, 128)},
        {"six digits without #", "FF0000", Qt::white},
        {"# and three", "#F00", Qt::white},
        {"# and seven", "#FF00000", Qt::white},
        {"empty", "", Qt::white},
        {"# and six non-digits", "#GGGGGG", QColor(0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useDownloadedTexts(QJsonObject{{"teaser_text_color_17", c.text}});
        const ORVPromotion promotion = promotionWithId("17");
        EXPECT_EQ(ORVPromotionHelper::teaserTextColorForPromotion(&promotion), c.expected);
    }
}

TEST_F(PromotionColoursTest, EachTeaserColourHasItsKeyAndFallback) {
    useDownloadedTexts(
        QJsonObject{{"teaser_background_color", "#0000FF"}, {"teaser_button_text_color_9", "#00FF00"}});
    const ORVPromotion nine = promotionWithId("9");
    // With nullptr the plain key is read; the promotion reads "teaser_background_color_9", which
    // is absent, so transparent applies.
    EXPECT_EQ(ORVPromotionHelper::teaserBackgroundColorForPromotion(nullptr), QColor(0, 0, 255))
        << "without a promotion the plain key";
    EXPECT_EQ(ORVPromotionHelper::teaserBackgroundColorForPromotion(&nine), QColor(Qt::transparent));
    EXPECT_EQ(ORVPromotionHelper::teaserButtonTextColorForPromotion(&nine), QColor(0, 255, 0));
    // With no promotion the button text reads the plain key, which is absent here, so it falls
    // back to white.
    EXPECT_EQ(ORVPromotionHelper::teaserButtonTextColorForPromotion(nullptr), QColor(Qt::white));
    EXPECT_EQ(ORVPromotionHelper::teaserButtonBackgroundColorForPromotion(&nine), QColor(Qt::transparent));
    EXPECT_EQ(ORVPromotionHelper::teaserTextColorForPromotion(nullptr), QColor(Qt::white));
}
