/*
 * Tests the country picker panel: its five listed codes, manual code entry, collapsing the list,
 * moving with the keyboard, outside taps, being shown again, and the form's picker wrapper.
 * CountryPickerTest builds a picker with a PickerWatcher delegate, adds it to a full-window
 * container and advances one step so the presentation settles. Most tests then call the picker's
 * handlers directly and check what the watcher was told. testsupport::advance follows each step
 * that may animate, before any geometry or constraint is read.
 */
#include "account/fields/AccountFieldsTesting.h"

#include "account/ORVAccountForms.h"
#include "account/ORVCountryPickerTableViewCell.h"
#include "account/ORVCountryPickerView.h"
#include "account/ORVCountryPickerViewDelegate.h"
#include "support/Shots.h"
#include "ui/text/ORVTextField.h"

#include "kit/ui/table/IndexPath.h"
#include "kit/ui/table/TableViewDelegate.h"
#include "kit/ui/text/FirstResponder.h"
#include "kit/ui/text/Keyboard.h"

#include <QTest>

namespace {

// Records each picked code in order and counts cancels, so tests can check both what was told and
// how often.
class PickerWatcher : public ORVCountryPickerViewDelegate {
public:
    void countryPickerViewDidPickCountryCode(const QString& countryCode) override { picked << countryCode; }
    void countryPickerViewDidCancel() override { ++cancels; }
    QStringList picked;
    int cancels = 0;
};

class CountryPickerTest : public AccountFieldsTest {
protected:
    CountryPickerTest() {
        // The fixture holds the watcher as a shared_ptr; WithoutADelegateNothingIsTold resets it
        // to see the picker go on with no delegate.
        picker = ORVCountryPickerView::newCountryPickerViewWithDelegate(watcher);
        EXPECT_NE(picker, nullptr);
        container = new kit::View(&window);
        container->setGeometry(window.rect());
        container->show();
        picker->addToSuperview(container, true);
        testsupport::advance(1);
    }

    // Focuses the manual field and replaces its whole text, as typing over it would.
    void typeManually(const QString& text) {
        ORVTextField* field = picker->manuallyEnterPrefixTextLabel();
        field->becomeFirstResponder();
        field->replaceRange(kit::TextRange{0, static_cast<int>(field->text().size())}, text);
    }

    std::shared_ptr<PickerWatcher> watcher = std::make_shared<PickerWatcher>();
    kit::View* container = nullptr;
    ORVCountryPickerView* picker = nullptr;
};

} // namespace

TEST_F(CountryPickerTest, ListsTheFiveCountriesAndPicksACodeWithoutAPlus) {
    kit::TableView* table = picker->countryPickerTableView();
    ASSERT_EQ(table->numberOfRowsInSection(0), 5);
    // QRect::bottom() is top + height - 1, hence the -1. For a container 568 high, the bottom must
    // be 551, which leaves a 16-pixel gap.
    EXPECT_EQ(picker->countryModalView()->geometry().bottom(), container->height() - 16 - 1)
        << "the panel slid up into place";
    const QStringList codes = {"+46", "+47", "+45", "+358", "+31"};
    for (int row = 0; row < 5; ++row) {
        auto* cell =
            qobject_cast<ORVCountryPickerTableViewCell*>(table->cellForRow(kit::IndexPath::forRow(row, 0)));
        ASSERT_NE(cell, nullptr) << row;
        EXPECT_EQ(cell->codeLabel()->text(), codes.at(row));
        EXPECT_FALSE(cell->flagImageView()->image().isNull());
        EXPECT_EQ(cell->height(), 54);
    }
    ASSERT_TRUE(table->delegate());
    // Selecting row 0 ("+46") tells the watcher "46", without the plus.
    table->delegate()->tableViewDidSelectRowAtIndexPath(*table, kit::IndexPath::forRow(0, 0));
    EXPECT_EQ(watcher->picked, QStringList{"46"});
    // PickerWatcher removes nothing, so the picker must still be in the container after the pick.
    EXPECT_EQ(picker->parentWidget(), container) << "the delegate takes the picker away";
}

// "+44" and "+1" are passed on without the plus, and the field is cleared and shows no error. "+",
// "" and "+999" tell nothing, show an error and keep focus. picked is cleared on each round, and
// advance runs between rounds.
TEST_F(CountryPickerTest, ManualCodesAreCheckedAgainstTheTables) {
    struct Case {
        const char* typed;
        const char* picked; // null when refused
    };
    const Case cases[] = {{"+44", "44"}, {"+", nullptr}, {"", nullptr}, {"+999", nullptr}, {"+1", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        watcher->picked.clear();
        typeManually(QString::fromUtf8(c.typed));
        picker->didTouchConfirmManuallyButton(nullptr);
        ORVTextField* field = picker->manuallyEnterPrefixTextLabel();
        if (c.picked) {
            EXPECT_EQ(watcher->picked, QStringList{QString::fromUtf8(c.picked)});
            EXPECT_EQ(field->text(), QString());
            EXPECT_FALSE(field->isDisplayingError());
        } else {
            EXPECT_TRUE(watcher->picked.isEmpty());
            EXPECT_TRUE(field->isDisplayingError());
            EXPECT_TRUE(field->isFirstResponder());
        }
        testsupport::advance(1);
    }
}

// The first outside tap only ends editing and tells no cancel. Text left in the field keeps the
// list collapsed. Only the second tap cancels.
TEST_F(CountryPickerTest, OutsideTapClosesTheKeyboardFirstAndThenCancels) {
    typeManually(QStringLiteral("+4"));
    testsupport::advance(1);
    EXPECT_TRUE(picker->isHidingCountryList()) << "manual entry collapses the list";
    EXPECT_EQ(picker->chooseCountryViewHeightConstraint()->constant(), 0);
    picker->didTapOutsideCountryView();
    EXPECT_FALSE(picker->manuallyEnterPrefixTextLabel()->isFirstResponder());
    EXPECT_EQ(watcher->cancels, 0);
    testsupport::advance(1);
    EXPECT_TRUE(picker->isHidingCountryList()) << "text left in the field keeps the list collapsed";
    picker->didTapOutsideCountryView();
    EXPECT_EQ(watcher->cancels, 1);
}

TEST_F(CountryPickerTest, WhileACodeIsTypedThePanelStandsOnTheKeyboard) {
    const QRect resting = picker->countryModalView()->geometry();
    typeManually(QStringLiteral("+4"));
    testsupport::advance(1);
    const kit::Keyboard& keyboard = kit::Keyboard::sharedKeyboard();
    ASSERT_TRUE(keyboard.isVisible());
    // Mapped into window coordinates, so it can be compared with the keyboard frame.
    const QRect panel(picker->countryModalView()->mapTo(&window, QPoint(0, 0)),
                      picker->countryModalView()->size());
    EXPECT_GT(panel.height(), 0);
    // The panel bottom must lie 16 pixels above the keyboard top, with -1 for QRect::bottom().
    EXPECT_EQ(panel.bottom(), keyboard.frame().top() - 16 - 1) << "the panel sits on the keyboard";

    kit::FirstResponder::endEditing(picker, true);
    testsupport::advance(1);
    EXPECT_EQ(picker->countryModalView()->geometry().bottom(), resting.bottom())
        << "and goes back down with it";
}

/// The smallest phone, chosen before the window is made.
class SmallPhoneCountryPickerTest : private testsupport::ProfileScope, public CountryPickerTest {
protected:
    // ProfileScope is listed as the first base, so it is constructed before CountryPickerTest and
    // its window, and the window takes the 320x480 size.
    SmallPhoneCountryPickerTest() : ProfileScope("320x480") {}
};

TEST_F(SmallPhoneCountryPickerTest, TheWholePanelStandsBelowTheStatusBar) {
    ASSERT_EQ(window.height(), 480);
    const QRect panel(picker->countryModalView()->mapTo(&window, QPoint(0, 0)),
                      picker->countryModalView()->size());
    // On a 480-high window, the panel must start at least 20 down while the table keeps its full 5
    // * 54 = 270 height.
    EXPECT_GE(panel.top(), 20) << "the five countries, the manual entry and its buttons fit";
    EXPECT_EQ(picker->countryPickerTableView()->height(), 5 * 54);
}

TEST_F(CountryPickerTest, EveryPresentationStartsExpandedAndCollapsingTwiceKeepsTheHeight) {
    const qreal expanded = picker->chooseCountryViewHeightConstraint()->constant();
    ASSERT_GT(expanded, 0);
    EXPECT_EQ(picker->spaceBetweenTextFieldAndBottom()->constant(), 16);
    // Hiding twice, unanimated and then animated, must still end at height 0, and the bottom space
    // must become 24.
    picker->hideCountryListAndShowButtonAnimated(false);
    picker->hideCountryListAndShowButtonAnimated(true);
    testsupport::advance(1);
    EXPECT_EQ(picker->chooseCountryViewHeightConstraint()->constant(), 0);
    EXPECT_EQ(picker->spaceBetweenTextFieldAndBottom()->constant(), 24) << "the layout's own space";
    picker->removeFromSuperViewAnimated(true);
    testsupport::advance(1);
    EXPECT_EQ(picker->parentWidget(), nullptr);
    // After the animated removal leaves no parent, adding the picker again must show the list
    // expanded at its first height.
    picker->addToSuperview(container, false);
    testsupport::advance(1);
    EXPECT_FALSE(picker->isHidingCountryList());
    EXPECT_EQ(picker->chooseCountryViewHeightConstraint()->constant(), expanded);
    // Once removed, the picker has no parent widget, so the test deletes it itself.
    delete picker;
}

// With the watcher gone, confirming and cancelling must go through without telling anyone, and the
// picker stays in its container.
TEST_F(CountryPickerTest, WithoutADelegateNothingIsTold) {
    watcher.reset();
    typeManually(QStringLiteral("+44"));
    picker->didTouchConfirmManuallyButton(nullptr);
    picker->didTouchCancelButton(nullptr);
    EXPECT_EQ(picker->parentWidget(), container);
}

TEST_F(AccountFieldsTest, AFormsPickerGoesWithItsFormAlsoOnceHidden) {
    auto* container = new kit::View(&window);
    container->setGeometry(window.rect());
    container->show();
    QPointer<ORVCountryPickerView> view;
    {
        ORVAccountForms::CountryPicker picker;
        picker.show(container, {});
        testsupport::advance(1);
        // A QPointer nulls itself when the view is destroyed. This lets the test see that the view
        // stays alive once it leaves its container on hide, and goes only when the CountryPicker
        // goes out of scope.
        view = picker.view();
        ASSERT_NE(view, nullptr);
        picker.hide();
        testsupport::advance(1);
        EXPECT_EQ(view->parent(), nullptr) << "a hidden picker leaves its container";
    }
    EXPECT_TRUE(view.isNull());
}
