// The order receipt: its rows, their updates in place, folding, the rating row and the
// book-again dialog.
#include "OrderScreenFixture.h"

#include "orders/ORVBookTripModalViewController.h"
#include "orders/ORVFeedbackManager.h"
#include "orders/ORVOrderReceiptCells.h"
#include "ui/table/ORVTableView.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"

#include <QTest>

using namespace orderscreentest;
using Receipt = ORVOrderReceiptController;

namespace {

/// What the receipt told its owner.
class Owner : public ORVOrderReceiptControllerDelegate {
public:
    void didSelectEmailRow() override { calls << "mail"; }
    void didSelectRatingRow() override { calls << "rating"; }
    void didSelectBookSameTripRow() override { calls << "same"; }
    void didSelectBookHomeTripRow() override { calls << "return"; }
    void presentModalViewController(const std::shared_ptr<kit::ViewController>& viewController) override {
        presented = viewController;
    }
    void scrollViewDidScroll(kit::ScrollView&) override {}

    QStringList calls;
    std::shared_ptr<kit::ViewController> presented;
};

class OrderReceipt : public OrderScreenTest {
protected:
    /// A receipt for `order` on a table of its own.
    void build(const std::shared_ptr<DbOrder>& stored) {
        // Each build replaces the order, table and receipt, so a test can loop over cases and get
        // a fresh receipt every time.
        order = stored;
        table = std::make_unique<ORVTableView>();
        table->resize(375, 600);
        // The receipt gets the owner as its delegate and the raw table pointer, so the table is
        // created first.
        receipt = Receipt::orderReceiptControllerWithDelegate(owner, table.get(), order);
    }

    // Reads row keys in display order by asking the receipt, which acts as the data source, for
    // the row count and each row. A row with no key shows up as an empty QString, as in the
    // unfolded info section.
    QStringList rows(const QString& section) const {
        QStringList keys;
        const int index = static_cast<int>(table->sections().indexOfSectionWithKey(section));
        const int count = receipt->tableViewNumberOfRowsInSection(*table, index);
        for (int row = 0; row < count; ++row) {
            keys << receipt->rowAtIndexPath(kit::IndexPath::forRow(row, index))->key();
        }
        return keys;
    }

    // Finds the row by key among the table's sections and casts its cell. It returns nullptr when
    // no row has that key or the cell is of another type.
    template <class Cell> Cell* cell(const QString& key) const {
        const auto row = table->sections().rowWithKey(key);
        return row ? qobject_cast<Cell*>(row->cellInstance()) : nullptr;
    }

    ORVOrderHistoryPaymentAndPriceCellTableViewCell* priceCell() const {
        return cell<ORVOrderHistoryPaymentAndPriceCellTableViewCell>(Receipt::PriceCell);
    }

    // Calls the receipt's selection handler directly, as a tap would, at the given row of the
    // named section.
    void select(const QString& section, int row) {
        const int index = static_cast<int>(table->sections().indexOfSectionWithKey(section));
        receipt->tableViewDidSelectRowAtIndexPath(*table, kit::IndexPath::forRow(row, index));
    }

    /// Stores a new version of the order and hands it to the receipt.
    void update(const QJsonObject& json) {
        // Saves the JSON as the stored order and then hands it to the receipt. The tests then
        // check that rows are changed in place, not rebuilt.
        order = ORVOrderManager::sharedManager().saveOrderUsingJSONDictionary(json, kEvaEmail, true);
        receipt->updateReceiptWithOrder(order);
    }

    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
    std::shared_ptr<DbOrder> order;
    std::unique_ptr<ORVTableView> table;
    std::shared_ptr<Receipt> receipt;
};

} // namespace

// The order is pending, so the action section has no rating row. Because it has a via address, the
// address section has three rows, while the info section starts folded to just price and
// show-more.
TEST_F(OrderReceipt, TheRowsAreBuiltInOrderAndTheDetailsFoldAway) {
    QJsonObject json = orderJson(1001, "pending");
    json.insert("Comment", "Ring på");
    json.insert("Via", QJsonObject{{"Id", 103},
                                   {"StreetName", "Vaksalagatan"},
                                   {"StreetNumber", 8},
                                   {"City", "Uppsala"},
                                   {"Type", "street"}});
    build(store(json));
    EXPECT_EQ(rows(Receipt::AddressSection),
              QStringList({Receipt::TravelFromCell, Receipt::TravelToCell, Receipt::TravelViaCell}));
    EXPECT_EQ(rows(Receipt::InfoSection), QStringList({Receipt::PriceCell, Receipt::ShowMoreInfoCell}));
    EXPECT_EQ(rows(Receipt::ActionSection),
              QStringList({Receipt::BookSameTripCell, Receipt::BookHomeTripCell, Receipt::EmailDetailsCell}));
    auto* from = cell<ORVOrderHistoryAddressCell>(Receipt::TravelFromCell);
    EXPECT_EQ(from->titleLabel()->text(), text("From"));
    EXPECT_EQ(from->addressLabel()->text(), "Storgatan 3, Uppsala");
    EXPECT_TRUE(from->dateLabel()->text().startsWith(text("pickup") + " 2026-03-10 "));
    // Only the from row carries the pickup text; the via row's date label is empty.
    EXPECT_EQ(cell<ORVOrderHistoryAddressCell>(Receipt::TravelViaCell)->dateLabel()->text(), "");

    // Row 1 of the folded info section is show-more. Tapping it inserts the driver message and an
    // unkeyed row above it, which pushes show-more to index 3, and that row is tapped again to
    // fold.
    select(Receipt::InfoSection, 1);
    EXPECT_TRUE(receipt->isShowingDetails());
    EXPECT_EQ(rows(Receipt::InfoSection), QStringList({Receipt::PriceCell, Receipt::DriverMessageCell,
                                                       QString(), Receipt::ShowMoreInfoCell}));
    EXPECT_EQ(cell<ORVShowMoreInfoCell>(Receipt::ShowMoreInfoCell)->titleLabel()->text(),
              text("hide_details"));
    select(Receipt::InfoSection, 3);
    EXPECT_EQ(rows(Receipt::InfoSection), QStringList({Receipt::PriceCell, Receipt::ShowMoreInfoCell}));
    EXPECT_EQ(cell<ORVShowMoreInfoCell>(Receipt::ShowMoreInfoCell)->titleLabel()->text(),
              text("show_details"));
}

// Any price of 0.01 or less, including zero, negative or missing, shows the taximeter text. From
// 0.02 up, the SEK-formatted price is shown.
TEST_F(OrderReceipt, ThePriceShowsTheTaximeterUpToOneOre) {
    const struct {
        const char* name;
        QJsonValue price;
        QString shown;
    } cases[] = {{"0.01", 0.01, text("taximeter")},
                 {"0", 0, text("taximeter")},
                 {"-1", -1, text("taximeter")},
                 {"none", QJsonValue(), text("taximeter")},
                 {"0.02", 0.02, ORVLocalization::priceStringForPrice(0.02, "SEK")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject json = orderJson(1001, "pending");
        // The default price is removed first, so the "none" case really lacks the key.
        // QJsonValue() is null, so that case inserts nothing.
        json.remove("Price");
        if (!c.price.isNull()) {
            json.insert("Price", c.price);
        }
        build(store(json));
        EXPECT_EQ(priceCell()->priceLabel()->text(), c.shown);
    }
    // If the formatted 0.02 price equaled the taximeter text, the last case could not tell the two
    // branches apart.
    EXPECT_NE(ORVLocalization::priceStringForPrice(0.02, "SEK"), text("taximeter"));
}

TEST_F(OrderReceipt, WithoutAPaymentRecordThePaymentPartIsEmpty) {
    auto stored = store(orderJson(1001, "pending"));
    build(stored);
    EXPECT_FALSE(priceCell()->paymentMethodTitle()->text().isEmpty());
    // The payment type is cleared on the same stored object and passed in again. The price cell
    // must blank both payment labels and hide the image, not keep the old values.
    stored->setOrderPaymentType(nullptr);
    receipt->updateReceiptWithOrder(stored);
    EXPECT_EQ(priceCell()->paymentMethodTitle()->text(), "");
    EXPECT_EQ(priceCell()->paymentMethodDetail()->text(), "");
    EXPECT_TRUE(priceCell()->paymentMethodImage()->isHidden());
}

// The first build has no comment. When the comment arrives by update and details are unfolded, the
// message row is appended after show-more, unlike a fresh build, which places it right after
// price.
TEST_F(OrderReceipt, ALateMessageFollowsTheShowMoreRowAndAnEmptiedOneStays) {
    build(store(orderJson(1001, "pending")));
    QJsonObject json = orderJson(1001, "pending");
    json.insert("Comment", "Ring på");
    update(json);
    receipt->moreInfoCellTouched();
    EXPECT_EQ(
        rows(Receipt::InfoSection),
        QStringList({Receipt::PriceCell, QString(), Receipt::ShowMoreInfoCell, Receipt::DriverMessageCell}));
    // An emptied comment leaves the row in place with its earlier text.
    json.insert("Comment", "");
    update(json);
    EXPECT_EQ(cell<ORVOrderHistoryInfoCell>(Receipt::DriverMessageCell)->detailLabel()->text(), "Ring på");
}

// With two handling companies there is no car row. With exactly one, the car row goes between the
// unkeyed row and show-more, and it is removed again when the order returns to two companies.
TEST_F(OrderReceipt, OneHandlingCompanyHasACarRowBeforeTheLastInformationRow) {
    QJsonObject two = orderJson(1001, "pending");
    two.insert("DeliveryCompanyInformation",
               QJsonArray{company("Alfa Taxi", "1"), company("Beta Taxi", "2")});
    build(store(two));
    receipt->moreInfoCellTouched();
    EXPECT_EQ(rows(Receipt::InfoSection),
              QStringList({Receipt::PriceCell, QString(), Receipt::ShowMoreInfoCell}));
    QJsonObject one = orderJson(1001, "pending");
    one.insert("DeliveryCompanyInformation", QJsonArray{company("Alfa Taxi", "17")});
    update(one);
    EXPECT_EQ(rows(Receipt::InfoSection),
              QStringList({Receipt::PriceCell, QString(), Receipt::CarInfoCell, Receipt::ShowMoreInfoCell}));
    auto* car = cell<ORVOrderHistoryInfoCell>(Receipt::CarInfoCell);
    const QString carWord = text("view_booking_map_car");
    // The same localized word is used twice: with its first letter upper-cased as the title, and
    // unchanged inside the detail, as in "Alfa Taxi, <word> 17".
    EXPECT_EQ(car->titleLabel()->text(), carWord.left(1).toUpper() + carWord.mid(1)) << "a title";
    EXPECT_EQ(car->detailLabel()->text(), "Alfa Taxi, " + carWord + " 17") << "inside a sentence";
    update(two);
    EXPECT_EQ(table->sections().rowWithKey(Receipt::CarInfoCell), nullptr);
}

// After a deleted update only the mail row goes. The address section has just from and to because
// this order has no via.
TEST_F(OrderReceipt, ADeletedOrderLosesItsMailRow) {
    build(store(orderJson(1001, "pending")));
    EXPECT_EQ(cell<ORVOrderHistoryActionCell>(Receipt::EmailDetailsCell)->titleLabel()->text(),
              text("send_details"));
    update(orderJson(1001, "deleted"));
    EXPECT_EQ(rows(Receipt::ActionSection),
              QStringList({Receipt::BookSameTripCell, Receipt::BookHomeTripCell}));
    EXPECT_EQ(rows(Receipt::AddressSection), QStringList({Receipt::TravelFromCell, Receipt::TravelToCell}));
}

// The client config's FeedbackMaxIntervalInDays decides whether the rating row shows. With 7 days,
// a completed or withCustomer order shows it but pending does not, and eight days ago is outside.
// With 0 days, a pickup one minute ago is out but one a minute ahead is in. A negative interval
// never shows it, and int max still does for a year-old trip.
TEST_F(OrderReceipt, TheRatingRowComesWithinTheIntervalAndGoesOnceRated) {
    const struct {
        const char* name;
        const char* status;
        int days;
        int pickupMinutes;
        bool shown;
    } cases[] = {{"completed yesterday", "completed", 7, -24 * 60, true},
                 {"with the customer", "withCustomer", 7, -10, true},
                 {"eight days ago", "completed", 7, -8 * 24 * 60, false},
                 {"pending", "pending", 7, -10, false},
                 {"0 days, a minute ago", "completed", 0, -1, false},
                 {"0 days, in a minute", "completed", 0, 1, true},
                 {"negative interval", "completed", -1, 10, false},
                 {"huge interval", "completed", std::numeric_limits<int>::max(), -365 * 24 * 60, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The config is reset before each build so each case reads its own interval.
        ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
            {{"Brand", "brisvane"}, {"FeedbackMaxIntervalInDays", c.days}});
        build(store(orderJson(1001, c.status, c.pickupMinutes)));
        EXPECT_EQ(rows(Receipt::ActionSection).contains(Receipt::RatingActionCell), c.shown);
        if (c.shown) {
            // A receipt built with the rating row puts it first in the action section, at least 54
            // high.
            EXPECT_EQ(rows(Receipt::ActionSection).first(), Receipt::RatingActionCell);
            EXPECT_GE(table->sections().rowWithKey(Receipt::RatingActionCell)->height(), 54);
        }
    }
    ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
        {{"Brand", "brisvane"}, {"FeedbackMaxIntervalInDays", 7}});
    // When the order becomes completed only through an update, the rating row is appended last
    // instead of first.
    build(store(orderJson(1002, "pending", -10)));
    update(orderJson(1002, "completed", -10));
    EXPECT_EQ(rows(Receipt::ActionSection).last(), Receipt::RatingActionCell);
    // Once feedback is recorded for order 1002, the next update removes the rating row.
    ORVFeedbackManager::feedbackForOrderId(1002, 4, QString());
    update(orderJson(1002, "completed", -10));
    EXPECT_FALSE(rows(Receipt::ActionSection).contains(Receipt::RatingActionCell));
}

// A completed order within the interval gives the action rows rating, same, return and mail, so
// indices 0 and 3 are rating and mail. Price and address taps report nothing, and since no book
// row is tapped, nothing is presented.
TEST_F(OrderReceipt, ActionRowsTellTheOwnerAndOtherRowsOnlyDeselect) {
    ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
        {{"Brand", "brisvane"}, {"FeedbackMaxIntervalInDays", 7}});
    build(store(orderJson(1001, "completed", -10)));
    select(Receipt::ActionSection, 0);
    select(Receipt::ActionSection, 3);
    select(Receipt::InfoSection, 0);
    select(Receipt::AddressSection, 0);
    EXPECT_EQ(owner->calls, QStringList({"rating", "mail"}));
    EXPECT_EQ(owner->presented, nullptr);
}

TEST_F(OrderReceipt, BookAgainOpensTheTripDialogAndConfirmingReportsThenCloses) {
    QJsonObject json = orderJson(1001, "completed", -10);
    json.insert("Via", QJsonObject{{"Id", 103},
                                   {"StreetName", "Vaksalagatan"},
                                   {"StreetNumber", 8},
                                   {"City", "Uppsala"},
                                   {"Type", "street"}});
    const auto stored = store(json);
    // The order screen is opened before the receipt is built, because the dialog the receipt hands
    // to Owner is then shown on that screen.
    open(stored, ORVOrderViewController::ClosingStylePop);
    build(stored);
    const struct {
        const char* key;
        const char* title;
        const char* from;
        const char* to;
        const char* call;
    } cases[] = {{"bookSameTripCellKey", "book_trip_again", "Storgatan", "Kungsgatan", "same"},
                 {"bookHomeTripCellKey", "book_returntrip", "Kungsgatan", "Storgatan", "return"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        owner->calls.clear();
        const auto rows = this->rows(Receipt::ActionSection);
        // The book row is found by its key, not by a fixed index, because the rating row shifts
        // the positions.
        select(Receipt::ActionSection, static_cast<int>(rows.indexOf(QString::fromLatin1(c.key))));
        auto dialog = std::dynamic_pointer_cast<ORVBookTripModalViewController>(owner->presented);
        ASSERT_NE(dialog, nullptr);
        screen->presentViewController(dialog, true);
        settle();
        EXPECT_EQ(dialog->titleLabel()->text(), text(c.title));
        // Same trip runs Storgatan to Kungsgatan and the return trip swaps them, while the via
        // address stays in both.
        EXPECT_TRUE(dialog->fromAddressLabel()->text().startsWith(c.from));
        EXPECT_TRUE(dialog->toAddressLabel()->text().startsWith(c.to));
        EXPECT_TRUE(dialog->viaAddressLabel()->text().startsWith("Vaksalagatan"));
        // Confirming reports exactly the matching call, and once events settle the dialog is no
        // longer presented.
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        EXPECT_EQ(owner->calls, QStringList({c.call}));
        settle();
        EXPECT_EQ(screen->presentedViewController(), nullptr);
    }
}

TEST_F(OrderReceipt, TheTripDialogWithoutViaShowsFromAndToAndCancelTellsNothing) {
    const auto stored = store(orderJson(1001, "completed", -10));
    open(stored, ORVOrderViewController::ClosingStylePop);
    build(stored);
    // The dialog is opened by calling the receipt directly, without a row tap, so no select
    // callback is recorded.
    receipt->showBookSameTripModalViewController();
    auto dialog = std::dynamic_pointer_cast<ORVBookTripModalViewController>(owner->presented);
    ASSERT_NE(dialog, nullptr);
    screen->presentViewController(dialog, true);
    settle();
    // Without a via address the dialog does not create the via labels at all, instead of leaving
    // them empty.
    EXPECT_EQ(dialog->viaAddressLabel(), nullptr);
    EXPECT_EQ(dialog->viaTitleLabel(), nullptr);
    // Cancelling closes the dialog without any delegate call.
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(owner->calls.isEmpty());
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}
