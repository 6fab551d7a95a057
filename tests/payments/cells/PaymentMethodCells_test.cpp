/*
 * Tests the payment method table cells: which notice button a method's notification turns on, the
 * label for the default method, highlight colours, and where texts, image, accessory and notice
 * pill sit at phone widths. Each test builds a cell through cellFor, which passes a table row
 * carrying the method to updateCellWithRow, shows the cell and processes events, so visibility and
 * geometry are already laid out. Methods come from the shared helpers, which build them from JSON
 * shaped like the service's, with an optional notification of a given level and days left.
 */
#include "PaymentCellsTesting.h"
#include "support/TestSupport.h"

#include "payments/ORVDefaultPaymentMethodCell.h"
#include "payments/ORVExpiresInXDaysButton.h"
#include "payments/ORVPaymentMethodCell.h"
#include "ui/table/ORVTableViewRow.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"

#include <QFontMetricsF>
#include <memory>

using namespace paymentcellstest;

namespace {

// The grey that highlighted and selected rows take: 217 of 255 on each channel, fully opaque.
const QColor kGrey217 = QColor::fromRgbF(217 / 255.0f, 217 / 255.0f, 217 / 255.0f, 1);

class PaymentMethodCellsTest : public testing::Test {
protected:
    PaymentMethodCellsTest() { prepare(); }

    /// A cell built by a row of the method, as the lists build them.
    template <class Cell> std::unique_ptr<Cell> cellFor(const std::shared_ptr<ORVPaymentType>& paymentType) {
        // Built at the 375-point width of the default phone and the 70-point row height.
        auto cell = std::make_unique<Cell>(kit::TableViewCell::Style::Subtitle, QStringLiteral("3Cell"));
        cell->resize(375, 70);
        // The row carries the method as a QVariant, which the cell reads back in
        // updateCellWithRow.
        auto row = ORVTableViewRow::rowWithCellClass(ORVTableViewCellClass::of<Cell>(),
                                                     static_cast<qint64>(kit::TableViewCell::Style::Subtitle),
                                                     QString(), QVariant::fromValue(paymentType), true);
        cell->updateCellWithRow(*row);
        // Showing the cell and processing events makes isVisible and the laid-out frames reflect
        // the updated row.
        cell->show();
        testsupport::processEvents();
        return cell;
    }
};

QString expiresIn(int days) {
    // The expected pill title: the localized template with the count put in its placeholder, so 3
    // gives that template filled with "3".
    return NSString_OrvantaLibrary::stringByFillingPlaceholder(text("expires_in_x_days"),
                                                               QString::number(days));
}

} // namespace

TEST_F(PaymentMethodCellsTest, TheNoticeDecidesTheButtonErrorFirst) {
    // The level "error" turns on only the error button and "warning" only the expiry pill; no
    // notification, or a level the cell does not know, turns on neither.
    const struct {
        const char* name;
        QString level;
        int daysLeft;
        bool error;
        bool expiry;
    } cases[] = {
        {"error", "error", 3, true, false},
        {"warning", "warning", 3, false, true},
        {"no notice", {}, 0, false, false},
        {"unknown level", "notice", 3, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cell = cellFor<ORVPaymentMethodCell>(card(31, c.level, c.daysLeft));
        EXPECT_EQ(cell->paymentErrorButton()->isVisible(), c.error);
        EXPECT_EQ(cell->paymentWillExpireInXDaysButton()->isVisible(), c.expiry);
        if (c.error) {
            // The visible button carries the method's id, here 31, as its view tag.
            EXPECT_EQ(ViewTag::tag(cell->paymentErrorButton()), 31);
        }
        if (c.expiry) {
            EXPECT_EQ(ViewTag::tag(cell->paymentWillExpireInXDaysButton()), 31);
            EXPECT_EQ(cell->paymentWillExpireInXDaysButton()->title(), expiresIn(3));
        }
        // The title is compared with that of a method of the same id without a notice, so the
        // notice leaves the title unchanged.
        EXPECT_EQ(cell->textLabel()->text(), card(31)->displayTitle());
        EXPECT_FALSE(cell->paymentMethodImageView()->image().isNull());
    }
}

TEST_F(PaymentMethodCellsTest, AWarningWithoutANumberOfDaysCountsZero) {
    // Built by hand because DaysLeft is a word rather than a number; the capitalised "Warning"
    // still counts as a warning.
    auto paymentType = ORVPaymentType::paymentTypeWithDictionary(QJsonObject{
        {"Id", 5},
        {"Type", "external"},
        {"Brand", "Visa"},
        {"Notification",
         QJsonObject{{"Level", "Warning"}, {"Type", "paymentexpiration"}, {"DaysLeft", "many"}}}});
    const auto cell = cellFor<ORVPaymentMethodCell>(paymentType);
    EXPECT_TRUE(cell->paymentWillExpireInXDaysButton()->isVisible());
    // A days value that is not a number is shown as zero.
    EXPECT_EQ(cell->paymentWillExpireInXDaysButton()->title(), expiresIn(0));
}

TEST_F(PaymentMethodCellsTest, TheDefaultLabelShowsOnlyWithoutANotice) {
    const auto plain = cellFor<ORVDefaultPaymentMethodCell>(card(1));
    ASSERT_NE(plain->defaultPaymentMethodLabel(), nullptr);
    EXPECT_TRUE(plain->defaultPaymentMethodLabel()->isVisible());
    EXPECT_EQ(plain->defaultPaymentMethodLabel()->text(), text("default_payment_type"));
    // right() is the last pixel column, so adding one gives the label's end edge, which meets the
    // content width.
    EXPECT_EQ(plain->defaultPaymentMethodLabel()->geometry().right() + 1, plain->contentView()->width())
        << "flush with the right edge";
    EXPECT_LE(plain->textLabel()->geometry().right(), plain->defaultPaymentMethodLabel()->x());

    const auto warned = cellFor<ORVDefaultPaymentMethodCell>(card(1, "warning", 3));
    // A notice takes the label's place, so the label hides while the pill shows.
    EXPECT_FALSE(warned->defaultPaymentMethodLabel()->isVisible());
    EXPECT_TRUE(warned->paymentWillExpireInXDaysButton()->isVisible());
}

TEST_F(PaymentMethodCellsTest, PayInCarAsDefaultMovesItsTitleUpTwoPoints) {
    const auto car = cellFor<ORVDefaultPaymentMethodCell>(payInCar());
    const auto plain = cellFor<ORVPaymentMethodCell>(payInCar());
    // The pay-in-car method has no detail text, and only the default cell lifts its title, 2
    // points above the plain cell's.
    EXPECT_TRUE(car->detailTextLabel()->text().isEmpty());
    EXPECT_EQ(car->textLabel()->y(), plain->textLabel()->y() - 2);
}

TEST_F(PaymentMethodCellsTest, HighlightingTurnsTheRowGreyAndBack) {
    const auto cell = cellFor<ORVPaymentMethodCell>(card(2, "warning", 3));
    // The error button's image before any highlight, kept to compare against after each round.
    const QImage whiteSign = cell->paymentErrorButton()->image(kit::Control::Normal).bitmap();
    // The same checks run once for highlight and once for selection, and each is undone before the
    // next round.
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "selected" : "highlighted");
        if (selected) {
            cell->setSelected(true);
        } else {
            cell->setHighlighted(true);
        }
        EXPECT_EQ(cell->contentView()->backgroundColor(), kGrey217);
        EXPECT_EQ(cell->paymentMethodImageView()->backgroundColor(), kGrey217);
        EXPECT_EQ(cell->paymentWillExpireInXDaysButton()->backgroundColor(), kGrey217);
        // The sign is drawn again for the grey background, and once the row is white again it
        // matches the first bitmap.
        EXPECT_NE(cell->paymentErrorButton()->image(kit::Control::Normal).bitmap(), whiteSign)
            << "the warning sign is drawn again on grey";
        if (selected) {
            cell->setSelected(false);
        } else {
            cell->setHighlighted(false);
        }
        EXPECT_EQ(cell->contentView()->backgroundColor(), QColor(Qt::white));
        EXPECT_EQ(cell->paymentErrorButton()->image(kit::Control::Normal).bitmap(), whiteSign);
    }
}

TEST_F(PaymentMethodCellsTest, AShownNoticeLeavesTheTextsWholeBesideItOnEveryPhoneWidth) {
    // A wallet method with an account address as its detail text and a 12-day warning, to check a
    // long detail text beside the pill.
    const auto wallet = ORVPaymentType::paymentTypeWithDictionary(
        QJsonObject{{"Id", 5},
                    {"Type", "external"},
                    {"Brand", "PayPal"},
                    {"EmailAddress", "eva.lind@brisvane.se"},
                    {"Notification",
                     QJsonObject{{"Level", "warning"}, {"Type", "paymentexpiration"}, {"DaysLeft", 12}}}});
    const struct {
        const char* name;
        std::shared_ptr<ORVPaymentType> paymentType;
    } cases[] = {
        {"expiring card", card(3, "warning", 3)},
        {"expiring wallet account", wallet},
        {"failed card", card(4, "error")},
    };
    // The smallest and the default phone widths.
    for (const int width : {320, 375}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(width));
            const auto cell = cellFor<ORVPaymentMethodCell>(c.paymentType);
            // As the payment settings list shows its rows.
            cell->resize(width, 70);
            cell->setPaddingX(16);
            cell->setPaymentMethodAcessoryType(ORVPaymentMethodCell::NoAccessory);
            cell->setAccessoryType(kit::TableViewCell::AccessoryType::DisclosureIndicator);
            cell->layoutSubviews();
            // Whichever notice button is not hidden is the one the method's level turned on.
            const kit::Button* notice = cell->paymentErrorButton()->isHidden()
                                            ? cell->paymentWillExpireInXDaysButton()
                                            : cell->paymentErrorButton();
            ASSERT_FALSE(notice->isHidden());
            for (const kit::Label* text : {cell->textLabel(), cell->detailTextLabel()}) {
                EXPECT_LT(text->geometry().right(), notice->x())
                    << text->text().toStdString() << " ends before";
                // The visible lines equal to the single full text means the label neither wraps
                // nor elides.
                EXPECT_EQ(text->visibleLines(), QStringList{text->text()}) << "shown whole";
            }
            // The notice must fit wholly inside the content view.
            EXPECT_TRUE(cell->contentView()->rect().contains(notice->geometry()));
        }
    }
    // On the default phone the pill keeps its place, and its title its one line.
    for (const auto& paymentType : {card(3, "warning", 3), wallet}) {
        const auto cell = cellFor<ORVPaymentMethodCell>(paymentType);
        cell->setPaddingX(16);
        cell->setAccessoryType(kit::TableViewCell::AccessoryType::DisclosureIndicator);
        cell->layoutSubviews();
        const ORVExpiresInXDaysButton* pill = cell->paymentWillExpireInXDaysButton();
        SCOPED_TRACE(pill->titleForState(kit::Control::Normal).toStdString());
        // The pill's end edge lies 39 points in from the 375-point width; the extra 1 is because
        // right() is the last pixel column.
        EXPECT_EQ(pill->geometry().right(), 375 - 39 - 1);
        EXPECT_EQ(pill->geometry().top(), 17);
        EXPECT_EQ(pill->height(), 35);
        EXPECT_FALSE(pill->isNarrow());
        const QRectF title = pill->contentLayout(pill->rect()).titleRect;
        // A title rect lower than 1.5 line spacings holds a single line, although the button
        // allows two.
        EXPECT_LT(title.height(), 1.5 * QFontMetricsF(pill->font()).lineSpacing()) << "on one line";
        EXPECT_LT(cell->detailTextLabel()->geometry().right(), pill->x());
    }
}

TEST_F(PaymentMethodCellsTest, PaddingMovesTheTexts) {
    const auto cell = cellFor<ORVPaymentMethodCell>(card(2));
    // The number before any padding is set; the next steps show how padding moves it.
    EXPECT_EQ(cell->textLabelX(), 74);
    EXPECT_EQ(cell->textLabel()->x(), 74);
    cell->setPaddingX(16);
    // With padding 16 the 50-point image covers 16 to 66, and the texts start 17 points after it,
    // at 83.
    EXPECT_EQ(cell->textLabelX(), 83);
    EXPECT_EQ(cell->textLabel()->x(), 83);
    EXPECT_EQ(cell->detailTextLabel()->x(), 83);
    // A 36-point image at y 17 in a 70-point row leaves 17 above and 17 below.
    EXPECT_EQ(cell->paymentMethodImageView()->geometry(), QRect(16, 17, 50, 36))
        << "centred, rounded outwards";
}

TEST_F(PaymentMethodCellsTest, TheAccessoryAndTheRightMarginOfTheButtons) {
    const auto cell = cellFor<ORVPaymentMethodCell>(card(2, "warning", 3));
    cell->setPaymentMethodAcessoryType(ORVPaymentMethodCell::CheckmarkAccessory);
    // The accessories switch by alpha, not by visibility, and here one of the two is opaque at a
    // time.
    EXPECT_EQ(cell->checkMarkImageView()->alpha(), 1);
    EXPECT_EQ(cell->expandImageView()->alpha(), 0);
    cell->setPaymentMethodAcessoryType(ORVPaymentMethodCell::ExpandArrowAccessory);
    EXPECT_EQ(cell->checkMarkImageView()->alpha(), 0);
    EXPECT_EQ(cell->expandImageView()->alpha(), 1);
    cell->setPaymentMethodAcessoryType(ORVPaymentMethodCell::NoAccessory);
    EXPECT_EQ(cell->expandImageView()->alpha(), 0);

    const QRect pill = cell->paymentWillExpireInXDaysButton()->geometry();
    // With a right accessory possible, the pill ends 46 points before the right edge of the
    // 375-point cell.
    EXPECT_EQ(pill.x() + pill.width(), 375 - 46);
    cell->setCanHaveRightAccessory(false);
    cell->layoutSubviews();
    // Without it the margin is 16, so the pill moves right by 46 - 16 = 30 points and keeps its
    // size.
    EXPECT_EQ(cell->paymentWillExpireInXDaysButton()->geometry(), pill.translated(46 - 16, 0));
}

TEST_F(PaymentMethodCellsTest, TheExpiryButtonIsARoundedPillInTheErrorColour) {
    ORVExpiresInXDaysButton button(QRect(0, 0, 95, 35), nullptr);
    // Radius 18 is half of the 35-point height, rounded up, so both ends are fully round.
    EXPECT_EQ(button.cornerRadius(), 18);
    EXPECT_EQ(button.borderWidth(), 1);
    EXPECT_EQ(button.borderColor(), button.titleColor(kit::Control::Normal));
    // Two title lines are allowed, though the layout test above expects the title to fit on one at
    // the default width.
    EXPECT_EQ(button.titleNumberOfLines(), 2);
    // The same 70-point height that cellFor gives each cell.
    EXPECT_EQ(ORVPaymentMethodCell::cellHeight(), 70);
}
