/*
 * Tests the modal table picker: how tall its list is for a device, a row count and a row height,
 * which buttons it keeps and what they say, and when its save, cancel and pick callbacks run. The
 * fixture builds each picker with callbacks that append a line to `ran`, presents it in a
 * ScreenInWindow and advances past the slide-in. Tests then act on the picker and read both `ran`
 * and what the navigation controller still presents.
 */
#include "ModalTesting.h"
#include "support/TestSupport.h"

#include "../base/BaseScreenTesting.h"
#include "core/ORVLocalization.h"
#include "ui/ORVStyledControls.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/buttons/ORVTransparentActionButton.h"
#include "ui/modal/ORVModalTableViewController.h"
#include "ui/modal/ORVModalViewControllerAnimatedTransitioning.h"

#include "kit/ui/DeviceProfile.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/table/TableViewCell.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace modaltest;

namespace {

constexpr double kPastTheTransition = ORVModalViewControllerAnimatedTransitioning::kTransitionDuration + 0.05;

// Fills its label with the model object's text; it is registered under the name that the picker's
// cell class uses.
class NameCell : public kit::TableViewCell, public ORVModalTableViewCell {
public:
    using kit::TableViewCell::TableViewCell;
    void updateWithModel(const QVariant& object) override { textLabel()->setText(object.toString()); }
};

// Localized text for a key, to compare with what the picker shows.
QString text(const char* key) {
    return ORVLocalization::sharedLocalization().getStringForKey(QString::fromLatin1(key));
}

// Makes count strings, "Name 0" up to "Name count-1", which serve as the objects the picker lists.
QVariantList names(int count) {
    QVariantList list;
    for (int i = 0; i < count; ++i) {
        list.append(QStringLiteral("Name %1").arg(i));
    }
    return list;
}

class ListPickerTest : public testing::Test {
protected:
    // Members are built before the constructor's body, so `shown` already exists here. The brand
    // and layout classes are set up before any picker is made.
    ListPickerTest() {
        basescreentest::installBrand();
        ORVStyledControls::registerLayoutClasses();
    }

    std::shared_ptr<ORVModalTableViewController> makePicker(const QString& saveKey, const QString& cancelKey,
                                                            bool picks) {
        // The save callback appends the object count as a raw char, not a digit, so three objects
        // give char 3 after "save "; the pick test builds its expectation the same way. Passing
        // nullptr as the select action gives a picker with no pick action.
        auto picker = kit::makeShared<ORVModalTableViewController>(
            saveKey, cancelKey,
            [this](QVariantList& objects) { ran.push_back(std::string("save ") + char(objects.size())); },
            [this] { ran.push_back("cancel"); },
            picks ? ORVModalTableViewController::SelectAction(
                        [this](const QVariant& object) { ran.push_back(object.toString().toStdString()); })
                  : nullptr,
            "menu_booking", ORVModalTableViewCellClass{"NameCell", 44}, names(3), 3);
        // Loads the view before registering, so the NameCell factory goes on the table that
        // tableView() returns once the view is loaded.
        picker->loadViewIfNeeded();
        picker->tableView()->registerCell("NameCell", [](const QString& identifier) -> kit::TableViewCell* {
            return new NameCell(kit::TableViewCell::Style::Default, identifier);
        });
        return picker;
    }

    void present(const std::shared_ptr<ORVModalTableViewController>& picker) {
        shown.navigation->presentViewController(picker, true);
        testsupport::advance(kPastTheTransition);
    }

    ScreenInWindow shown;
    std::vector<std::string> ran;
};

} // namespace

TEST_F(ListPickerTest, TheListHeightFollowsTheDeviceTheObjectsAndTheVisibleRows) {
    struct Case {
        const char* device;
        double visible;
        int count;
        double cellHeight;
        int height;
    };
    // Each case gives the profile, visible rows, object count, cell height and expected height.
    // For example, 5 rows of 44 give 220 on 375x667, 2 objects cut 3.5 rows down to 2 × 44 = 88,
    // and 4.5 × 44.5 = 200.25 is expected as 200.
    const Case cases[] = {
        {"375x667", 5, 10, 44, 220},   {"320x480", 5, 10, 44, 176},     {"375x667", 3.5, 2, 44, 88},
        {"375x667", 3.5, 10, 88, 308}, {"375x667", 4.5, 10, 44.5, 200}, {"375x667", 0, 0, 44, 0},
        {"320x480", 1, 4, 44, 44},     {"320x480", 0.5, 4, 44, 44},     {"320x480", 1, 0, 44, 0},
        {"320x480", 1.5, 4, 44, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.device << " " << c.visible << " rows of " << c.count);
        // The profile is set for every case because the height depends on it: the same 5 rows of
        // 44 give 176 on 320x480.
        kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(c.device));
        EXPECT_EQ(ORVModalTableViewController::tableHeight(c.visible, c.count, c.cellHeight), c.height);
    }
}

TEST_F(ListPickerTest, ButtonsWithoutKeysAreRemovedAndTheTextsComeFromTheKeys) {
    // An empty cancel key, while save gets the key "ok".
    auto picker = makePicker("ok", QString(), false);
    // Lets queued events run before the texts and buttons are read.
    testsupport::processEvents();
    EXPECT_EQ(picker->titleLabel()->text(), text("menu_booking"));
    ASSERT_NE(picker->saveButton(), nullptr);
    EXPECT_EQ(picker->saveButton()->titleForState(kit::Control::Normal), text("ok").toUpper());
    EXPECT_EQ(picker->cancelButton(), nullptr);
    // Three names at cell height 44 give 3 × 44 = 132.
    EXPECT_EQ(picker->tableView()->height(), 132);
}

TEST_F(ListPickerTest, SaveCancelAndPickRunOnceAfterTheSlideDown) {
    struct Case {
        const char* name;
        std::function<void(ORVModalTableViewController&)> act;
        std::string ran;
    };
    // Save is clicked twice, yet `ran` must end with exactly one entry.
    const Case cases[] = {
        {"save",
         [](ORVModalTableViewController& p) {
             QTest::mouseClick(p.saveButton(), Qt::LeftButton);
             QTest::mouseClick(p.saveButton(), Qt::LeftButton);
         },
         std::string("save ") + char(3)},
        {"cancel",
         [](ORVModalTableViewController& p) { QTest::mouseClick(p.cancelButton(), Qt::LeftButton); },
         "cancel"},
        {"pick",
         [](ORVModalTableViewController& p) {
             p.tableViewDidSelectRowAtIndexPath(*p.tableView(), kit::IndexPath::forRow(1, 0));
         },
         "Name 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ran.clear();
        auto picker = makePicker("ok", "cancel", true);
        present(picker);
        c.act(*picker);
        // Nothing runs at the click itself; each callback waits for the dialog to slide down.
        EXPECT_TRUE(ran.empty());
        testsupport::advance(kPastTheTransition);
        // After the slide, exactly one entry is recorded and nothing is presented any more.
        EXPECT_EQ(ran, std::vector<std::string>{c.ran});
        EXPECT_EQ(shown.navigation->presentedViewController(), nullptr);
    }
}

TEST_F(ListPickerTest, PickingARowWithoutAPickActionKeepsTheDialogUp) {
    auto picker = makePicker("ok", "cancel", false);
    present(picker);
    // With no pick action, selecting row 0 records nothing and the picker stays presented.
    picker->tableViewDidSelectRowAtIndexPath(*picker->tableView(), kit::IndexPath::forRow(0, 0));
    testsupport::advance(kPastTheTransition);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(shown.navigation->presentedViewController(), picker);
}
