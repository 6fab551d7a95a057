/*
 * Checks that the brand implementation answers each colour role with a fixed value, including two
 * roles it takes from its base implementation, reports itself as not a light app and gives bold
 * fonts the asked pixel size. It also checks that useProduction follows the shared API client's
 * setting.
 */
#include "LibraryImplementation.h"
#include "core/OrvantaAPIClient.h"

#include <gtest/gtest.h>

namespace {

QColor hex(const char* text) {
    return QColor::fromString(QLatin1String(text));
}

// White with the given alpha, for the translucent menu roles.
QColor whiteAt(float alpha) {
    QColor colour(Qt::white);
    colour.setAlphaF(alpha);
    return colour;
}

TEST(LibraryImplementation, AnswersTheBrandRoles) {
    const LibraryImplementation brand;
    // Each pair is the brand's answer and the expected colour; the index in the failure message
    // points back to the pair.
    const std::pair<QColor, QColor> roles[] = {
        {brand.titleBarColor(), Qt::black},
        {brand.readableAgainstBackgroundColor(), Qt::white},
        {brand.titleBarActionColor(), Qt::white},
        {brand.primaryButtonColor(), hex("#44C8F5")},
        {brand.primaryButtonColorHighlighted(), hex("#39AAD0")},
        {brand.primaryButtonTextColor(), Qt::white},
        {brand.flapperColor(), hex("#2D4C5B")},
        {brand.titleBarTextColor(), hex("#44C8F5")},
        {brand.primaryIconColorDark(), hex("#39AAD0")},
        {brand.primaryIconColorDarkHighlighted(), hex("#4CB6DA")},
        {brand.primaryIconColor(), hex("#44C8F5")},
        {brand.primaryButtonColorDark(), hex("#2F8BAB")},
        {brand.menuLoginTextColor(), Qt::white},
        {brand.menuLoginBorderColor(), whiteAt(0.5F)},
        {brand.menuLoggedInTextColor(), Qt::white},
        {brand.menuLoggedInBackgroundColor(), whiteAt(0.3F)},
        // From the base implementation.
        {brand.badgeColor(), hex("#fa4045")},
        {brand.readableAgainstDarkBackgroundColor(), Qt::white},
    };
    for (std::size_t index = 0; index < std::size(roles); ++index) {
        EXPECT_EQ(roles[index].first, roles[index].second) << "role " << index;
    }
    EXPECT_FALSE(brand.isLightApp());
    EXPECT_EQ(brand.standardBoldFontWithSize(17).pixelSize(), 17);
}

TEST(LibraryImplementation, UseProductionFollowsTheClientsEnvironment) {
    const LibraryImplementation brand;
    // Starts and ends in production, so the shared client is left as other tests expect it.
    EXPECT_TRUE(brand.useProduction());
    OrvantaAPIClient::sharedClient().setUseProduction(false);
    EXPECT_FALSE(brand.useProduction());
    OrvantaAPIClient::sharedClient().setUseProduction(true);
    EXPECT_TRUE(brand.useProduction());
}

} // namespace
