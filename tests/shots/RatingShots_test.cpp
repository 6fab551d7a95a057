// The trip rating against the stand-in: fresh, half rated and thanking. With ORV_SHOTS_DIR set it
// writes a PNG of each.
#include "orders/rating/RatingFixture.h"
#include "support/Shots.h"

#include "shell/ORVBrandingHelper.h"

using namespace ratingtest;

namespace {

class RatingShots : public RatingTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        saved = kit::DeviceProfile::current();
        RatingTest::SetUp();
        ORVBrandingHelper::setupBrandingForApplication();
    }
    void TearDown() override {
        RatingTest::TearDown();
        kit::DeviceProfile::setCurrent(saved);
    }

    void shoot(const QString& name) {
        testsupport::advance(1);
        testsupport::processEvents();
        const QImage image = window->grab();
        ASSERT_EQ(image.size(), kit::DeviceProfile::current().pixelSize());
        testsupport::saveShot(image,
                              QStringLiteral("rating-%1-%2").arg(name, QString::fromLatin1(GetParam())));
    }

    kit::DeviceProfile saved;
};

} // namespace

TEST_P(RatingShots, FreshHalfRatedAndThanking) {
    openRating(GetParam());
    shoot(QStringLiteral("fresh"));
    rate(0, 5);
    shoot(QStringLiteral("half-rated"));
    rate(1, 4);
    typeComment("Friendly driver, clean car.");
    send();
    ASSERT_TRUE(rating->feedbackSent());
    shoot(QStringLiteral("thanking"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, RatingShots, testing::Values("375x667", "320x480"), [](const auto& info) {
    return std::string(info.param) == "375x667" ? "phone" : "small";
});
