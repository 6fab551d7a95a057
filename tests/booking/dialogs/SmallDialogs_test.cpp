/*
 * Tests the message-to-the-driver dialog, the extras dialog, the price dialog and the from-and-to
 * cell, presented through DialogTest or built directly. Small recording listeners, SavedText and
 * ChosenAddons, collect each save in order, so a cancel shows as no entry at all. Most tests call
 * the touch handlers directly and check the listener after settle(). The extras tests share an
 * ORVOrderInformation draft, which the dialog reads but which the tests expect to stay unchanged.
 */
#include "DialogsTesting.h"

#include "LibraryImplementation.h"
#include "booking/ORVOrderInformation.h"
#include "booking/dialogs/ORVAddonsModalViewController.h"
#include "booking/dialogs/ORVConfirmFromToCell.h"
#include "booking/dialogs/ORVPriceInformationModalViewController.h"
#include "booking/dialogs/ORVTextViewModalViewController.h"
#include "core/ORVLocalization.h"
#include "ui/text/ORVTextView.h"

#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LayoutConstraint.h"
#include "kit/ui/text/FirstResponder.h"

#include <QAccessible>
#include <QLayout>
#include <QTest>

using dialogtest::DialogTest;

namespace {

// Keeps every saved text in order, so a cancel is told from a save of an empty string.
class SavedText : public ORVTextViewModalViewControllerDelegate {
public:
    void didSaveText(const QString& text) override { saved << text; }
    QStringList saved;
};

// Keeps each reported set of extras, one entry per save.
class ChosenAddons : public ORVAddonsModalViewControllerDelegate {
public:
    void finishedAddonSelectionWithResult(const QSet<QString>& result) override { results << result; }
    QList<QSet<QString>> results;
};

} // namespace

// ---- message to the driver ----

class MessageDialogTest : public DialogTest {
protected:
    // The third constructor argument is an empty QString.
    std::shared_ptr<ORVTextViewModalViewController> open(const QString& prefilled) {
        auto dialog = ORVTextViewModalViewController::newTextViewModalViewControllerWithDelegate(
            delegate, QStringLiteral("Message"), QString(), prefilled);
        present(dialog);
        return dialog;
    }
    // One listener for the fixture, so several dialogs opened in one test add to the same list.
    std::shared_ptr<SavedText> delegate = std::make_shared<SavedText>();
};

// Return must not add a newline: the text stays "Gate 4" and the field loses the keys.
TEST_F(MessageDialogTest, ReturnClosesTheKeyboardAndInsertsNothing) {
    auto dialog = open(QStringLiteral("Gate 4"));
    ORVTextView* textView = dialog->textView();
    ASSERT_NE(textView, nullptr);
    EXPECT_TRUE(textView->isFirstResponder()) << "the keyboard opens when the dialog has appeared";
    QTest::keyClick(textView, Qt::Key_Return);
    EXPECT_EQ(textView->text(), QStringLiteral("Gate 4"));
    EXPECT_FALSE(textView->isFirstResponder());
    EXPECT_TRUE(dialog->textView()->placeholder().isEmpty());
}

TEST_F(MessageDialogTest, OpenedWithATextItsCursorStandsAfterTheText) {
    auto dialog = open(QStringLiteral("Ring Berg"));
    ASSERT_TRUE(dialog->textView()->isFirstResponder());
    // Nine is the length of "Ring Berg", so the cursor sits at the end with nothing selected.
    EXPECT_EQ(dialog->textView()->selectedRange(), (kit::TextRange{9, 0}));
}

TEST_F(MessageDialogTest, PastedLinesBecomeOneLine) {
    auto dialog = open(QString());
    // The text holds a newline, a U+2028 line separator and two newlines in a row.
    typeInto(dialog->textView(),
             QStringLiteral("Ring the bell\nsecond door") + QChar(0x2028) + QStringLiteral("thanks\n\n!"));
    // Each line break becomes one space, and breaks in a row are not merged, so "thanks\n\n!"
    // becomes "thanks  !".
    EXPECT_EQ(dialog->textView()->text(), QStringLiteral("Ring the bell second door thanks  !"));
    dialog->didTouchConfirmButton(nullptr);
    settle();
    EXPECT_EQ(delegate->saved, QStringList{QStringLiteral("Ring the bell second door thanks  !")});
    EXPECT_FALSE(isPresenting());
}

TEST_F(MessageDialogTest, LinesFromAssistiveTechnologyBecomeOneLineToo) {
    auto dialog = open(QStringLiteral("Gate 4"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(dialog->textView());
    ASSERT_NE(accessible, nullptr);
    // The text is set and inserted through the accessibility interface rather than by typing; both
    // paths must strip the newlines.
    accessible->setText(QAccessible::Value, QStringLiteral("Ring the bell\nsecond door"));
    accessible->editableTextInterface()->insertText(0, QStringLiteral("Gate 4\n"));
    dialog->didTouchConfirmButton(nullptr);
    settle();
    // The inserted "Gate 4\n" comes before the text that was set, and its newline becomes a space.
    EXPECT_EQ(delegate->saved, QStringList{QStringLiteral("Gate 4 Ring the bell second door")});
}

TEST_F(MessageDialogTest, SaveReturnsTheTextAsItStandsAndCancelReturnsNothing) {
    auto untouched = open(QStringLiteral("Gate 4"));
    untouched->didTouchConfirmButton(nullptr);
    settle();
    auto emptied = open(QStringLiteral("Gate 4"));
    // Clearing the field and saving reports an empty string, not nothing.
    typeInto(emptied->textView(), QString());
    emptied->didTouchConfirmButton(nullptr);
    settle();
    auto cancelled = open(QStringLiteral("Gate 4"));
    typeInto(cancelled->textView(), QStringLiteral("other"));
    cancelled->didTouchCancelButton(nullptr);
    settle();
    // Three dialogs produce two entries: the untouched prefill and the emptied text. The cancelled
    // edit leaves no entry.
    EXPECT_EQ(delegate->saved, (QStringList{QStringLiteral("Gate 4"), QString()}));
    EXPECT_FALSE(isPresenting());
}

TEST_F(MessageDialogTest, TheMessageIsWrittenInTheBrandsFontAtTheLayoutsSize) {
    auto dialog = open(QStringLiteral("Gate 4"));
    const QFont font = dialog->textView()->font();
    // The family is compared with LibraryImplementation's standard font at size 16.
    EXPECT_EQ(font.family(), LibraryImplementation().standardFontWithSize(16).family());
    EXPECT_EQ(font.pixelSize(), 16);
}

// ---- extras ----

class ExtrasDialogTest : public DialogTest {
protected:
    // The offered extras are set before the chosen ones. std::nullopt as the offer is the case
    // where no extra view is built.
    std::shared_ptr<ORVAddonsModalViewController> open(const std::optional<QStringList>& offered,
                                                       const QSet<QString>& chosen) {
        draft->setAvaliableAddons(offered);
        draft->setAddons(chosen);
        auto dialog = ORVAddonsModalViewController::newAddonsViewControllerWithDelegate(delegate, draft);
        present(dialog);
        return dialog;
    }
    // A fresh draft for each test; the dialog reads both its offer and its choice from it.
    std::shared_ptr<ORVOrderInformation> draft = std::make_shared<ORVOrderInformation>();
    std::shared_ptr<ChosenAddons> delegate = std::make_shared<ChosenAddons>();
};

TEST_F(ExtrasDialogTest, OnlyOfferedExtrasShowAndAChosenUnofferedOneStaysInTheResult) {
    // Only the station wagon is offered, while fossil-free is already chosen.
    auto dialog = open(QStringList{ORVOrderInformation::StationWagon}, {ORVOrderInformation::FossilFree});
    EXPECT_EQ(dialog->environmentalCarView(), nullptr);
    EXPECT_EQ(dialog->fossilFreeView(), nullptr);
    ASSERT_NE(dialog->stationWagonView(), nullptr);
    // The picture is compared as a bitmap before and after the tap to see the selected state.
    const QImage before = dialog->stationWagonImageView()->image().bitmap();
    dialog->didTapStationWagonView();
    EXPECT_NE(dialog->stationWagonImageView()->image().bitmap(), before) << "the selected picture";
    dialog->didTapSaveButton(nullptr);
    settle();
    ASSERT_EQ(delegate->results.size(), 1);
    // The result keeps fossil-free, though it was not offered, and adds the station wagon.
    EXPECT_EQ(delegate->results.first(),
              (QSet<QString>{ORVOrderInformation::FossilFree, ORVOrderInformation::StationWagon}));
    // The dialog reports the set but leaves the draft's own extras unchanged.
    EXPECT_EQ(draft->addons(), QSet<QString>{ORVOrderInformation::FossilFree})
        << "only the delegate changes the draft";
}

TEST_F(ExtrasDialogTest, TwoTapsRestoreAndCancelReportsNothing) {
    auto dialog =
        open(QStringList{ORVOrderInformation::StationWagon, ORVOrderInformation::EnvironmentallyFriendlyCar,
                         ORVOrderInformation::FossilFree},
             {});
    const QImage before = dialog->fossilFreeImageView()->image().bitmap();
    // A second tap deselects: the picture returns to its first bitmap and the set is empty again.
    dialog->didTapStationFossilFreeView();
    dialog->didTapStationFossilFreeView();
    EXPECT_EQ(dialog->fossilFreeImageView()->image().bitmap(), before);
    EXPECT_TRUE(dialog->addons().isEmpty());
    // The selection made just before cancel is neither reported nor written to the draft.
    dialog->didTapEnvironmentalCarView();
    dialog->didTapCancelButton(nullptr);
    settle();
    EXPECT_TRUE(delegate->results.isEmpty());
    EXPECT_TRUE(draft->addons().isEmpty());
    EXPECT_FALSE(isPresenting());
}

TEST_F(ExtrasDialogTest, AnEmptyOfferRemovesEveryExtra) {
    // With std::nullopt offered, no extra view is built even though the station wagon was chosen.
    // The save and cancel buttons are still there.
    auto dialog = open(std::nullopt, {ORVOrderInformation::StationWagon});
    EXPECT_EQ(dialog->environmentalCarView(), nullptr);
    EXPECT_EQ(dialog->stationWagonView(), nullptr);
    EXPECT_EQ(dialog->fossilFreeView(), nullptr);
    EXPECT_NE(dialog->saveButton(), nullptr);
    EXPECT_NE(dialog->cancelButton(), nullptr);
}

// ---- price information ----

TEST_F(DialogTest, PriceInformationLeavesOutZeroRowsAndFormatsByCurrency) {
    // The text fields are nullptr where the row is expected to be left out; a null totalTitle
    // expects the localized "total_price" title.
    struct Case {
        double base, total, discount, fee;
        const char* currency;
        std::optional<QString> name;
        const char *baseText, *totalText, *discountText, *feeText, *totalTitle;
    };
    // sek and NOK show whole amounts, so 245.5 rounds to "246". eur shows two decimals, as in
    // "245.50". A discount or fee of 0 leaves its row out, and a negative fee keeps its minus
    // sign. A given name replaces the total's title.
    const Case cases[] = {
        {245.5, 245.5, 0, 0, "sek", std::nullopt, "246 sek", "246 sek", nullptr, nullptr, nullptr},
        {245.5, 230, 20, -4.5, "eur", QStringLiteral("Card discount"), "245.50 eur", "230.00 eur",
         "20.00 eur", "-4.50 eur", "Card discount"},
        {100, 110, 0, 10, "NOK", std::nullopt, "100 NOK", "110 NOK", nullptr, "10 NOK", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency);
        auto dialog =
            ORVPriceInformationModalViewController::newPriceInformationModalViewControllerWithBasePrice(
                c.base, c.total, c.discount, c.fee, QString::fromLatin1(c.currency), c.name);
        present(dialog);
        EXPECT_EQ(dialog->baseLabel()->text(), QString::fromUtf8(c.baseText));
        EXPECT_EQ(dialog->totalLabel()->text(), QString::fromUtf8(c.totalText));
        EXPECT_EQ(dialog->totalTitleLabel()->text(),
                  c.totalTitle
                      ? QString::fromUtf8(c.totalTitle)
                      : ORVLocalization::sharedLocalization().getStringForKey(QStringLiteral("total_price")));
        if (c.discountText) {
            ASSERT_NE(dialog->discountLabel(), nullptr);
            EXPECT_EQ(dialog->discountLabel()->text(), QString::fromUtf8(c.discountText));
        } else {
            // With no discount, both the amount and its title label are absent.
            EXPECT_EQ(dialog->discountLabel(), nullptr);
            EXPECT_EQ(dialog->discountTitleLabel(), nullptr);
        }
        if (c.feeText) {
            ASSERT_NE(dialog->feeLabel(), nullptr);
            EXPECT_EQ(dialog->feeLabel()->text(), QString::fromUtf8(c.feeText));
        } else {
            EXPECT_EQ(dialog->feeLabel(), nullptr);
        }
        // The dialog is closed and settled in each case, so the next case opens with nothing
        // presented.
        dialog->didTouchCloseButton(nullptr);
        settle();
        EXPECT_FALSE(isPresenting());
    }
}

// ---- from and to rows ----

TEST_F(DialogTest, FromToCellHidesItsLineAndIndentsItsAddress) {
    // The fourth argument shows the thin line and the fifth gives an indent of 0. The second cell
    // hides the line and is indented by 8.
    std::unique_ptr<ORVConfirmFromToCell> plain(ORVConfirmFromToCell::newConfirmFromToCellWithTitle(
        QStringLiteral("From"), QStringLiteral("Main street 1"), QStringLiteral("Pickup 12:00"), true, 0));
    std::unique_ptr<ORVConfirmFromToCell> indented(ORVConfirmFromToCell::newConfirmFromToCellWithTitle(
        QStringLiteral("Hämta"), QStringLiteral("Main street 1"), QStringLiteral(""), false, 8));
    ASSERT_TRUE(plain && indented);
    EXPECT_EQ(plain->addressLabel()->text(), QStringLiteral("Main street 1"));
    EXPECT_EQ(plain->timeLabel()->text(), QStringLiteral("Pickup 12:00"));
    EXPECT_FALSE(plain->thinLine()->isHidden());
    EXPECT_TRUE(indented->thinLine()->isHidden());
    for (auto* cell : {plain.get(), indented.get()}) {
        // Both cells get the same width and an activated layout, so the x positions of their
        // addresses are computed before they are compared.
        cell->resize(375, cell->height());
        cell->layout()->activate();
    }
    // The indented cell's address stands 8 further right, which matches its indent argument.
    EXPECT_EQ(indented->addressLabel()->x() - plain->addressLabel()->x(), 8);
}
