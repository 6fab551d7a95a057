/*
 * Tests the language settings screen after it is pushed onto the forms test stack with English
 * active. The checks cover its three rows, their native names in sorted order, the current
 * language drawn in the black weight, and the hairline footer. They also cover where language
 * names come from and what picking a row does. rowTexts reads the first three cells, giving an
 * empty string for any row without a cell, so a missing cell shows up as a mismatch rather than a
 * crash.
 */
#include "FormsTesting.h"

#include "core/ORVLocalization.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/table/TableViewCell.h"
#include "shell/forms/ORVLanguageNames.h"
#include "shell/forms/ORVLanguageSettingsViewController.h"

namespace {

class LanguageSettingsTest : public formstest::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        // English is chosen before the screen is made. Row 0 is then the current language and the
        // title reads "Language".
        ORVLocalization::sharedLocalization().setLanguageToLocale(QStringLiteral("en"));
        screen = ORVBaseViewController::viewController<ORVLanguageSettingsViewController>();
        push(screen);
    }

    QStringList rowTexts() const {
        QStringList texts;
        // Three rows, matching the language count asserted in the first test.
        for (int row = 0; row < 3; ++row) {
            const kit::TableViewCell* cell = screen->tableView()->cellForRow(kit::IndexPath::forRow(row, 0));
            texts << (cell ? cell->textLabel()->text() : QString());
        }
        return texts;
    }

    std::shared_ptr<ORVLanguageSettingsViewController> screen;
};

TEST_F(LanguageSettingsTest, ListsEachLanguageByItsOwnNameSortedWithTheCurrentInBlack) {
    ASSERT_EQ(screen->languages().size(), 3u);
    ASSERT_NE(screen->tableView(), nullptr);
    ASSERT_NE(screen->tableView()->cellForRow(kit::IndexPath::forRow(2, 0)), nullptr);
    EXPECT_EQ(rowTexts(), QStringList({"English", "Norsk Bokmål", "Svenska"}));
    // Only the weight is compared: the current language uses the black weight, the others the
    // regular one.
    const QFont black = brand->standardBlackFontWithSize(15);
    const QFont regular = brand->standardFontWithSize(15);
    EXPECT_EQ(screen->tableView()->cellForRow(kit::IndexPath::forRow(0, 0))->textLabel()->font().weight(),
              black.weight());
    EXPECT_EQ(screen->tableView()->cellForRow(kit::IndexPath::forRow(2, 0))->textLabel()->font().weight(),
              regular.weight());
    // The cell height is checked on the middle row.
    EXPECT_EQ(screen->tableView()->cellForRow(kit::IndexPath::forRow(1, 0))->height(), 60);
    EXPECT_EQ(screen->title(), "Language");
}

TEST_F(LanguageSettingsTest, AHairlineInTheLineColourEndsTheList) {
    auto* footer = qobject_cast<kit::View*>(screen->tableView()->tableFooterView());
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->backgroundColor(), brand->lineColor());
    // One painted device row at scale 2 and two at scale 4 means the footer is half a point high.
    EXPECT_EQ(testsupport::paintedDeviceRows(footer, 2), 1) << "half a point at scale 2";
    EXPECT_EQ(testsupport::paintedDeviceRows(footer, 4), 2);
}

// Known codes give their native names, one of them outside the Latin alphabet. An unknown code
// such as "zz" comes back unchanged.
TEST_F(LanguageSettingsTest, NamesComeFromOurTableThenThePlatformThenTheCode) {
    EXPECT_EQ(ORVLanguageNames::nativeDisplayName(QStringLiteral("en")), "English");
    EXPECT_EQ(ORVLanguageNames::nativeDisplayName(QStringLiteral("fi")), "Suomi");
    EXPECT_EQ(ORVLanguageNames::nativeDisplayName(QStringLiteral("ja")), QString::fromUtf8("日本語"));
    EXPECT_EQ(ORVLanguageNames::nativeDisplayName(QStringLiteral("zz")), "zz");
}

TEST_F(LanguageSettingsTest, APickAppliesStoresAnnouncesReportsAndReturnsToTheRoot) {
    int announcements = 0;
    QObject observer;
    kit::NotificationCenter::defaultCenter().addObserver(&observer,
                                                         ORVLocalization::LanguageChangeNotification,
                                                         [&](const kit::Notification&) { ++announcements; });

    // Row 2 is Svenska, the last entry after sorting. Selecting it switches the locale to "sv",
    // stores it in user defaults and posts one change notification. It also returns the stack to
    // its root and records one analytics event labelled "sv".
    screen->tableViewDidSelectRowAtIndexPath(*screen->tableView(), kit::IndexPath::forRow(2, 0));
    // One step of time lets the pop animation and the notification run before the checks.
    testsupport::advance(1);

    EXPECT_EQ(ORVLocalization::sharedLocalization().currentLocale(), "sv");
    EXPECT_EQ(kit::UserDefaults::standardUserDefaults().stringForKey(ORVLocalization::StoredLanguageKey),
              "sv");
    EXPECT_EQ(announcements, 1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "back at the root";
    EXPECT_EQ(hitValues(kit::AnalyticsFields::EventLabel), QStringList({"sv"}));
    // Strings now come from the Swedish table.
    EXPECT_EQ(ORVLocalization::sharedLocalization().getStringForKey(QStringLiteral("language")), "Språk");
}

} // namespace
