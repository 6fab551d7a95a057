/*
 * Builds the booking-confirmation payment rows on their own and checks their layout, texts,
 * colours and notifications against the payment method, its notice, the layout and the discount
 * flag. Each methodCell call replaces the single cell the fixture holds, sizes it as a 375 by 55
 * row, shows it and runs events so its geometry is settled. Later layout switches go through
 * hidePriceDetails: false gives the compact layout and true the wide one, as the 140 and 16 title
 * insets show. Header, add-row and teaser cells come from their own factories. Their texts follow
 * the ORVClientConfigManager settings and the downloaded texts each test sets.
 */
#include "PaymentCellsTesting.h"
#include "support/Shots.h"
#include "support/TestSupport.h"

#include "booking/ORVPromotion.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVLocalization.h"
#include "payments/ORVAddPaymentMethodCell.h"
#include "payments/ORVColoredPaymentHeaderCell.h"
#include "payments/ORVColoredPaymentMethodCell.h"
#include "payments/ORVPaymentMethodTeaserCell.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LayoutConstraint.h"

#include <QFontMetricsF>
#include <QTest>
#include <cmath>
#include <memory>

using namespace paymentcellstest;

namespace {

// Stands for the factory's bool, where Wide passes true.
enum class Layout { Compact, Wide };

class ConfirmationCellsTest : public testing::Test {
protected:
    ConfirmationCellsTest() { prepare(); }

    ORVColoredPaymentMethodCell* methodCell(const std::shared_ptr<ORVPaymentType>& paymentType, Layout layout,
                                            bool discountEnabled = false) {
        // Resetting the unique_ptr deletes the cell from the previous call, so a pointer returned
        // earlier must not be used after the next call.
        cell.reset(ORVColoredPaymentMethodCell::newPriceAndPaymentMethodCellForPaymentType(
            paymentType, layout == Layout::Wide, discountEnabled));
        // A null factory result is returned as null, for the caller's ASSERT_NE to catch.
        if (cell) {
            // A 375 by 55 row, 55 being the method cell height checked in the header test; showing
            // it and running events lets the layout settle before any geometry is read.
            cell->resize(375, 55);
            cell->show();
            testsupport::processEvents();
        }
        return static_cast<ORVColoredPaymentMethodCell*>(cell.get());
    }

    // The text's advance in the given font, in fractional pixels; the expected constraint widths
    // add padding to it and truncate, so an advance of 70.6 plus 32 gives 102.
    static double width(const QFont& font, const QString& text) {
        return QFontMetricsF(font).horizontalAdvance(text);
    }

    // Held as a plain QWidget and cast back by methodCell.
    std::unique_ptr<QWidget> cell;
};

// The localized expires-in-x-days text with its placeholder filled by the day count, as the
// warning pill shows it.
QString expiresIn(int days) {
    return NSString_OrvantaLibrary::stringByFillingPlaceholder(text("expires_in_x_days"),
                                                               QString::number(days));
}

} // namespace

TEST_F(ConfirmationCellsTest, TheLayoutsShowThePillAndTheArrowByTheNotice) {
    // For each notice level and layout: whether the pill exists, the expand arrow's alpha and the
    // title's left inset. The arrow shows only in the compact layout without a notice, and the
    // inset is 140 compact and 16 wide whatever the notice.
    const struct {
        const char* name;
        QString level;
        Layout layout;
        bool pill;
        qreal arrowAlpha;
        double titleInset;
    } cases[] = {
        {"no notice, compact", {}, Layout::Compact, false, 1, 140},
        {"no notice, wide", {}, Layout::Wide, false, 0, 16},
        {"warning, compact", "warning", Layout::Compact, true, 0, 140},
        {"warning, wide", "warning", Layout::Wide, true, 0, 16},
        {"error, compact", "error", Layout::Compact, true, 0, 140},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Card 7 carries the case's notice level and 5 days left; the empty level is the case
        // without a notice.
        auto* shown = methodCell(card(7, c.level, 5), c.layout);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->paymentErrorButton() != nullptr, c.pill) << "without a notice the pill is taken out";
        if (shown->paymentErrorButton()) {
            EXPECT_TRUE(shown->paymentErrorButton()->isVisible());
            // The pill is tagged with the method id, 7 here.
            EXPECT_EQ(ViewTag::tag(shown->paymentErrorButton()), 7);
        }
        EXPECT_EQ(shown->expandImageView()->alpha(), c.arrowAlpha);
        EXPECT_EQ(shown->paymentTypeTitleLeftMargin()->constant(), c.titleInset);
        EXPECT_EQ(shown->paymentTypeTitle()->text(), shown->paymentType()->displayTitle());
        EXPECT_FALSE(shown->paymentTypeImage()->image().isNull());
        // The title is on show, beside the icon and left of the pill.
        testsupport::processEvents();
        // Geometry is read after another event pass, and the title must be at least as wide as its
        // text's advance so none of it is cut off.
        const QRect title = shown->paymentTypeTitle()->geometry();
        EXPECT_TRUE(shown->paymentTypeTitle()->isVisible());
        EXPECT_GE(title.width(), shown->paymentTypeTitle()->fontMetrics().horizontalAdvance(
                                     shown->paymentTypeTitle()->text()));
    }
}

TEST_F(ConfirmationCellsTest, AWarningPillIsAsWideAsItsTextWhenWideAndOnlyTheIconWhenCompact) {
    auto* shown = methodCell(card(7, "warning", 5), Layout::Wide);
    ASSERT_NE(shown, nullptr);
    kit::Button* pill = shown->paymentErrorButton();
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->title(), expiresIn(5));
    EXPECT_FALSE(pill->image(kit::Control::Normal).isNull());
    EXPECT_EQ(pill->backgroundColor(), QColor(Qt::white));
    // In the wide layout the pill is its title's advance plus 32 of padding, truncated, and the
    // widget takes that whole value.
    EXPECT_EQ(shown->expireButtonWidthConstraint()->constant(),
              std::trunc(width(pill->font(), expiresIn(5)) + 32));
    EXPECT_EQ(pill->width(), static_cast<int>(shown->expireButtonWidthConstraint()->constant()));
    EXPECT_EQ(shown->paymentErrorButtonTitleAlpha(), 1);

    // Switching to compact shrinks the pill to a 20-wide icon, hides its title by alpha and keeps
    // the arrow hidden, because a notice is present.
    shown->hidePriceDetails(false);
    testsupport::processEvents();
    EXPECT_EQ(shown->expireButtonWidthConstraint()->constant(), 20);
    EXPECT_EQ(pill->width(), 20);
    EXPECT_EQ(shown->paymentErrorButtonTitleAlpha(), 0) << "compact, only the icon shows";
    EXPECT_EQ(shown->expandImageView()->alpha(), 0);
}

TEST_F(ConfirmationCellsTest, AMethodInErrorOffersInformation) {
    auto* shown = methodCell(card(7, "error"), Layout::Wide);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->paymentErrorButton(), nullptr);
    // A card in error shows the information text with an icon, not a count of days.
    EXPECT_EQ(shown->paymentErrorButton()->title(), text("information"));
    EXPECT_FALSE(shown->paymentErrorButton()->image(kit::Control::Normal).isNull());
}

TEST_F(ConfirmationCellsTest, TouchingThePillPostsTheMethodIdAsANumber) {
    auto* shown = methodCell(card(4711, "warning", 3), Layout::Wide);
    ASSERT_NE(shown, nullptr);
    QVariant posted;
    int posts = 0;
    QObject observer;
    kit::NotificationCenter::defaultCenter().addObserver(
        &observer, ORVColoredPaymentMethodCell::TouchedPaymentExpireButtonNotification,
        [&](const kit::Notification& notification) {
            posted = notification.object;
            ++posts;
        });
    QTest::mouseClick(shown->paymentErrorButton(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(posts, 1);
    // The id arrives as a qlonglong, not as a string or an int, so observers read it as a number.
    EXPECT_EQ(posted.typeId(), QMetaType::LongLong);
    EXPECT_EQ(posted.toLongLong(), 4711);
}

TEST_F(ConfirmationCellsTest, TheDiscountLabelShowsOnlyInTheWideLayoutAndOnlyWhenEnabled) {
    // Without the discount flag no label is made at all, and switching layouts both ways must not
    // create one.
    auto* plain = methodCell(card(7), Layout::Wide, false);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->discountLabel(), nullptr) << "disabled, the label is taken out";
    plain->hidePriceDetails(false);
    plain->hidePriceDetails(true);
    EXPECT_EQ(plain->discountLabel(), nullptr);

    auto* discounted = methodCell(card(7), Layout::Wide, true);
    ASSERT_NE(discounted, nullptr);
    kit::Label* label = discounted->discountLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), text("discount").toUpper());
    EXPECT_EQ(label->alpha(), 1);
    // Its width is the text's advance plus 16, truncated, with 8 of space before it.
    EXPECT_EQ(discounted->discountLabelWidth()->constant(),
              std::trunc(width(label->font(), label->text()) + 16));
    EXPECT_EQ(discounted->spaceBetweenTextAndDiscountLabel()->constant(), 8);

    // In the compact layout the label fades out, and its width and spacing drop to zero.
    discounted->hidePriceDetails(false);
    EXPECT_EQ(label->alpha(), 0);
    EXPECT_EQ(discounted->discountLabelWidth()->constant(), 0);
    EXPECT_EQ(discounted->spaceBetweenTextAndDiscountLabel()->constant(), 0);
}

TEST_F(ConfirmationCellsTest, BesideTheDiscountAndTheNoticeACardKeepsItsLastFourDigitsInView) {
    auto* shown = methodCell(card(7, "warning", 5), Layout::Wide, true);
    ASSERT_NE(shown, nullptr);
    kit::Label* number = shown->paymentTypeSubtitle();
    // Precondition: with the discount label and the pill beside it, the subtitle is narrower than
    // its text, so the text has to be shortened.
    ASSERT_LT(number->width(), width(number->font(), number->text())) << "the row is too narrow for it";
    const QStringList lines = number->visibleLines();
    ASSERT_EQ(lines.size(), 1);
    // Shortened to one line, the visible text still ends with the last four digits, so the cut
    // falls before them.
    EXPECT_TRUE(lines.first().endsWith("4242")) << lines.first().toStdString();
}

TEST_F(ConfirmationCellsTest, WithoutAMethodTheCellIsEmpty) {
    // A null method still yields a cell, with an empty title, no image and no pill.
    auto* shown = methodCell(nullptr, Layout::Compact);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->paymentTypeTitle()->text().isEmpty());
    EXPECT_TRUE(shown->paymentTypeImage()->image().isNull());
    EXPECT_EQ(shown->paymentErrorButton(), nullptr);
}

TEST_F(ConfirmationCellsTest, TheHeaderFollowsTheLayoutAndTheAddRowTheWalletSetting) {
    std::unique_ptr<ORVColoredPaymentHeaderCell> header(
        ORVColoredPaymentHeaderCell::newPriceAndPaymentHeaderCell());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->paymentTypesTitleLabel()->text(), text("confirm_booking_payment_type"));
    // The header title sits at 0.7 alpha and is inset 140 compact and 16 wide, like the method
    // rows; header rows are 33 high and method rows 55.
    EXPECT_EQ(header->paymentTypesTitleLabel()->alpha(), qreal(0.7));
    header->hidePriceDetails(false);
    EXPECT_EQ(header->paymentTypesTitleLableLeftMargin()->constant(), 140);
    header->hidePriceDetails(true);
    EXPECT_EQ(header->paymentTypesTitleLableLeftMargin()->constant(), 16);
    EXPECT_EQ(ORVColoredPaymentHeaderCell::cellHeight(), 33);
    EXPECT_EQ(ORVColoredPaymentMethodCell::cellHeight(), 55);

    for (const bool wallet : {false, true}) {
        SCOPED_TRACE(wallet ? "wallet enabled" : "cards only");
        // The add row's title follows PayPalPaymentsEnabled as it stands when the cell is made:
        // add_card_or_paypal with the setting on, card_submit_title with it off.
        ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
            QJsonObject{{"PayPalPaymentsEnabled", wallet}});
        std::unique_ptr<ORVAddPaymentMethodCell> add(ORVAddPaymentMethodCell::newAddPaymentMethodCell());
        ASSERT_NE(add, nullptr);
        EXPECT_EQ(add->titleLabel()->text(), text(wallet ? "add_card_or_paypal" : "card_submit_title"));
    }
}

TEST_F(ConfirmationCellsTest, ATeaserWithoutColourTextsIsClearWithAWhiteBorderedButton) {
    ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
        QJsonObject{{"PayPalPaymentsEnabled", true}});
    std::unique_ptr<ORVPaymentMethodTeaserCell> teaser(
        ORVPaymentMethodTeaserCell::newPaymentMethodTeaserCell());
    ASSERT_NE(teaser, nullptr);
    // Without a promotion's colours the teaser is transparent with white text, and its button is
    // transparent with a 2-wide, half-opaque white border.
    teaser->setPaymentTeaserStyleNoDiscount();
    EXPECT_EQ(teaser->titleButton()->title(), text("card_and_paypal_teaser_title"));
    EXPECT_EQ(teaser->descriptionLabel()->text(), text("card_and_paypal_teaser_body"));
    EXPECT_EQ(teaser->backgroundColor().alpha(), 0);
    EXPECT_EQ(teaser->descriptionLabel()->textColor(), QColor(Qt::white));
    EXPECT_EQ(teaser->titleButton()->titleColor(kit::Control::Normal), QColor(Qt::white));
    EXPECT_EQ(teaser->titleButton()->backgroundColor().alpha(), 0);
    EXPECT_EQ(teaser->titleButton()->borderWidth(), 2);
    EXPECT_EQ(teaser->titleButton()->borderColor(), QColor::fromRgbF(1, 1, 1, 0.5f));

    // Restyling after the setting is switched off changes the body text, so the setting is read
    // again each time the style is set.
    ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
        QJsonObject{{"PayPalPaymentsEnabled", false}});
    teaser->setPaymentTeaserStyleNoDiscount();
    EXPECT_EQ(teaser->descriptionLabel()->text(), text("payment_teaser_body_no_paypal"));

    // The separator can be hidden and shown again on the same cell.
    teaser->hideSeparatorLine();
    EXPECT_TRUE(teaser->separatorLineView()->isHidden());
    teaser->showSeparatorLine();
    EXPECT_FALSE(teaser->separatorLineView()->isHidden());
}

TEST_F(ConfirmationCellsTest, APromotionTeaserWritesCrownsAsKrAndUsesThePromotionsColours) {
    // Downloaded texts keyed by promotion id 17 supply the button text, the description and both
    // colours; %d takes the total amount and %@ the currency.
    useDownloadedTexts(QJsonObject{{"teaser_button_description_17", "Åk för %d %@"},
                                   {"teaser_description_17", "Betala med kort"},
                                   {"teaser_background_color_17", "#FF0000"},
                                   {"teaser_button_background_color_17", "#80FFFFFF"}});
    // SEK and NOK, in either case, are written kr; any other currency keeps its code.
    const struct {
        const char* currency;
        const char* title;
    } cases[] = {{"SEK", "Åk för 199 kr"}, {"nok", "Åk för 199 kr"}, {"EUR", "Åk för 199 EUR"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currency);
        ORVPromotion promotion;
        promotion.setPromotionId("17");
        promotion.setTotalAmount(199);
        promotion.setCurrency(c.currency);
        std::unique_ptr<ORVPaymentMethodTeaserCell> teaser(
            ORVPaymentMethodTeaserCell::newPaymentMethodTeaserCell());
        ASSERT_NE(teaser, nullptr);
        teaser->setPaymentTeaserWithPromotion(promotion);
        EXPECT_EQ(teaser->titleButton()->title(), QString::fromUtf8(c.title));
        EXPECT_EQ(teaser->descriptionLabel()->text(), "Betala med kort");
        EXPECT_EQ(teaser->backgroundColor(), QColor(255, 0, 0));
        // #80FFFFFF is read with the alpha first, giving white at 128 of 255.
        EXPECT_EQ(teaser->titleButton()->backgroundColor(), QColor(255, 255, 255, 128));
        EXPECT_EQ(teaser->titleButton()->borderWidth(), 0) << "a coloured button has no border";
    }
}

TEST_F(ConfirmationCellsTest, AMethodWithoutADetailLineHasItsTitleInTheMiddleOfTheRow) {
    // Paying in the car has no detail line, so the subtitle is hidden and the title is centred
    // vertically in the content view, to within a pixel.
    auto* shown = methodCell(payInCar(), Layout::Wide);
    ASSERT_NE(shown, nullptr);
    testsupport::processEvents();
    EXPECT_TRUE(shown->paymentTypeSubtitle()->isHidden());
    const QRect title = shown->paymentTypeTitle()->geometry();
    EXPECT_NEAR(title.center().y(), shown->contentView()->height() / 2, 1);

    // A card does have a detail line; this second methodCell call deletes the pay-in-car cell.
    auto* card = methodCell(paymentcellstest::card(7), Layout::Wide);
    testsupport::processEvents();
    EXPECT_FALSE(card->paymentTypeSubtitle()->isHidden());
}

TEST_F(ConfirmationCellsTest, ATeaserAtPhoneWidthDrawsItsButtonTitleOnOneLine) {
    // A title whose last glyph reaches past its advance: laid out in a rectangle only as wide
    // as the advance, its last word went onto a second line.
    useDownloadedTexts(QJsonObject{{"teaser_button_description_17", "Åk för %d %@ med kort"},
                                   {"teaser_description_17", "Lägg till ett kort och få rabatt på resan."},
                                   {"teaser_button_background_color_17", "#000000"},
                                   {"teaser_button_text_color_17", "#FFFFFF"}});
    ORVPromotion promotion;
    promotion.setPromotionId("17");
    promotion.setTotalAmount(199);
    promotion.setCurrency("SEK");
    std::unique_ptr<ORVPaymentMethodTeaserCell> teaser(
        ORVPaymentMethodTeaserCell::newPaymentMethodTeaserCell());
    ASSERT_NE(teaser, nullptr);
    // Shown at 375 wide and laid out both before and after the promotion is applied, so the button
    // has its final width when it is grabbed.
    teaser->resize(375, 120);
    teaser->show();
    testsupport::processEvents();
    teaser->setPaymentTeaserWithPromotion(promotion);
    testsupport::processEvents();

    kit::Button* button = teaser->titleButton();
    ASSERT_GT(button->width(), 300);
    const QImage drawn = button->grab().toImage();
    // top and bottom start crossed, so if no bright pixel is found they stay crossed and the
    // ASSERT below fails.
    int top = drawn.height();
    int bottom = -1;
    for (int y = 0; y < drawn.height(); ++y) {
        // Between the round ends, where the black background shows behind the white title.
        for (int x = drawn.height(); x < drawn.width() - drawn.height(); ++x) {
            // A grey above 160 counts as part of the white title against the black button.
            if (qGray(drawn.pixel(x, y)) > 160) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GE(bottom, top) << "the title is drawn";
    // The bright rows must span less than 1.5 line spacings: with a 20-pixel line spacing, one
    // line of title stays under 30, while two lines would reach about 40.
    EXPECT_LT(bottom - top + 1, QFontMetricsF(button->font()).lineSpacing() * 1.5) << "one line of title";
}

TEST_F(ConfirmationCellsTest, BesideBothPillsTheNameAndTheLastFourDigitsStayWholeOnEveryPhoneWidth) {
    // An external card with a label, last four digits and a warning notice of 5 days, so the row
    // also gets the discount label and the warning pill beside both texts.
    const auto workCard = ORVPaymentType::paymentTypeWithDictionary(QJsonObject{
        {"Id", 7},
        {"Type", "external"},
        {"Brand", "Visa"},
        {"LastFour", "4242"},
        {"Label", "Work card"},
        {"Notification", QJsonObject{{"Level", "warning"}, {"Type", "paymentexpiration"}, {"DaysLeft", 5}}}});
    // Each language at the two phone widths; the cell is made at 375 and then resized, so the
    // layout has to follow the new width.
    for (const char* language : {"sv", "en"}) {
        ORVLocalization::sharedLocalization().setLanguageToLocale(QString::fromLatin1(language));
        for (const int rowWidth : {320, 375}) {
            SCOPED_TRACE(std::string(language) + " at " + std::to_string(rowWidth));
            auto* shown = methodCell(workCard, Layout::Wide, true);
            ASSERT_NE(shown, nullptr);
            shown->resize(rowWidth, 55);
            testsupport::processEvents();
            const kit::Label* name = shown->paymentTypeTitle();
            const kit::Label* number = shown->paymentTypeSubtitle();
            const kit::Label* discount = shown->discountLabel();
            const kit::Button* pill = shown->paymentErrorButton();
            ASSERT_TRUE(discount && pill);
            EXPECT_EQ(name->visibleLines(), QStringList{"Work card"});
            // The name must not be shortened at all.
            EXPECT_GE(name->width(), name->sizeHint().width()) << "the name whole";
            const QStringList lines = number->visibleLines();
            ASSERT_EQ(lines.size(), 1);
            EXPECT_TRUE(lines.first().endsWith("4242")) << lines.first().toStdString();
            // The number keeps room for at least an ellipsis and the four digits.
            EXPECT_GE(number->width(), width(number->font(), u'\u2026' + QStringLiteral("4242")));
            // From left to right come the name, the discount and the pill, with the pill inside
            // the row and its title inside the pill.
            EXPECT_LT(name->geometry().right(), discount->x());
            EXPECT_LT(discount->geometry().right(), pill->x());
            EXPECT_TRUE(shown->rect().contains(pill->geometry()));
            const QRectF title = pill->contentLayout(pill->rect()).titleRect;
            EXPECT_TRUE(QRectF(pill->rect()).contains(title)) << "the notice's title inside its pill";
            // The discount label shows its whole text on one line.
            EXPECT_EQ(discount->visibleLines(), QStringList{discount->text()});
            if (rowWidth == 375) {
                // Where the row has room, the pills keep their full widths.
                EXPECT_EQ(shown->expireButtonWidthConstraint()->constant(),
                          std::trunc(width(pill->font(), pill->title()) + 32));
                EXPECT_EQ(pill->height(), 20);
            }
            // Keeps an image of each row, named like confirmation-row-sv-320; it asserts nothing.
            testsupport::saveShot(shown->grab().toImage(),
                                  QStringLiteral("confirmation-row-%1-%2").arg(language).arg(rowWidth));
        }
    }
}
