/*
 * Tests the passenger name-and-number dialog and the custom fields dialog, each presented through
 * DialogTest. The tests check what reaches the listeners, which field holds the keys or shows the
 * error mark, and which alert appears. The name dialog reports to a Traveller, which records every
 * call as a string, so a test can compare the whole sequence in order. The custom fields dialog
 * hands each saved list to savedFields. Most tests call the touch handlers directly; some send
 * real clicks, keys and wheel turns to the shown window through glass. Several checks are made
 * both before and after settle(), because the dialog stays presented until then.
 */
#include "DialogsTesting.h"
#include "support/Glass.h"
#include "support/Shots.h"

#include "account/ORVCountryCodeImageView.h"
#include "account/ORVCountryCodeParsingPhoneField.h"
#include "account/ORVCountryPickerView.h"
#include "booking/BookingTesting.h"
#include "booking/dialogs/ORVCustomFieldCell.h"
#include "booking/dialogs/ORVCustomFieldTextField.h"
#include "booking/dialogs/ORVCustomFieldTextFieldCell.h"
#include "booking/dialogs/ORVCustomFieldsViewController.h"
#include "booking/dialogs/ORVNameAndNumberModalViewController.h"
#include "core/ORVAppUtil.h"
#include "core/ORVCustomField.h"
#include "core/ORVLocalization.h"
#include "core/ORVTexts.h"

#include "kit/services/phone/PhoneNumberUtil.h"
#include "kit/ui/AlertQueue.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/LabelLineSpacing.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/table/IndexPath.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/text/Keyboard.h"

#include <QAbstractButton>
#include <cstdlib>

using dialogtest::DialogTest;
using ORVTexts::text;

namespace {

/// Records every call in order, and whether the dialog was still up then.
class Traveller : public ORVNameAndNumberModalViewControllerDelegate {
public:
    // A one-word name arrives as that word and a lone space, so "Anna" is recorded as "names:Anna|
    // ". A longer name splits before its last word, so "Anna Maria Berg" is recorded as
    // "names:Anna Maria|Berg".
    void didUpdateFirstName(const QString& firstName, const QString& lastName) override {
        calls << QStringLiteral("names:") + firstName + QLatin1Char('|') + lastName;
    }
    // The number is recorded as it is reported, in international form such as "+46701234567".
    void didUpdateNumber(const QString& number) override { calls << QStringLiteral("number:") + number; }
    void didConfirmBooking() override { calls << QStringLiteral("book"); }
    // Recorded strings in call order; each test compares them or clears them between cases.
    QStringList calls;
};

} // namespace

// ---- name and number ----

class NameDialogTest : public DialogTest {
protected:
    // book is passed as the constructor's last argument; only the tests that pass true expect a
    // trailing "book" call.
    std::shared_ptr<ORVNameAndNumberModalViewController> open(const QString& name, const QString& number,
                                                              bool book = false) {
        auto dialog = ORVNameAndNumberModalViewController::nameAndNumberModalViewControllerWithName(
            name, number, traveller, book);
        present(dialog);
        return dialog;
    }
    // Created fresh for each test fixture, so calls starts empty in every test.
    std::shared_ptr<Traveller> traveller = std::make_shared<Traveller>();
};

TEST_F(NameDialogTest, APrefilledSwedishNumberRoundTripsUnchanged) {
    // A prefilled number in international form is split into the national number "0701234567" and
    // the code "46". Confirming then reports it back as "+46701234567".
    auto dialog = open(QStringLiteral("Anna Berg"), QStringLiteral("+46701234567"));
    EXPECT_EQ(dialog->numberTextField()->text(), QStringLiteral("0701234567"));
    EXPECT_EQ(dialog->currentCountryCode(), QStringLiteral("46"));
    EXPECT_EQ(dialog->nameTextField()->text(), QStringLiteral("Anna Berg"));
    // Confirming reports both listener calls before settle(), while the dialog is still presented.
    dialog->didTouchConfirmButton(nullptr);
    EXPECT_EQ(traveller->calls, (QStringList{"names:Anna|Berg", "number:+46701234567"}));
    settle();
    EXPECT_FALSE(isPresenting());
}

TEST_F(NameDialogTest, EmptyPrefillsStartEmptyWithTheDefaultCode) {
    // A name of spaces only counts as empty. A null number leaves the code at the app's default.
    auto dialog = open(QStringLiteral("   "), QString());
    EXPECT_TRUE(dialog->nameTextField()->text().isEmpty());
    EXPECT_TRUE(dialog->numberTextField()->text().isEmpty());
    EXPECT_EQ(dialog->currentCountryCode(), ORVAppUtil::defaultCountryCode());
}

// An empty field is marked; a number that is not a whole mobile number of its country is told in
// the invalid-number alert, the number field focused for its correction.
TEST_F(NameDialogTest, InputIsCheckedNameFirstThenNumber) {
    // expected holds the comma-joined calls for valid input, "name" or "number" for the field
    // marked empty, or "alert" for the invalid-number alert.
    struct Case {
        const char* name;
        const char* number;
        const char* expected; // the calls, the empty field marked, or "alert"
    };
    // The first case has a blank name and a valid number and expects the name marked, so the name
    // is checked before the number. A number of spaces is marked as empty rather than raising the
    // alert.
    const Case cases[] = {
        {"   ", "0701234567", "name"},
        {"Anna", "    ", "number"},
        {"Anna", "1234", "alert"},
        {"Anna", " 1234", "alert"},
        {"Anna", "070-12 34 5", "alert"},      // a digit short
        {"Anna", "0701234567890123", "alert"}, // more digits than any E.164 number holds
        {"Anna", "(-) --", "alert"},           // no digits
        {"Anna", "070abc12x34", "alert"},      // letters are not left out
        {"Anna Maria Berg", "070-123 45 67", "names:Anna Maria|Berg,number:+46701234567"},
        {"Anna", "(070) 123 45 67", "names:Anna| ,number:+46701234567"},
    };
    // Each case opens a new dialog with empty prefills, so no text carries over from the previous
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string("/") + c.number);
        traveller->calls.clear();
        auto dialog = open(QString(), QString());
        typeInto(dialog->nameTextField(), QString::fromUtf8(c.name));
        typeInto(dialog->numberTextField(), QString::fromUtf8(c.number));
        dialog->didTouchConfirmButton(nullptr);
        const QString expected = QString::fromUtf8(c.expected);
        const auto alert = kit::AlertQueue::sharedQueue().visible();
        // Every failing case expects focus on the field at fault and no listener call.
        if (expected == QLatin1String("name") || expected == QLatin1String("number") ||
            expected == QLatin1String("alert")) {
            // The number field is cast to ORVTextField* so that both arms of the conditional have
            // one type.
            ORVTextField* wrong = expected == QLatin1String("name")
                                      ? dialog->nameTextField()
                                      : static_cast<ORVTextField*>(dialog->numberTextField());
            EXPECT_TRUE(wrong->isFirstResponder());
            if (expected == QLatin1String("alert")) {
                ASSERT_NE(alert, nullptr);
                EXPECT_EQ(alert->message(), text("not_valid_phone_error"));
                // The alert is answered at once so that it does not cover the next case.
                alert->dismissWithClickedButtonIndex(0, false);
            } else {
                EXPECT_TRUE(wrong->isDisplayingError());
                EXPECT_EQ(alert, nullptr);
            }
            EXPECT_TRUE(traveller->calls.isEmpty());
            EXPECT_TRUE(isPresenting()) << "the dialog stays";
            // The refused dialog is closed by hand, so the check after settle() that nothing is
            // presented holds for every case.
            dialog->closeButtonTouched(nullptr);
        } else {
            EXPECT_EQ(alert, nullptr);
            EXPECT_EQ(traveller->calls.join(QLatin1Char(',')), expected);
        }
        settle();
        EXPECT_FALSE(isPresenting());
    }
}

TEST_F(NameDialogTest, WithoutThePhoneNumberModuleANumberIsRefusedNotSentEmpty) {
    // The absence object lives until the end of the test, so the whole test runs under it. A
    // number that would otherwise pass is then refused with the same alert as an invalid one.
    const kit::PhoneNumberUtil::ModuleAbsence absence;
    auto dialog = open(QStringLiteral("Anna Berg"), QStringLiteral("0701234567"));
    dialog->didTouchConfirmButton(nullptr);
    // On failure, the calls that arrived are printed with the message.
    EXPECT_TRUE(traveller->calls.isEmpty()) << traveller->calls.join(QLatin1Char(',')).toStdString();
    const auto alert = kit::AlertQueue::sharedQueue().visible();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), text("not_valid_phone_error"));
    alert->dismissWithClickedButtonIndex(0, false);
    EXPECT_TRUE(dialog->numberTextField()->isFirstResponder());
    EXPECT_TRUE(isPresenting()) << "the dialog stays";
}

// A number stored before numbers were checked is shown as it came, for its correction.
TEST_F(NameDialogTest, AStoredNumberThatIsNotWholeIsShownForCorrection) {
    // The stored "+4612" is shown as "012" under code 46 instead of being dropped. The first
    // confirm raises the alert, and the corrected number then passes.
    auto dialog = open(QStringLiteral("Anna"), QStringLiteral("+4612"), true);
    EXPECT_EQ(dialog->numberTextField()->text(), QStringLiteral("012"));
    EXPECT_EQ(dialog->currentCountryCode(), QStringLiteral("46"));
    dialog->didTouchConfirmButton(nullptr);
    const auto alert = kit::AlertQueue::sharedQueue().visible();
    ASSERT_NE(alert, nullptr);
    alert->dismissWithClickedButtonIndex(0, false);
    EXPECT_TRUE(traveller->calls.isEmpty());
    typeInto(dialog->numberTextField(), QStringLiteral("070-123 45 67"));
    dialog->didTouchConfirmButton(nullptr);
    // book was true, so "book" follows the names and number.
    EXPECT_EQ(traveller->calls, (QStringList{"names:Anna| ", "number:+46701234567", "book"}));
}

TEST_F(NameDialogTest, BookingDialogReportsNamesNumberThenBookingWhileStillUp) {
    // Starting from "+4712345678" checks that a code other than 46 is parsed, giving "47".
    auto dialog = open(QStringLiteral("Anna"), QStringLiteral("+4712345678"), true);
    EXPECT_EQ(dialog->currentCountryCode(), QStringLiteral("47"));
    // Both sides are lower-cased, so the button title may differ from the localized string in case
    // only.
    EXPECT_EQ(dialog->confirmButton()->title().toLower(),
              ORVLocalization::sharedLocalization()
                  .getStringForKey(QStringLiteral("confirm_booking_confirm"))
                  .toLower());
    dialog->didTouchConfirmButton(nullptr);
    // The expected order is names, then number, then "book".
    EXPECT_EQ(traveller->calls, (QStringList{"names:Anna| ", "number:+4712345678", "book"}));
    // The booking call comes before settle(), so the dialog is still presented when the booking
    // starts.
    EXPECT_TRUE(isPresenting()) << "the booking starts while the dialog is still on screen";
    settle();
    EXPECT_FALSE(isPresenting());
}

// The invalid-number alert over the dialog has the keys while it shows: what is typed then changes
// no field. Once it is answered, the keys go to the number it tells about.
TEST_F(NameDialogTest, TheInvalidNumberAlertHasTheKeysUntilItIsAnswered) {
    auto dialog = open(QStringLiteral("Anna Berg"), QString());
    // Real clicks and key events go through the window here, unlike the direct handler calls in
    // the other tests.
    ASSERT_TRUE(glass::click(*dialog->numberTextField()));
    glass::type(shown.window, QStringLiteral("1234"));
    // Lets the keyboard animation finish before the confirm button is clicked.
    testsupport::advance(kit::Keyboard::kAnimationDuration + 0.05);
    ASSERT_TRUE(glass::click(*dialog->confirmButton()));
    const auto alert = kit::AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    ASSERT_EQ(alert->message(), text("not_valid_phone_error"));

    // Typing and a backspace while the alert shows must leave both fields exactly as they were.
    glass::type(shown.window, QStringLiteral("56 x"));
    glass::key(shown.window, Qt::Key_Backspace);
    EXPECT_EQ(dialog->numberTextField()->text(), QStringLiteral("1234"));
    EXPECT_EQ(dialog->nameTextField()->text(), QStringLiteral("Anna Berg"));
    EXPECT_TRUE(alert->isVisible());

    // After the alert's first button is clicked, "5" is appended to "1234", giving "12345". So the
    // number field has the keys again, with the cursor after its text.
    ASSERT_TRUE(glass::click(*alert->buttonAtIndex(0)));
    glass::type(shown.window, QStringLiteral("5"));
    EXPECT_EQ(dialog->numberTextField()->text(), QStringLiteral("12345"));
    EXPECT_EQ(dialog->nameTextField()->text(), QStringLiteral("Anna Berg"));
}

TEST_F(NameDialogTest, TypedInternationalPrefixSwitchesTheCode) {
    auto dialog = open(QStringLiteral("Anna"), QStringLiteral("+4712345678"));
    // Typing "0046…" over a Norwegian prefill switches the code to 46 and leaves only the national
    // "0701234567" in the field.
    typeInto(dialog->numberTextField(), QStringLiteral("0046701234567"));
    EXPECT_EQ(dialog->currentCountryCode(), QStringLiteral("46"));
    EXPECT_EQ(dialog->numberTextField()->text(), QStringLiteral("0701234567"));
    dialog->didTouchConfirmButton(nullptr);
    // value(1) is the second call, the number; the first is the names.
    EXPECT_EQ(traveller->calls.value(1), QStringLiteral("number:+46701234567"));
}

TEST_F(NameDialogTest, TheCountryPickerFlipsInAndItsAnswerSetsTheCode) {
    auto dialog = open(QStringLiteral("Anna"), QStringLiteral("+46701234567"));
    dialog->showCountrySelectionView();
    // Waits past the flip time, so the picker is fully in and the dialog's box is hidden.
    testsupport::advance(ORVNameAndNumberModalViewController::kFlipSeconds + 0.1);
    ASSERT_NE(dialog->countryPickerView(), nullptr);
    EXPECT_TRUE(dialog->countryPickerView()->isVisible());
    EXPECT_TRUE(dialog->modalView()->isHidden());
    // Picking "358" flips back, shows the box again and sets the code.
    dialog->countryPickerViewDidPickCountryCode(QStringLiteral("358"));
    testsupport::advance(ORVNameAndNumberModalViewController::kFlipSeconds + 0.1);
    EXPECT_EQ(dialog->currentCountryCode(), QStringLiteral("358"));
    EXPECT_FALSE(dialog->modalView()->isHidden());
    EXPECT_FALSE(dialog->countryPickerView()->isVisible());
    // A pick of "0" falls back to the app's default code. It is checked without waiting for a
    // flip.
    dialog->countryPickerViewDidPickCountryCode(QStringLiteral("0"));
    EXPECT_EQ(dialog->currentCountryCode(), ORVAppUtil::defaultCountryCode());
}

// ---- custom fields ----

class CustomFieldsDialogTest : public DialogTest {
protected:
    // showErrors is the third constructor argument; true marks required empty fields as soon as
    // the dialog appears. Each save appends the whole list to savedFields.
    std::shared_ptr<ORVCustomFieldsViewController>
    open(const ORVCustomFieldsViewController::CustomFields& fields, bool showErrors) {
        auto dialog = kit::makeShared<ORVCustomFieldsViewController>(
            fields,
            [this](const ORVCustomFieldsViewController::CustomFields& saved) { savedFields << saved; },
            showErrors);
        present(dialog);
        return dialog;
    }
    // Returns null when the row's cell is not an ORVCustomFieldTextFieldCell or the table gives no
    // cell for that row.
    ORVCustomFieldTextFieldCell* cell(const std::shared_ptr<ORVCustomFieldsViewController>& dialog, int row) {
        return qobject_cast<ORVCustomFieldTextFieldCell*>(
            dialog->tableView()->cellForRow(kit::IndexPath::forRow(row, 0)));
    }
    /// Turns the wheel over the list a notch at a time (positive: towards the first row).
    void turnWheel(const ORVCustomFieldsViewController& dialog, int notches) {
        // Every notch is sent at the point where the list is drawn, one wheel event of ±1 at a
        // time.
        const QPoint where = glass::whereDrawn(*dialog.tableView());
        for (int turned = 0; turned < std::abs(notches); ++turned) {
            glass::wheel(shown.window, where, notches > 0 ? 1 : -1);
        }
    }
    // One entry per save callback; still empty after a cancel or a refused save.
    QList<ORVCustomFieldsViewController::CustomFields> savedFields;
};

TEST_F(CustomFieldsDialogTest, ARequiredEmptyFieldShowsItsErrorOnAppearAndBlocksTheSave) {
    // The fourth argument marks the field as required; the nullptr leaves it without a value.
    auto cost = bookingtest::customField("1", "Cost centre", nullptr, true);
    auto dialog = open({cost}, true);
    ORVCustomFieldTextFieldCell* row = cell(dialog, 0);
    ASSERT_NE(row, nullptr);
    // With showErrors, the empty required row is marked and takes the keys on appear.
    EXPECT_TRUE(row->textField()->isDisplayingError());
    EXPECT_TRUE(row->textField()->isFirstResponder());
    // The placeholder is the label followed by the localized "required" word in brackets.
    EXPECT_EQ(row->textField()->placeholder(),
              QStringLiteral("Cost centre (") +
                  ORVLocalization::sharedLocalization().getStringForKey(
                      QStringLiteral("confirm_booking_custom_field_required")) +
                  QLatin1Char(')'));
    // Saving with the field empty keeps the dialog presented and makes no callback.
    dialog->didTouchSaveButton(nullptr);
    settle();
    EXPECT_TRUE(isPresenting());
    EXPECT_TRUE(savedFields.isEmpty());
    // Two spaces count as filled. The value is stored as typed, not trimmed, and the next save
    // passes.
    typeInto(row->textField(), QStringLiteral("  "));
    EXPECT_FALSE(row->textField()->isDisplayingError()) << "typing clears the mark";
    EXPECT_EQ(cost->value(), QStringLiteral("  "));
    dialog->didTouchSaveButton(nullptr);
    // The callback comes only after settle(), when the dialog has closed.
    EXPECT_TRUE(savedFields.isEmpty()) << "reported after the dialog has closed";
    settle();
    ASSERT_EQ(savedFields.size(), 1);
    // The list returned holds the same shared pointers that were passed in, not copies.
    EXPECT_EQ(savedFields.first().first(), cost) << "the same objects come back";
}

TEST_F(CustomFieldsDialogTest, FieldsOfOneLabelFollowTypingTogether) {
    // Two fields with the same label but different values.
    auto first = bookingtest::customField("1", "Project", "a", false);
    auto second = bookingtest::customField("2", "Project", "b", false);
    auto dialog = open({first, second}, false);
    // Typing into the second row sets the value of both fields with that label.
    typeInto(cell(dialog, 1)->textField(), QStringLiteral("X-7"));
    EXPECT_EQ(first->value(), QStringLiteral("X-7"));
    EXPECT_EQ(second->value(), QStringLiteral("X-7"));
    // Cancel makes no callback, though the typing had already changed both fields.
    dialog->didTouchCancelButton(nullptr);
    settle();
    EXPECT_TRUE(savedFields.isEmpty());
}

TEST_F(CustomFieldsDialogTest, FieldsWhoseLongLabelsBeginAlikeStayApart) {
    // As the passenger's record gives them: labels alike in their first 199 characters.
    const QString alike(199, QLatin1Char('x'));
    auto project = ORVCustomField::customFieldWithDictionary(
        {{"Id", "1"}, {"Label", QString(alike + "Projekt")}, {"Required", true}});
    auto cost = ORVCustomField::customFieldWithDictionary(
        {{"Id", "2"}, {"Label", QString(alike + "Kostnadsställe")}, {"Required", true}});
    auto dialog = open({project, cost}, false);
    typeInto(cell(dialog, 0)->textField(), QStringLiteral("X-7"));
    EXPECT_EQ(project->value(), QStringLiteral("X-7"));
    // The second field must keep its own empty value, so the labels are told apart on their whole
    // text.
    EXPECT_TRUE(cost->value().isEmpty()) << "the other field keeps its own value";
    dialog->didTouchSaveButton(nullptr);
    settle();
    EXPECT_TRUE(isPresenting()) << "the required field is still empty";
    EXPECT_TRUE(savedFields.isEmpty());
    // The refused save marks the empty required field in the second row.
    EXPECT_TRUE(cell(dialog, 1)->textField()->isDisplayingError());
}

TEST_F(CustomFieldsDialogTest, ARequiredFieldOutOfSightIsScrolledIntoViewAndMarked) {
    ORVCustomFieldsViewController::CustomFields fields;
    for (int index = 0; index < 7; ++index) {
        // Every field gets the value "x", so only the last field, emptied below, is missing.
        fields << bookingtest::customField("id", qPrintable(QStringLiteral("Field %1").arg(index)), "x",
                                           false);
    }
    fields.last()->setRequired(true);
    fields.last()->setValue(QString());
    auto dialog = open(fields, false);
    // 4.5 × 55 = 247.5, which the cast truncates to 247, so the list is shorter than seven rows.
    EXPECT_EQ(dialog->tableView()->height(), static_cast<int>(4.5 * 55));
    // The passenger goes back up to the first field, away from the row at fault.
    turnWheel(*dialog, 10);
    ASSERT_TRUE(glass::click(*cell(dialog, 0)->textField()));
    ORVCustomFieldTextFieldCell* last = cell(dialog, 6);
    // A row out of sight may have no cell at all, or a cell with no visible part; either counts.
    EXPECT_TRUE(!last || glass::visiblePart(*last).isEmpty()) << "the last row is out of sight";
    // A save with the required field out of sight scrolls its row into view, marks it and gives it
    // the keys, while the dialog stays presented.
    dialog->didTouchSaveButton(nullptr);
    last = cell(dialog, 6);
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(glass::visiblePart(*last).isEmpty());
    EXPECT_TRUE(last->textField()->isDisplayingError());
    EXPECT_TRUE(last->textField()->isFirstResponder());
    settle();
    EXPECT_TRUE(isPresenting());
}

// Seven fields, the required empty one last (out of sight below the first rows), on the smallest
// and the default phone, opened by a row's EDIT or by Book.
class CustomFieldsDialogKeys : private testsupport::ProfileScope,
                               public CustomFieldsDialogTest,
                               public testing::WithParamInterface<const char*> {
protected:
    // ProfileScope is listed as the first base, so the phone profile is set before DialogTest's
    // constructor runs. The six optional fields are followed by the required "Cost centre", which
    // sits at row 6.
    CustomFieldsDialogKeys() : ProfileScope(GetParam()) {
        for (const char* label : {"Project", "Department", "Reference", "Employee", "Purpose", "Passenger"}) {
            fields << bookingtest::customField("id", label, nullptr, false);
        }
        fields << bookingtest::customField("cc", "Cost centre", nullptr, true);
    }

    /// The dialog on screen with the keyboard settled.
    std::shared_ptr<ORVCustomFieldsViewController> openSettled(bool byBook) {
        // byBook is passed as showErrors, so opening by Book marks the missing field on appear.
        auto dialog = open(fields, byBook);
        testsupport::advance(kit::Keyboard::kAnimationDuration + 0.05);
        return dialog;
    }
    /// The whole row is drawn and a press where its field is drawn reaches the field.
    bool inSight(const ORVCustomFieldTextFieldCell& row) {
        // The hit test must reach the field itself or one of its children. A row that is drawn but
        // covered at that point, for example by the keyboard, fails it.
        QWidget* pressed = glass::widgetAt(shown.window, glass::whereDrawn(*row.textField()));
        return glass::visiblePart(row).size() == row.size() &&
               (pressed == row.textField() || row.textField()->isAncestorOf(pressed));
    }

    // Shared by every road of a test, so each road first resets the value the previous road typed.
    ORVCustomFieldsViewController::CustomFields fields;
    struct Road {
        const char* name;
        bool byBook;
    };
    // The two ways a passenger opens the dialog: from a row's EDIT, or from Book.
    static constexpr Road kRoads[] = {{"by EDIT", false}, {"by Book", true}};
};

TEST_P(CustomFieldsDialogKeys, TheRowToFillFirstIsInSightAndTakesTheKeysAsTheDialogAppears) {
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.name);
        // The previous road typed "4711" into the last field, so it is emptied again.
        fields.last()->setValue(QString());
        auto dialog = openSettled(road.byBook);
        ORVCustomFieldTextFieldCell* costCentre = cell(dialog, 6);
        ASSERT_NE(costCentre, nullptr);
        EXPECT_TRUE(inSight(*costCentre));
        // The row gets the keys on both roads, but only the Book road shows the error mark.
        EXPECT_EQ(costCentre->textField()->isDisplayingError(), road.byBook) << "only Book marks it";
        // Typing goes to the window with no click first, so "4711" lands in the cost centre only
        // if that row already holds the keys.
        glass::type(shown.window, QStringLiteral("4711"));
        EXPECT_EQ(fields.last()->value(), QStringLiteral("4711"));
        EXPECT_EQ(costCentre->textField()->text(), QStringLiteral("4711"));
        dialog->didTouchCancelButton(nullptr);
        settle();
    }
}

// The passenger goes up to the first field and types there; rows that come into view again as
// the list scrolls back down (in cells reused on the way) take no focus and show only their own
// field, without a mark carried over from another row.
TEST_P(CustomFieldsDialogKeys, RowsComingIntoViewLaterLeaveTheKeysWithTheFieldBeingTyped) {
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.name);
        // The previous road typed "ABCD" into the first field, so it is emptied again.
        fields.first()->setValue(QString());
        auto dialog = openSettled(road.byBook);
        turnWheel(*dialog, 10);
        ORVCustomFieldTextFieldCell* first = cell(dialog, 0);
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(glass::click(*first->textField()));
        // The first field takes "AB" after the list has been scrolled up and the field clicked.
        glass::type(shown.window, QStringLiteral("AB"));
        turnWheel(*dialog, -10);
        // Gives the cells brought back into view time to settle, so a late focus change would show
        // up.
        testsupport::advance(1); // a moment later
        ASSERT_NE(cell(dialog, 6), nullptr) << "the last row is in view again";
        // "CD" must follow "AB" in the first field, making "ABCD", while the last field stays
        // empty.
        glass::type(shown.window, QStringLiteral("CD"));
        EXPECT_EQ(fields.first()->value(), QStringLiteral("ABCD"));
        EXPECT_TRUE(fields.last()->value().isEmpty());
        for (int row = 0; row < fields.size(); ++row) {
            if (ORVCustomFieldTextFieldCell* shownRow = cell(dialog, row)) {
                EXPECT_EQ(shownRow->textField()->text(), fields.at(row)->value()) << "row " << row;
                EXPECT_EQ(shownRow->textField()->isFirstResponder(), row == 0) << "row " << row;
                // Missing fields are skipped because the Book road marks them; every other shown
                // row must carry no error mark.
                if (!ORVCustomFieldsViewController::isMissing(*fields.at(row))) {
                    EXPECT_FALSE(shownRow->textField()->isDisplayingError()) << "row " << row;
                }
            }
        }
        dialog->didTouchCancelButton(nullptr);
        settle();
    }
}

// Each profile's test name comes from phoneOrSmall.
INSTANTIATE_TEST_SUITE_P(Profiles, CustomFieldsDialogKeys, testing::Values("375x667", "320x480"),
                         [](const auto& info) { return testsupport::phoneOrSmall(info); });

TEST_F(DialogTest, CustomFieldTextFieldShowsItsPadlockWhenLocked) {
    ORVCustomFieldTextField field;
    // The field is built without a dialog, at a width of 300.
    field.initWithFrame(QRect(0, 0, 300, 44));
    // The fifth argument locks the field: it is disabled and shows the padlock at (300 − 19, 11) =
    // (281, 11).
    auto locked = bookingtest::customField("9", "Department", "Sales", false, true);
    field.setupTextFieldForCustomField(*locked);
    EXPECT_FALSE(field.isEnabled());
    EXPECT_FALSE(field.lockImageView()->isHidden());
    EXPECT_FALSE(field.lockImageView()->image().isNull()) << "the padlock picture is in the bundle";
    EXPECT_EQ(field.lockImageView()->pos(), QPoint(300 - 19, 11));
    EXPECT_EQ(field.identifier(), QStringLiteral("9"));
    EXPECT_EQ(field.text(), QStringLiteral("Sales"));
    auto open = bookingtest::customField("9", "Department", "Sales", true);
    // Reusing the same field for an unlocked, required field re-enables it and hides the padlock
    // again.
    field.setupTextFieldForCustomField(*open);
    EXPECT_TRUE(field.isEnabled());
    EXPECT_TRUE(field.lockImageView()->isHidden());
    EXPECT_TRUE(field.isRequired());
}

TEST_F(DialogTest, CustomFieldCellShowsOneLinePerValueAndTheEditLineInTheButtonColour) {
    // One line gives a height of 60 and three lines give 100.
    EXPECT_EQ(ORVCustomFieldCell::cellHeightForNumberOfLines(1), 60);
    EXPECT_EQ(ORVCustomFieldCell::cellHeightForNumberOfLines(3), 100);
    std::unique_ptr<ORVCustomFieldCell> cell(ORVCustomFieldCell::newCustomFieldsCellWithValues(
        {QStringLiteral("Project: 7"), QStringLiteral("Cost centre:")}, Qt::black, QImage(), true,
        QStringLiteral("EDIT")));
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->thinLine()->isHidden());
    // The values are joined with newlines, and the EDIT text becomes a last line after them.
    EXPECT_EQ(cell->customFieldLabel()->text(), QStringLiteral("Project: 7\nCost centre:\nEDIT"));
    const auto& runs = cell->customFieldLabel()->attributedText().runs();
    ASSERT_FALSE(runs.empty());
    // Only the last run, the EDIT line, is checked for the primary button colour.
    EXPECT_EQ(runs.back().attributes.foregroundColor, OrvantaLibrary::delegate()->primaryButtonColor());
    EXPECT_EQ(kit::lineSpacing(*cell->customFieldLabel()), 7);
    // Passing std::nullopt instead of a text leaves the EDIT line out.
    cell->updateWithValues({QStringLiteral("A:"), QStringLiteral("B:")}, Qt::black, QImage(), false,
                           std::nullopt);
    EXPECT_EQ(cell->customFieldLabel()->text(), QStringLiteral("A:\nB:"));
    EXPECT_TRUE(cell->thinLine()->isHidden()) << "the update leaves the hairline alone";
}
