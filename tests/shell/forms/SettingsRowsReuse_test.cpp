// The settings screen as the first screen of a window's stack, as the screen shots show it: its
// table loads as the window first lays it out and twice more as the screen appears, so rows are
// given cells that showed other rows.
#include "FormsTesting.h"
#include "support/SettingsRowLooks.h"
#include "support/Shots.h"

#include "core/ORVClientConfigManager.h"
#include "core/ORVLocalization.h"
#include "shell/forms/ORVSettingsViewController.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

/// Puts the phone of the test's parameter in place before the window is made.
struct OnThePhone {
    testsupport::ProfileScope profile{testing::WithParamInterface<const char*>::GetParam()};
};

class SettingsRowsReuse : public testing::WithParamInterface<const char*>,
                          public OnThePhone,
                          public formstest::FormsTest {};

TEST_P(SettingsRowsReuse, EachRowShowsItsOwnExplanationAndTitlePlace) {
    ORVLocalization::sharedLocalization().setLanguageToLocale(QStringLiteral("en"));
    ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
        QJsonObject{{"OrderAttributes", QJsonArray{"EnvironmentallyFriendlyCar", "StationWagon"}},
                    {"SMSNotificationsEnabled", true}});
    const auto settings = ORVSettingsViewController::viewController();
    window.setRootViewController(kit::makeShared<kit::NavigationController>(settings));
    testsupport::advance(1);
    ASSERT_NE(settings->tableView(), nullptr);
    testsupport::expectSettingsRowsDrawnAsTheirOwn(*settings->tableView(), "shown first");
}

INSTANTIATE_TEST_SUITE_P(Phones, SettingsRowsReuse, testing::Values("375x667", "320x480"),
                         testsupport::phoneOrSmall<testing::TestParamInfo<const char*>>);

} // namespace
