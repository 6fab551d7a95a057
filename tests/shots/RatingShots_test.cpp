// The trip rating against the stand-in: fresh, half rated and thanking. With ORV_SHOTS_DIR set it
// writes a PNG of each.
#include "orders/rating/RatingFixture.h"
#include "support/Shots.h"

#include "shell/ORVBrandingHelper.h"

using namespace ratingtest;

namespace {

// RatingTest supplies the rating window and the steps; the parameter is a device profile name,
// given both to openRating and to the camera.
class RatingShots : public RatingTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        RatingTest::SetUp();
        ORVBrandingHelper::setupBrandingForApplication();
    }

    // The profile name labels each picture, and settleSeconds (one by default) is how long the
    // camera lets the screen settle before it takes the picture.
    void shoot(const QString& name, double settleSeconds = 1) {
        camera.shoot(*window, name, QString::fromLatin1(GetParam()), settleSeconds);
    }

    testsupport::ShotCamera camera{QStringLiteral("rating")};
};

} // namespace

// The feedback must be reported as sent before the last picture, so the thanking picture is never
// taken of a screen that is still sending.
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

// "375x667" becomes "phone" and any other profile becomes "small", so the test names read …/phone
// and …/small.
INSTANTIATE_TEST_SUITE_P(Profiles, RatingShots, testing::Values("375x667", "320x480"), [](const auto& info) {
    return std::string(info.param) == "375x667" ? "phone" : "small";
});
