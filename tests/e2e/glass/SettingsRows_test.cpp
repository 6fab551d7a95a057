// The settings screen as a passenger opens it from the menu, on the phone and on the small
// phone: the screen reloads its table each time it appears, and every row it shows is drawn as
// its own row, its explanation under the title where it has one and the title alone in the
// middle where it has none, however the reused cells were laid out before.
#include "account/ORVMyProfileDataSource.h"
#include "account/ORVMyProfileViewController.h"
#include "shell/ORVAppDelegate.h"
#include "shell/ORVMenuViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/ORVRootViewController.h"
#include "shell/forms/ORVLanguageSettingsViewController.h"
#include "shell/forms/ORVSettingsViewController.h"
#include "support/BookingRoad.h"
#include "support/Glass.h"
#include "support/SettingsRowLooks.h"
#include "support/Shots.h"
#include "support/TestSupport.h"
#include "ui/table/ORVTableView.h"
#include "ui/table/ORVTableViewSections.h"

#include "kit/foundation/UserDefaults.h"
#include "kit/ui/BarButtonView.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/Window.h"
#include "kit/ui/table/TableViewCell.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using testsupport::advance;

class SettingsRowsAtTheGlass : public testsupport::BookingRoad,
                               public testing::WithParamInterface<const char*> {
protected:
    /// Launches the application past its first-launch guides and opens the settings as a
    /// passenger does: the menu, the profile row, the settings row.
    void openSettings() {
        kit::UserDefaults::standardUserDefaults().setBool(false, ORVAppDelegate::IsFirstLaunchKey);
        kit::UserDefaults::standardUserDefaults().setBool(true, ORVAppDelegate::HasSeenPaymentGuideKey);
        ASSERT_NO_FATAL_FAILURE(launch());
        window = ORVAppDelegate::sharedAppDelegate()->window();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(root->presentedViewController(), nullptr);

        ASSERT_NE(navigation->navigationBar().leftButton(), nullptr);
        ASSERT_TRUE(glass::click(*navigation->navigationBar().leftButton()));
        advance(1);
        const kit::TableViewCell* profileRow = root->menuViewController()->tableView()->cellForRow({2, 0});
        ASSERT_NE(profileRow, nullptr);
        ASSERT_TRUE(glass::click(*profileRow));
        advance(1);
        const auto profile =
            std::dynamic_pointer_cast<ORVMyProfileViewController>(navigation->topViewController());
        ASSERT_NE(profile, nullptr);
        const kit::TableViewCell* settingsRow =
            profile->tableView()->cellForRow({ORVMyProfileDataSource::Settings, 0});
        ASSERT_NE(settingsRow, nullptr);
        ASSERT_TRUE(glass::click(*settingsRow));
        advance(1);
        settings = std::dynamic_pointer_cast<ORVSettingsViewController>(navigation->topViewController());
        ASSERT_NE(settings, nullptr);
    }

    kit::Window* window = nullptr;
    std::shared_ptr<ORVSettingsViewController> settings;

private:
    testsupport::ProfileScope m_profile{GetParam()};
};

TEST_P(SettingsRowsAtTheGlass, EachRowShowsItsOwnExplanationAndTitlePlaceAfterEveryReload) {
    ASSERT_NO_FATAL_FAILURE(openSettings());
    ASSERT_NO_FATAL_FAILURE(
        testsupport::expectSettingsRowsDrawnAsTheirOwn(*settings->tableView(), "opened from the menu"));

    // The language row and back: the screen appears again and reloads its table once more.
    const auto language = settings->tableView()->sections().indexPathOfFirstRowWithKey(
        ORVSettingsViewController::LanguageOptionsKey);
    ASSERT_TRUE(language.has_value());
    ASSERT_TRUE(glass::click(*settings->tableView()->cellForRow(*language)));
    advance(1);
    ASSERT_NE(std::dynamic_pointer_cast<ORVLanguageSettingsViewController>(navigation->topViewController()),
              nullptr);
    kit::NavigationBar& bar = navigation->navigationBar();
    kit::BarButtonView* back = bar.leftButton() ? bar.leftButton() : bar.backButton();
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(glass::click(*back));
    advance(1);
    ASSERT_EQ(navigation->topViewController(), settings);
    ASSERT_NO_FATAL_FAILURE(
        testsupport::expectSettingsRowsDrawnAsTheirOwn(*settings->tableView(), "back from the languages"));

    // The rest of the list, dragged into view.
    const QPoint middle = glass::whereDrawn(*settings->tableView());
    glass::drag(*window, middle + QPoint(0, 100), middle - QPoint(0, 150));
    advance(1);
    ASSERT_NO_FATAL_FAILURE(
        testsupport::expectSettingsRowsDrawnAsTheirOwn(*settings->tableView(), "scrolled to the end"));
}

INSTANTIATE_TEST_SUITE_P(Phones, SettingsRowsAtTheGlass, testing::Values("375x667", "320x480"),
                         testsupport::phoneOrSmall<testing::TestParamInfo<const char*>>);

} // namespace
