// The street-number list: the closest number, picks from the list and from the manual panel,
// the panel's input filter and keyboard, and failures.
#include "addresses/screens/AddressScreensTesting.h"
#include "support/Glass.h"

#include "addresses/ORVStreetNumber.h"
#include "addresses/ORVStreetNumberCell.h"
#include "addresses/ORVStreetNumberListViewController.h"
#include "addresses/ORVStreetNumberManualViewController.h"
#include "addresses/ORVStreetNumbersDataSource.h"

#include "kit/ui/AlertView.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/text/Keyboard.h"

using namespace addresstest;

namespace {

// Builds one element of the street-number answer; a null letter leaves the StreetLetter key out
// entirely instead of sending an empty value.
QJsonObject number(int value, const char* letter, double lat, double lon) {
    QJsonObject element{{"StreetNumber", value}, {"Lat", lat}, {"Lon", lon}};
    if (letter) {
        element.insert("StreetLetter", letter);
    }
    return element;
}

// Fixture for the street-number picker; every address built here has Id 101, matching the scripted
// request path streetnumbers/101.
class StreetNumbersTest : public AddressScreensTest {
protected:
    // Address 101 with street numbers; the type can be changed so a test can compare how a road
    // and an institution treat a typed number.
    std::shared_ptr<ORVAddress> storgatan(const char* type = "road") {
        return ORVAddress::addressFromJsonDictionary(QJsonObject{{"Id", 101},
                                                                 {"StreetName", "Storgatan"},
                                                                 {"City", "Vallby"},
                                                                 {"Type", type},
                                                                 {"HasStreetNumbers", true}});
    }

    // Scripts the answer only when one is given, pushes a new list, waits for the service to go
    // idle, then moves the test clock a second on before handing the list back.
    std::shared_ptr<ORVStreetNumberListViewController> open(const std::shared_ptr<ORVAddress>& address,
                                                            const QJsonArray* answer = nullptr,
                                                            bool scroll = false) {
        if (answer) {
            service.script(QStringLiteral("GET"), QStringLiteral("streetnumbers/101"),
                           sim::Reply::json(*answer));
        }
        // Stored in the fixture member so table() and field() read the list opened last; both need
        // a list opened first.
        list = kit::makeShared<ORVStreetNumberListViewController>(recorder, address, 1);
        list->setScrollToClosestAddress(scroll);
        push(list);
        EXPECT_TRUE(waitUntilIdle());
        testsupport::advance(1);
        return list;
    }

    kit::TableView& table() { return *list->tableView(); }
    kit::TextField& field() { return *list->manualNumberViewController()->streetNumberTextField(); }

    std::shared_ptr<ORVStreetNumberListViewController> list;
};

} // namespace

TEST_F(StreetNumbersTest, TheClosestNumberIsTheFirstOfTheNearestOnes) {
    // Each case gives whether a position is reported, the server answer and the row expected to be
    // marked closest, or none; the loop never clears a reported position, so case order matters.
    struct Case {
        const char* what;
        bool position;
        QJsonArray answer;
        // Row index expected to be closest; nullopt means no row is.
        std::optional<int> closest;
    };
    // The fixture starts without a position; the first case keeps it so.
    const Case cases[] = {
        {"no position", false,
         QJsonArray{number(5, nullptr, 59.80, 17.60), number(6, nullptr, 59.842, 17.615)}, 0},
        {"the nearest", true,
         QJsonArray{number(1, nullptr, 59.80, 17.60), number(2, nullptr, 59.842, 17.615),
                    number(3, nullptr, 59.90, 17.70)},
         1},
        {"equal distances", true,
         QJsonArray{number(3, nullptr, 59.80, 17.60), number(12, nullptr, 59.843, 17.615),
                    number(12, "B", 59.843, 17.615)},
         1},
        {"an empty answer", true, QJsonArray{}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reports the position once and later cases reuse it. In "the nearest", row 1 sits exactly
        // at 59.842, 17.615, so its zero distance beats rows 0 and 2.
        if (c.position && !ORVLocationManager::sharedManager().mostRecentLocation()) {
            reportPosition(59.842, 17.615);
        }
        ASSERT_EQ(ORVLocationManager::sharedManager().mostRecentLocation().has_value(), c.position);
        open(storgatan(), &c.answer, true);
        const auto closest = list->dataSource()->closestAddressIndexPath();
        // Without a position the first row still counts as closest (case one expects row 0), while
        // an empty answer has no closest row at all.
        ASSERT_EQ(closest.has_value(), c.closest.has_value());
        EXPECT_EQ(table().numberOfRowsInSection(0), c.answer.size());
        if (c.closest) {
            // With equal distances, 12 and 12B both sit at the position, and the expected row 1
            // shows that the earlier of the tied rows wins.
            EXPECT_EQ(closest->row, *c.closest);
            auto* cell = qobject_cast<ORVStreetNumberCell*>(table().cellForRow(*closest));
            ASSERT_NE(cell, nullptr);
            EXPECT_TRUE(cell->isClosest());
            // The closest cell says so in its detail text; the expected text is the localized
            // string, not a literal.
            EXPECT_EQ(cell->detailTextLabel()->text(),
                      ORVLocalization::sharedLocalization().getStringForKey("pick_street_number_closest"));
        }
        // Returns to the root so the next case pushes a fresh list with its own answer.
        navigation->popToRootViewControllerAnimated(false);
        testsupport::advance(1);
    }
}

TEST_F(StreetNumbersTest, ALongListScrollsTheClosestRowToItsMiddleOnlyWhenAsked) {
    reportPosition(59.842, 17.615);
    QJsonArray answer;
    // Forty numbers, and only 31 sits at the reported position, so the closest is row 30 in a list
    // long enough to need scrolling.
    for (int value = 1; value <= 40; ++value) {
        answer.append(value == 31 ? number(value, nullptr, 59.842, 17.615)
                                  : number(value, nullptr, 59.80, 17.60));
    }
    // The same answer is opened twice: true asks the list to bring the closest row into the
    // middle, false leaves the list at the top.
    for (const bool scroll : {true, false}) {
        SCOPED_TRACE(scroll);
        open(storgatan(), &answer, scroll);
        ASSERT_EQ(list->dataSource()->closestAddressIndexPath()->row, 30);
        // The row in the middle of what the table shows.
        const auto middle =
            table().indexPathForRowAtPoint(QPointF(1, table().contentOffset().y() + table().height() / 2.0));
        // The probe adds the content offset to half the table height, so it finds the row under
        // the middle of the visible area; x = 1 just keeps it inside the table.
        ASSERT_TRUE(middle.has_value());
        if (scroll) {
            EXPECT_EQ(middle->row, 30);
        } else {
            // Without scrolling only the offset is checked.
            EXPECT_EQ(table().contentOffset().y(), 0) << "the list starts at its first number";
        }
        navigation->popToRootViewControllerAnimated(false);
        testsupport::advance(1);
    }
}

TEST_F(StreetNumbersTest, ARowPickOverwritesNumberAndLetter) {
    // Row 0 is 12B and row 1 is plain 12, at the same place, so the rows keep the answer's order
    // here.
    const QJsonArray answer{number(12, "B", 59.8, 17.6), number(12, nullptr, 59.8, 17.6)};
    open(storgatan(), &answer);
    list->tableViewDidSelectRowAtIndexPath(table(), kit::IndexPath::forRow(0, 0));
    ASSERT_EQ(recorder->picks.size(), 1u);
    EXPECT_EQ(recorder->picks[0].address->displayStringWithStreetNumber(true), "Storgatan 12B");
    // Picking 12 after 12B must clear the letter the first pick set, not only replace the number.
    list->tableViewDidSelectRowAtIndexPath(table(), kit::IndexPath::forRow(1, 0));
    ASSERT_EQ(recorder->picks.size(), 2u);
    EXPECT_EQ(recorder->picks[1].address->streetNumber(), 12);
    EXPECT_TRUE(recorder->picks[1].address->streetLetter().isEmpty()) << "12 after 12B leaves no letter";
    // The recorder also keeps which picker sent the pick, here the list itself.
    EXPECT_EQ(recorder->picks[1].picker, list.get());
    // Each table pick logs one usage event tagged TABLE.
    EXPECT_EQ(usageEvents(), QStringList({"STREETNUMBERPICK TABLE", "STREETNUMBERPICK TABLE"}));
}

TEST_F(StreetNumbersTest, TheManualFieldRefusesALeadingZeroOrBlank) {
    const QJsonArray answer{number(1, nullptr, 59.8, 17.6)};
    open(storgatan(), &answer);
    struct Step {
        const char* typed;
        const char* after;
    };
    // Each step appends its text at the end of the field. A zero or a blank into an empty field is
    // refused, so it stays empty; after 7 a zero is taken, giving 70.
    const Step steps[] = {{"0", ""}, {" ", ""}, {"7", "7"}, {"0", "70"}};
    for (const Step& step : steps) {
        // A zero-length range at the current text length is how a key typed at the end arrives.
        field().replaceRange(kit::TextRange{int(field().text().size()), 0}, QString::fromUtf8(step.typed));
        EXPECT_EQ(field().text(), QString::fromUtf8(step.after)) << "typed " << step.typed;
    }
    field().setText(QString());
    // A two-character paste starting with zero is taken, so a leading zero is refused only when it
    // arrives alone.
    field().replaceRange(kit::TextRange{0, 0}, QStringLiteral("05"));
    EXPECT_EQ(field().text(), "05") << "a paste with a digit beyond the zero is taken";
}

TEST_F(StreetNumbersTest, AManualNumberIsParsedByTheAddress) {
    struct Case {
        const char* typed;
        const char* type;
        int number;
        const char* letter;
    };
    // The same text gives 12 and b on a road, but number 0 and no letter on an institution.
    const Case cases[] = {
        {"12b", "road", 12, "b"},
        {"12b", "institution", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        recorder->picks.clear();
        const auto address = storgatan(c.type);
        // The preset letter X shows that the pick overwrites the letter in both cases instead of
        // keeping the old one.
        address->setStreetLetter(QStringLiteral("X"));
        // The list is built but never pushed, so these picks go straight through
        // pickManualStreetNumber without the panel or a fetch.
        list = kit::makeShared<ORVStreetNumberListViewController>(recorder, address, 2);
        list->pickManualStreetNumber(QString::fromUtf8(c.typed));
        ASSERT_EQ(recorder->picks.size(), 1u);
        EXPECT_EQ(recorder->picks[0].address->streetNumber(), c.number);
        EXPECT_EQ(recorder->picks[0].address->streetLetter(), QString::fromUtf8(c.letter));
    }
    recorder->picks.clear();
    // After the loop the list is the institution one; neither text below produces a pick.
    list->pickManualStreetNumber(QString());
    EXPECT_TRUE(recorder->picks.empty()) << "an empty text is ignored";
    list->pickManualStreetNumber(QStringLiteral("a12"));
    EXPECT_TRUE(recorder->picks.empty()) << "so is a text that does not begin with a digit";
}

TEST_F(StreetNumbersTest, OkTellsWhatIsNoStreetNumberAndTakesANumberAsTyped) {
    const QJsonArray answer{number(1, nullptr, 59.8, 17.6)};
    const auto address = storgatan();
    open(address, &answer);
    const QString message =
        ORVLocalization::sharedLocalization().getStringForKey("pick_street_number_manually_invalid");
    // A non-empty message keeps the alert checks below from passing on two empty strings.
    ASSERT_FALSE(message.isEmpty());
    // Clicks the panel's Ok and lets a second pass so the alert or the pick can show.
    const auto clickOk = [&] {
        ASSERT_TRUE(glass::click(*list->manualNumberViewController()->doneButton()));
        testsupport::advance(1);
    };
    // Expects the invalid-number alert, closes it with its first button and checks that no alert
    // is left.
    const auto closeTheMessage = [&] {
        const auto alert = kit::AlertView::visibleAlert();
        ASSERT_NE(alert, nullptr) << "a message says what a street number is";
        EXPECT_EQ(alert->message(), message);
        ASSERT_TRUE(glass::click(*alert->buttonAtIndex(0)));
        testsupport::advance(1);
        EXPECT_EQ(kit::AlertView::visibleAlert(), nullptr);
    };

    // First with nothing typed.
    clickOk();
    closeTheMessage();
    EXPECT_TRUE(recorder->picks.empty()) << "nothing typed";

    // Then with text starting with a letter: the field itself accepts it, and only Ok refuses it.
    ASSERT_TRUE(glass::click(field()));
    testsupport::advance(1);
    glass::type(window, QStringLiteral("abc!"));
    ASSERT_EQ(field().text(), "abc!");
    clickOk();
    closeTheMessage();
    EXPECT_TRUE(recorder->picks.empty()) << "no digit first";
    // A refused number leaves the address untouched, so streetNumberAndLetter stays null.
    EXPECT_TRUE(address->streetNumberAndLetter().isNull()) << "no street number was set";

    ASSERT_TRUE(glass::click(field()));
    testsupport::advance(1);
    // Four backspaces clear the four characters of "abc!".
    for (int i = 0; i < 4; ++i) {
        glass::key(window, Qt::Key_Backspace);
    }
    glass::type(window, QStringLiteral("12B"));
    ASSERT_EQ(field().text(), "12B");
    clickOk();
    EXPECT_EQ(kit::AlertView::visibleAlert(), nullptr);
    ASSERT_EQ(recorder->picks.size(), 1u);
    // The pick carries the very address object the list was opened with.
    EXPECT_EQ(recorder->picks[0].address, address);
    EXPECT_EQ(address->streetNumberAndLetter(), "12B") << "taken as typed";
    // Only the accepted pick logs, once, tagged MANUAL; the two refused attempts log nothing.
    EXPECT_EQ(usageEvents(), QStringList({"STREETNUMBERPICK MANUAL"}));
}

TEST_F(StreetNumbersTest, TheManualPanelSlidesUpToTheListsBottomAsTheListComesIn) {
    const QJsonArray answer{number(1, nullptr, 59.8, 17.6), number(2, nullptr, 59.8, 17.6)};
    // Pushed animated instead of through open(), so the panel can be seen 0.07 seconds in, while
    // it is still moving.
    service.script(QStringLiteral("GET"), QStringLiteral("streetnumbers/101"), sim::Reply::json(answer));
    list = kit::makeShared<ORVStreetNumberListViewController>(recorder, storgatan(), 1);
    navigation->pushViewController(list, true);
    testsupport::advance(0.07);
    ASSERT_NE(list->manualNumberViewController(), nullptr) << "the panel comes with the list";
    const QWidget* panel = list->manualNumberViewController()->view();
    const int bottom = list->view()->height();
    // Mid-slide the panel's top lies between its final place and the bottom of the view.
    EXPECT_GT(panel->y(), bottom - panel->height()) << "still sliding";
    EXPECT_LT(panel->y(), bottom);

    testsupport::advance(1);
    EXPECT_EQ(list->view()->height(), bottom) << "the list had its final size when it was told";
    // QRect::bottom() is inclusive, hence the +1: a panel ending exactly at the view's edge has
    // bottom() equal to the height minus one.
    EXPECT_EQ(panel->geometry().bottom() + 1, bottom);
    EXPECT_EQ(panel->width(), list->view()->width());
    // The table shrinks by the panel's height so its last row can scroll into view above the
    // panel.
    EXPECT_EQ(table().height(), bottom - panel->height()) << "no row hides behind the panel";
}

TEST_F(StreetNumbersTest, WhileTheKeyboardShowsRowsCannotBeSelected) {
    const QJsonArray answer{number(1, nullptr, 59.8, 17.6), number(2, nullptr, 59.8, 17.6)};
    open(storgatan(), &answer);
    const auto row = kit::IndexPath::forRow(1, 0);
    // Before the keyboard shows, willSelect returns the row unchanged, so selection goes ahead.
    EXPECT_EQ(list->tableViewWillSelectRowAtIndexPath(table(), row), row);
    ASSERT_TRUE(field().becomeFirstResponder());
    testsupport::advance(1);
    ASSERT_TRUE(kit::Keyboard::sharedKeyboard().isVisible());
    // Returning nullopt vetoes the selection while the keyboard is up.
    EXPECT_EQ(list->tableViewWillSelectRowAtIndexPath(table(), row), std::nullopt);
    ASSERT_NE(list->manualNumberViewController()->backgroundView(), nullptr) << "the list is dimmed";

    const QRect panel = list->manualNumberViewController()->view()->geometry();
    // The panel's bottom must clear the keyboard's fixed height, measured up from the bottom of
    // the list view.
    EXPECT_LE(panel.bottom(), list->view()->height() - kit::Keyboard::kHeight)
        << "the panel rides on the keyboard";
    // A tap at (10, 10) behind the panel, sent straight to the handler.
    list->manualNumberViewController()->handleTapBehind(QPointF(10, 10));
    testsupport::advance(1);
    EXPECT_FALSE(kit::Keyboard::sharedKeyboard().isVisible());
    EXPECT_TRUE(recorder->picks.empty()) << "the tap only hid the keyboard";
}

TEST_F(StreetNumbersTest, WhileTheKeyboardShowsAClickOnOkPicksAndAClickBehindThePanelOnlyHidesIt) {
    const QJsonArray answer{number(1, nullptr, 59.8, 17.6), number(2, nullptr, 59.8, 17.6)};
    for (const bool onOk : {true, false}) {
        SCOPED_TRACE(onOk);
        open(storgatan(), &answer);
        ASSERT_TRUE(glass::click(field()));
        testsupport::advance(1);
        glass::type(window, QStringLiteral("4"));
        ASSERT_TRUE(kit::Keyboard::sharedKeyboard().isVisible());
        if (onOk) {
            // On the false pass, a real click at (20, 20) in the list's view, mapped into window
            // coordinates, lands behind the panel instead.
            ASSERT_TRUE(glass::click(*list->manualNumberViewController()->doneButton()));
        } else {
            glass::clickAt(window, list->view()->mapTo(&window, QPoint(20, 20)));
        }
        testsupport::advance(1);
        // The typed 4 is picked only through Ok; the click behind the panel hides the keyboard and
        // picks nothing.
        ASSERT_EQ(recorder->picks.size(), onOk ? 1u : 0u);
        if (onOk) {
            EXPECT_EQ(recorder->picks[0].address->streetNumber(), 4); // the picker then closes
        } else {
            EXPECT_FALSE(kit::Keyboard::sharedKeyboard().isVisible());
        }
        navigation->popToRootViewControllerAnimated(false);
        testsupport::advance(1);
        // Cleared so the second pass counts picks from zero.
        recorder->picks.clear();
    }
}

TEST_F(StreetNumbersTest, AFailedFetchOffersRetryAndThePanelStaysUsable) {
    // hold keeps the request open so the test can time it out and get the failure alert.
    service.script(QStringLiteral("GET"), QStringLiteral("streetnumbers/101"), sim::Reply::hold());
    list = kit::makeShared<ORVStreetNumberListViewController>(recorder, storgatan(), 1);
    push(list);
    const auto alert = timeOutHeldRequest();
    ASSERT_NE(alert, nullptr);
    // Button 1 offers Retry, and the table stays empty after the failure.
    EXPECT_EQ(alert->buttonTitleAtIndex(1), ORVLocalization::sharedLocalization().getStringForKey("retry"));
    EXPECT_EQ(table().numberOfRowsInSection(0), 0);

    // Retry sends the request again; twelve rows are expected once the service has answered it.
    QTest::mouseClick(alert->buttonAtIndex(1), Qt::LeftButton);
    testsupport::advance(1);
    ASSERT_TRUE(waitUntilIdle());
    testsupport::processEvents();
    EXPECT_EQ(table().numberOfRowsInSection(0), 12) << "retry fetched Storgatan's numbers";

    // After the failure the manual route still picks a typed number.
    list->pickManualStreetNumber(QStringLiteral("4"));
    ASSERT_EQ(recorder->picks.size(), 1u);
    EXPECT_EQ(recorder->picks[0].address->streetNumber(), 4);
}

TEST_F(StreetNumbersTest, StreetNumberElementsAreReadLeniently) {
    const auto read = [](const char* json) {
        return ORVStreetNumber::addressNumberFromDictionary(QJsonDocument::fromJson(json).object());
    };
    // Wrongly typed fields do not stop the read: the null number reads as 0 and the numeric letter
    // 5 as the letter 5, giving "05".
    EXPECT_EQ(read(R"({"StreetNumber": null, "StreetLetter": 5, "Lat": "x"})")->displayString(), "05");
    // A number too big for an int is clamped to the int maximum rather than wrapping.
    EXPECT_EQ(read(R"({"StreetNumber": 1e300})")->number(), 2147483647);
    // A number sent as a string is read as its value.
    EXPECT_EQ(read(R"({"StreetNumber": "12", "StreetLetter": "B"})")->displayString(), "12B");
    // An empty element still yields a number, 0, with no letter.
    EXPECT_EQ(read(R"({})")->displayString(), "0");
}
