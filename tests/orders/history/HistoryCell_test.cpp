// The trip row: its texts for active and finished trips, the price, and the fade of addresses
// that do not fit.
#include "HistoryFixture.h"

#include "core/NSDate_Helper.h"

#include "kit/ui/DeviceProfile.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/table/TableView.h"

#include <QGraphicsOpacityEffect>

using namespace historytest;

namespace {

// Each test gets a plain table, 375 by 600, placed in a fresh window's root layer, with the trip
// cell registered under its identifier so that filled() can dequeue real cells from it.
class HistoryCell : public HistoryTest {
protected:
    void SetUp() override {
        HistoryTest::SetUp();
        table = new kit::TableView(kit::TableView::Style::Plain);
        window = std::make_unique<kit::Window>();
        window->addToLayer(table, kit::Window::Layer::Root);
        table->resize(375, 600);
        // The dequeue in filled() depends on this registration for the trip cell's identifier.
        table->registerCell(ORVBookingHistoryCell::cellIdentifier(), ORVBookingHistoryCell::cellIdentifier());
    }

    /// A cell as wide as the screen (375 points unless told), filled with `json` stored for Eva.
    ORVBookingHistoryCell* filled(const QJsonObject& json, ORVBookingHistoryCell* reused = nullptr,
                                  int width = 375) {
        // A cell passed in is refilled in place, so tests can check that masks and texts from an
        // earlier trip do not linger; otherwise a new cell is dequeued from the table.
        auto* cell = reused ? reused
                            : qobject_cast<ORVBookingHistoryCell*>(
                                  table->dequeueReusableCell(ORVBookingHistoryCell::cellIdentifier()));
        // EXPECT_NE rather than ASSERT_NE, because gtest's ASSERT macros only work in functions
        // that return void.
        EXPECT_NE(cell, nullptr);
        // The width is set before filling so that truncation is judged at the final width; the
        // small-phone case passes 320 and gets shortened addresses.
        cell->resize(width, 88);
        // The cell fills from a stored order object rather than from JSON, so each call first
        // stores the JSON for Eva.
        const auto order =
            ORVOrderManager::sharedManager().saveOrderUsingJSONDictionary(json, kEvaEmail, true);
        cell->updateInformationWithOrder(*order);
        return cell;
    }

    // Only "From" is replaced and the destination keeps its default, yet the fade tests expect the
    // date and destination labels to be masked as well: masking follows the row, not each label's
    // own overflow.
    static QJsonObject withLongAddresses(QJsonObject json) {
        json.insert("From", address(301, "Drottning Kristinas väg med en mycket lång gatuadress", 120,
                                    "Stockholms innerstad"));
        return json;
    }

    // allMasked is true only when all three labels carry a mask. noneMasked is not its negation: a
    // row with some labels masked fails both.
    bool allMasked(ORVBookingHistoryCell* cell) const {
        return ORVBookingHistoryCell::hasFadeMask(cell->dateLabel()) &&
               ORVBookingHistoryCell::hasFadeMask(cell->fromLabel()) &&
               ORVBookingHistoryCell::hasFadeMask(cell->toLabel());
    }
    bool noneMasked(ORVBookingHistoryCell* cell) const {
        return !ORVBookingHistoryCell::hasFadeMask(cell->dateLabel()) &&
               !ORVBookingHistoryCell::hasFadeMask(cell->fromLabel()) &&
               !ORVBookingHistoryCell::hasFadeMask(cell->toLabel());
    }

    kit::TableView* table = nullptr;
};

} // namespace

TEST_F(HistoryCell, ShowsTheTripsTexts) {
    QJsonObject noPrice = orderJson(1, "completed", 8);
    // A price of 0 shows the taximeter text instead of an amount.
    noPrice.insert("Price", 0);
    QJsonObject noCurrency = orderJson(2, "completed", 8);
    // With the currency blank, the row still shows 245 formatted with SEK, as the case below
    // expects.
    noCurrency.insert("Currency", "");
    QJsonObject noDestination = orderJson(3, "completed", 8);
    // Without a "To" object, the destination label shows "-".
    noDestination.remove("To");
    const struct {
        const char* name;
        QJsonObject order;
        QString price;
        QString to;
    } cases[] = {
        {"price 0", noPrice, text("taximeter"), "Kungsgatan 5, Uppsala"},
        {"no currency", noCurrency, ORVLocalization::priceStringForPrice(245, "SEK"),
         "Kungsgatan 5, Uppsala"},
        {"no destination", noDestination, ORVLocalization::priceStringForPrice(245, "SEK"), "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ORVBookingHistoryCell* cell = filled(c.order);
        EXPECT_EQ(cell->priceLabel()->text(), c.price);
        EXPECT_EQ(cell->toLabel()->text(), c.to);
        EXPECT_EQ(cell->fromTitleLabel()->text(), text("from"));
        EXPECT_EQ(cell->toTitleLabel()->text(), text("to"));
    }
    // Checks the expectation itself: if the formatter left out the code, the "no currency" case
    // would pass without any SEK being shown.
    EXPECT_TRUE(ORVLocalization::priceStringForPrice(245, "SEK").contains("SEK"));
}

TEST_F(HistoryCell, DatesAFinishedTripAloneAndAnActiveOneAsItsPickup) {
    QJsonObject active = orderJson(1, "pending", 14);
    active.insert("PickupTime", "2016-03-01T14:05:00+01:00");
    // The finished copy keeps the same pickup time and differs only in id and status, so any
    // difference in the date text comes from the status alone.
    QJsonObject finished = active;
    finished.insert("OrderId", 2);
    finished.insert("Status", "completed");
    EXPECT_EQ(filled(active)->dateLabel()->text(), text("pickup") + " 2016-03-01, 14:05");
    EXPECT_EQ(filled(finished)->dateLabel()->text(), "2016-03-01, 14:05");
}

// The day keeps the row's own form; the time of day is written as on every other screen of the
// language.
TEST_F(HistoryCell, WritesThePickupsTimeOfDayAsTheLanguageDoesEverywhere) {
    QJsonObject active = orderJson(1, "pending", 14);
    active.insert("PickupTime", "2026-12-15T18:37:00+01:00");
    QJsonObject finished = active;
    finished.insert("OrderId", 2);
    finished.insert("Status", "completed");
    const struct {
        const char* language;
        const char* active;
        const char* finished;
    } cases[] = {
        {"sv", "Hämtas 2026-12-15, 18:37", "2026-12-15, 18:37"},
        {"en", "Pickup 2026-12-15, 18:37", "2026-12-15, 18:37"},
        {"nb", "Hentes 2026-12-15, 18:37", "2026-12-15, 18:37"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The language stays changed for the later cases; each case fills new cells, so their
        // texts come from the language just set.
        ORVLocalization::sharedLocalization().setLanguageToLocale(QString::fromLatin1(c.language));
        EXPECT_EQ(filled(active)->dateLabel()->text(), QString::fromUtf8(c.active));
        EXPECT_EQ(filled(finished)->dateLabel()->text(), QString::fromUtf8(c.finished));
        // The expected time is checked against the shared formatter, called with an empty second
        // argument, so the row's time of day must match it in each language.
        const QDateTime pickup = QDateTime::fromString("2026-12-15T18:37:00+01:00", Qt::ISODate);
        EXPECT_TRUE(QString::fromUtf8(c.finished).endsWith(NSDate_Helper::timeStringFromDate(pickup, {})))
            << "as the other screens write it";
    }
}

TEST_F(HistoryCell, FadesTextsThatDoNotFitOnlyBesideAStatusCaption) {
    // "pending" has no caption in the list, "underway" has one.
    ORVBookingHistoryCell* quiet = filled(withLongAddresses(orderJson(1, "pending", 13)));
    // Precondition: the long address really overflows; otherwise noneMasked would hold trivially.
    ASSERT_TRUE(ORVBookingHistoryCell::labelIsTruncated(quiet->fromLabel()));
    EXPECT_TRUE(quiet->iconLabel()->text().isEmpty());
    EXPECT_TRUE(noneMasked(quiet));

    // Shortened once: at its tail where it does not fade, by the fade alone where it does.
    const QStringList quietLines = quiet->fromLabel()->visibleLines();
    ASSERT_EQ(quietLines.size(), 1);
    // Exactly one ellipsis, U+2026, and it is at the end: an unmasked label is cut once, at its
    // tail.
    EXPECT_EQ(quietLines.first().count(QChar(0x2026)), 1);
    EXPECT_TRUE(quietLines.first().endsWith(QChar(0x2026)));

    ORVBookingHistoryCell* moving = filled(withLongAddresses(orderJson(2, "underway", 13)));
    EXPECT_FALSE(moving->iconLabel()->text().isEmpty());
    EXPECT_TRUE(allMasked(moving));
    // With a mask, the label keeps its whole text on one line, and only the fade hides what
    // overflows.
    EXPECT_EQ(moving->fromLabel()->visibleLines(), QStringList{moving->fromLabel()->text()});

    // Reused for short addresses, the row loses its masks.
    moving->prepareForReuse();
    // Short addresses after a reuse pass: nothing is truncated, so every mask is removed.
    filled(orderJson(3, "underway", 13), moving);
    EXPECT_FALSE(ORVBookingHistoryCell::labelIsTruncated(moving->fromLabel()));
    EXPECT_TRUE(noneMasked(moving));
    filled(withLongAddresses(orderJson(2, "underway", 13)), moving);
    EXPECT_TRUE(allMasked(moving));
    // This refill skips prepareForReuse, so filling by itself must clear the masks set by the
    // long-address fill just before it.
    filled(orderJson(3, "underway", 13), moving);
    EXPECT_TRUE(noneMasked(moving)) << "refilled without a reuse pass";
}

TEST_F(HistoryCell, TheFadeEndsAtTheFadePoint) {
    ORVBookingHistoryCell* cell = filled(withLongAddresses(orderJson(2, "underway", 13)));
    const auto stopsOf = [](kit::Label* label) {
        const auto* effect = qobject_cast<QGraphicsOpacityEffect*>(label->graphicsEffect());
        return effect ? effect->opacityMask().gradient()->stops() : QGradientStops();
    };
    const QGradientStops whole = stopsOf(cell->fromLabel());
    // Three stops: opaque at the start, still opaque at 0.1 and fully transparent at 1.0, so the
    // fade runs from 0.1 to the end.
    ASSERT_EQ(whole.size(), 3);
    EXPECT_EQ(whole[0].second.alpha(), 255);
    EXPECT_DOUBLE_EQ(whole[1].first, 0.1);
    EXPECT_EQ(whole[1].second.alpha(), 255);
    EXPECT_DOUBLE_EQ(whole[2].first, 1.0);
    EXPECT_EQ(whole[2].second.alpha(), 0);

    // With the fade point at 0.8, the last stop turns transparent at 0.8 instead of 1.0. It is
    // read from toLabel to show that the point reaches labels other than the one checked first.
    cell->setCustomGradientFadePoint(0.8);
    const QGradientStops shorter = stopsOf(cell->toLabel());
    ASSERT_GE(shorter.size(), 3);
    EXPECT_DOUBLE_EQ(shorter[2].first, 0.8);
    EXPECT_EQ(shorter[2].second.alpha(), 0);
}

TEST_F(HistoryCell, AFadingAddressShowsWholeAndASharpOneShortenedToThePhonesBudget) {
    // On a phone 480 points tall the budget is 36: both addresses are longer.
    kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(QStringLiteral("320x480")));
    QJsonObject json = orderJson(1, "underway", 13);
    json.insert("From", address(301, "Drottning Kristinas väg", 120, "Stockholm"));
    json.insert("To", address(302, "Arlanda Terminal 5", 1, "Stockholm-Arlanda"));
    const struct {
        const char* status;
        bool fades;
        QString from;
        QString to;
    } cases[] = {
        {"underway", true, "Drottning Kristinas väg 120, Stockholm",
         "Arlanda Terminal 5 1, Stockholm-Arlanda"},
        {"pending", false, "Drottning Kristinas ... 120, Stockholm",
         "Arlanda Termin... 1, Stockholm-Arlanda"},
    };
    // One cell is carried across the cases, so the "pending" case also shows that a refilled cell
    // drops the masks and whole texts of the "underway" one.
    ORVBookingHistoryCell* cell = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Only the status changes between the cases: the caption decides whether the address fades
        // whole or is cut in its text with "...", which keeps the number and the city.
        json.insert("Status", c.status);
        cell = filled(json, cell, 320);
        EXPECT_EQ(allMasked(cell), c.fades);
        EXPECT_EQ(cell->fromLabel()->text(), c.from);
        EXPECT_EQ(cell->toLabel()->text(), c.to);
    }
}

TEST_F(HistoryCell, TheContentKindNamesTheTextsTheRowFills) {
    QJsonObject noTime = orderJson(1, "completed", 8);
    noTime.remove("PickupTime");
    QJsonObject activeNoTime = orderJson(2, "pending", 8);
    activeNoTime.remove("PickupTime");
    using Cell = ORVBookingHistoryCell;
    const struct {
        const char* name;
        QJsonObject order;
        // A bit set of DateLine and StatusCaption, where 0 means the row fills neither.
        int kind;
    } cases[] = {
        {"finished", orderJson(4, "completed", 8), Cell::DateLine},
        {"under way", orderJson(5, "underway", 8), Cell::DateLine | Cell::StatusCaption},
        {"no show", orderJson(6, "noShow", 8), Cell::DateLine | Cell::StatusCaption},
        {"finished, no time", noTime, 0},
        {"active, no time", activeNoTime, Cell::DateLine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto order =
            ORVOrderManager::sharedManager().saveOrderUsingJSONDictionary(c.order, kEvaEmail, true);
        const int kind = Cell::contentKind(*order);
        EXPECT_EQ(kind, c.kind);
        ORVBookingHistoryCell* cell = filled(c.order);
        // Ties the flags to the filled cell: a set bit means that label's text is non-empty, and a
        // clear bit means it is empty.
        EXPECT_EQ(!cell->dateLabel()->text().isEmpty(), (kind & Cell::DateLine) != 0);
        EXPECT_EQ(!cell->iconLabel()->text().isEmpty(), (kind & Cell::StatusCaption) != 0);
    }
}
