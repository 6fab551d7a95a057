// The trips list against the stand-in: active and finished trips of every kind of row, the empty
// state of an anonymous passenger, and the pull-to-refresh header while the list loads. With
// ORV_SHOTS_DIR set it writes a PNG of each.
#include "orders/history/HistoryFixture.h"
#include "support/Shots.h"

#include "kit/foundation/UserDefaults.h"
#include "shell/ORVBrandingHelper.h"
#include "sim/Reply.h"

using namespace historytest;

namespace {

class HistoryShots : public HistoryTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        HistoryTest::SetUp();
        ORVBrandingHelper::setupBrandingForApplication();
        ORVLocalization::sharedLocalization().setLanguageToLocale(QStringLiteral("en"));
    }
    void TearDown() override {
        service.clearScripts();
        settle();
        HistoryTest::TearDown();
    }

    void shoot(const QString& name, double settleSeconds = 1) {
        camera.shoot(*window, name, QString::fromLatin1(GetParam()), settleSeconds);
    }

    testsupport::ShotCamera camera{QStringLiteral("history")};
};

} // namespace

TEST_P(HistoryShots, ActiveAndFinishedTrips) {
    signInEva();
    keepTripsOfEveryKind();
    open(true, GetParam());
    shoot(QStringLiteral("trips"));
}

TEST_P(HistoryShots, EmptyForAnAnonymousPassenger) {
    service.users().addAccount(anonymousAccount());
    registerAnonymous();
    open(true, GetParam());
    shoot(QStringLiteral("empty-anonymous"));
}

TEST_P(HistoryShots, PulledWhileLoading) {
    signInEva();
    keepTripsOfEveryKind();
    ORVOrderManager::sharedManager().refreshOrdersSinceLastOrderOnly(false, nullptr, nullptr);
    ASSERT_TRUE(waitUntilIdle());
    kit::UserDefaults::standardUserDefaults().setDate(
        kit::Clock::now().addSecs(-3600), ORVBookingHistoryViewController::OrderHistoryUpdatedDateKey);
    service.script("GET", "booking", sim::Reply::hold());
    open(false, GetParam());
    EXPECT_FALSE(screen->refreshHeaderView()->lastUpdatedLabel()->text().isEmpty());
    shoot(QStringLiteral("loading"), 0.6);
}

INSTANTIATE_TEST_SUITE_P(Profiles, HistoryShots, testing::Values("375x667", "320x480"), [](const auto& info) {
    return std::string(info.param) == "375x667" ? "phone" : "small";
});
