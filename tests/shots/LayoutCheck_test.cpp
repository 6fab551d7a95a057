// The layout check of the screenshot walk, on small pages built for each phone: what it flags on
// a page laid out for the larger phone only, what it leaves alone on a page that keeps things off
// screen on purpose, and that the walk's record of the shots fails the running test for a
// fault. When the whole walk has run, every screen it shot on the default phone must have been
// shot on the smallest one too.
#include "support/LayoutCheck.h"
#include "support/ShotLayouts.h"
#include "support/Shots.h"

#include "kit/ui/DeviceProfile.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/scroll/ScrollView.h"
#include "kit/ui/text/Keyboard.h"
#include "kit/ui/text/KeyboardPanel.h"
#include "kit/ui/text/TextField.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::LayoutCheck;
using testsupport::LayoutFacts;

const kit::DeviceProfile kLarger = kit::DeviceProfile::named(QStringLiteral("375x667"));
const kit::DeviceProfile kSmaller = kit::DeviceProfile::named(QStringLiteral("320x480"));

kit::Button* button(const QString& title, const QRect& frame, QWidget* parent) {
    auto* result = new kit::Button(parent);
    result->setTitle(title);
    result->setFont(testsupport::lato(15));
    result->setGeometry(frame);
    return result;
}

std::unique_ptr<kit::View> emptyPage(const kit::DeviceProfile& profile) {
    auto page = std::make_unique<kit::View>();
    page->resize(profile.size());
    return page;
}

/// Laid out for the larger phone: a button at its right edge, a button low on its screen in a
/// scroll view that cannot scroll, a card number's label too narrow for its last four digits, a
/// button too narrow for its title and a label hidden on the smaller phone only.
std::unique_ptr<kit::View> brokenPage(const kit::DeviceProfile& profile) {
    auto page = emptyPage(profile);
    auto* scroll = new kit::ScrollView(page.get());
    scroll->setGeometry(page->rect());
    scroll->setContentSize(QSizeF(page->size()));
    button(QStringLiteral("Help"), QRect(290, 100, 70, 44), scroll->contentView());
    button(QStringLiteral("Next"), QRect(16, 440, 100, 44), scroll->contentView());
    auto* number = testsupport::label(QStringLiteral("**** **** **** 4242"), testsupport::lato(15), Qt::black,
                                      page.get());
    number->setGeometry(16, 200, 60, 20);
    button(QStringLiteral("Confirm the booking"), QRect(16, 260, 60, 44), page.get());
    auto* pickup = testsupport::label(QStringLiteral("Pickup"), testsupport::lato(15), Qt::black, page.get());
    pickup->setGeometry(16, 320, 200, 20);
    pickup->setHidden(profile.height < 600);
    return page;
}

/// The keyboard up over the bottom of the page, as a text input shows it.
void showKeyboard(QWidget& page) {
    auto* keyboard = new kit::KeyboardPanel(&page);
    keyboard->setGeometry(0, page.height() - kit::Keyboard::kHeight, page.width(), kit::Keyboard::kHeight);
}

/// Laid out for the larger phone with the keyboard up: a text field, and a button in a scroll view
/// that cannot scroll, above the larger phone's keyboard that the smaller phone's covers.
std::unique_ptr<kit::View> brokenTypingPage(const kit::DeviceProfile& profile) {
    auto page = emptyPage(profile);
    auto* name = new kit::TextField(page.get());
    name->setText(QStringLiteral("Eva"));
    name->setGeometry(16, 250, 200, 30);
    auto* scroll = new kit::ScrollView(page.get());
    scroll->setGeometry(0, 290, profile.width, profile.height - 290);
    scroll->setContentSize(QSizeF(scroll->size()));
    button(QStringLiteral("Save"), QRect(16, 10, 100, 44), scroll->contentView());
    showKeyboard(*page);
    return page;
}

/// Keeps things off screen on both phones: a closed side menu left of the window and a button
/// waiting below it; and in a scroll view that can bring them into view, a button low on the
/// larger phone's screen and a label taller than the smaller phone's; a button whose title is
/// faded out and a label without text; a row out of view on the smaller phone and rows of one
/// kind that hide their labels in turn.
std::unique_ptr<kit::View> deliberatePage(const kit::DeviceProfile& profile) {
    auto page = emptyPage(profile);
    auto* scroll = new kit::ScrollView(page.get());
    scroll->setGeometry(page->rect());
    scroll->setContentSize(QSizeF(profile.width, 700));
    button(QStringLiteral("Send"), QRect(16, 620, 100, 44), scroll->contentView());
    auto* terms =
        testsupport::label(QStringLiteral("Terms"), testsupport::lato(15), Qt::black, scroll->contentView());
    terms->setGeometry(16, 40, 200, 500);
    auto* menu = new kit::View(page.get());
    menu->setGeometry(-260, 0, 260, profile.height);
    button(QStringLiteral("Trips"), QRect(16, 80, 200, 44), menu);
    testsupport::label(QStringLiteral("Menu"), testsupport::lato(15), Qt::black, menu)
        ->setGeometry(16, 20, 200, 20);
    button(QStringLiteral("Book"), QRect(16, profile.height + 10, 200, 44), page.get());
    auto* number = testsupport::label(QStringLiteral("**** **** **** 4242"), testsupport::lato(15), Qt::black,
                                      page.get());
    number->setGeometry(16, 200, 200, 20);
    // A pill collapsed to its icon fades its title out: the title is not shown, so not cut.
    button(QStringLiteral("Expires in 5 days"), QRect(16, 260, 20, 20), page.get())
        ->setTitleColor(Qt::transparent, kit::Control::Normal);
    // A label without text (a cell's unused one) shows nothing, wherever it lies.
    testsupport::label(QString(), testsupport::lato(15), Qt::black, page.get())
        ->setGeometry(290, 300, 70, 20);
    // A row the smaller phone keeps out of view hides its label along with it.
    auto* row = new kit::View(page.get());
    row->setGeometry(0, 340, profile.width, 44);
    testsupport::label(QStringLiteral("Rate your trip"), testsupport::lato(15), Qt::black, row)
        ->setGeometry(16, 12, 200, 20);
    row->setHidden(profile.height < 600);
    // Rows of one kind, each with a label of its own, shown in one and hidden in the other.
    for (const bool first : {true, false}) {
        auto* action = new kit::View(page.get());
        action->setObjectName(QStringLiteral("action"));
        action->setGeometry(0, first ? 390 : 440, profile.width, 44);
        testsupport::label(QStringLiteral("Book again"), testsupport::lato(15), Qt::black, action)
            ->setGeometry(16, 12, 200, 20);
        action->findChild<kit::Label*>()->setHidden(first == (profile.height < 600));
    }
    return page;
}

/// With the keyboard up: in a scroll view that can bring it above the keyboard, a button the
/// smaller phone's keyboard covers; a button under the keyboard on both phones; a button drawn
/// over the keyboard; a label the keyboard covers; and a label hidden on both phones.
std::unique_ptr<kit::View> deliberateTypingPage(const kit::DeviceProfile& profile) {
    auto page = emptyPage(profile);
    auto* scroll = new kit::ScrollView(page.get());
    scroll->setGeometry(page->rect());
    scroll->setContentSize(QSizeF(profile.width, 700));
    button(QStringLiteral("Send"), QRect(16, 300, 100, 44), scroll->contentView());
    button(QStringLiteral("Book"), QRect(16, profile.height - 60, 200, 44), page.get());
    testsupport::label(QStringLiteral("Total"), testsupport::lato(15), Qt::black, page.get())
        ->setGeometry(16, profile.height - 100, 200, 20);
    testsupport::label(QStringLiteral("Offline"), testsupport::lato(15), Qt::black, page.get())->hide();
    showKeyboard(*page);
    button(QStringLiteral("Undo"), QRect(140, 300, 100, 44), page.get());
    return page;
}

using PageBuilder = std::unique_ptr<kit::View> (*)(const kit::DeviceProfile&);

LayoutFacts factsOf(PageBuilder build, const kit::DeviceProfile& profile) {
    return LayoutCheck().read(*build(profile));
}

QString joined(const QStringList& messages) {
    return messages.join(u'\n');
}

} // namespace

TEST(LayoutCheck, FlagsWhatTheSmallerPhonePutsOutOfReach) {
    const QStringList faults =
        LayoutCheck::compare(factsOf(brokenPage, kLarger), factsOf(brokenPage, kSmaller));
    ASSERT_EQ(faults.size(), 3) << joined(faults).toStdString();
    EXPECT_TRUE(faults[0].contains("\"Help\"") || faults[1].contains("\"Help\""))
        << joined(faults).toStdString();
    EXPECT_TRUE(faults[0].contains("\"Next\"") || faults[1].contains("\"Next\""))
        << joined(faults).toStdString();
    EXPECT_TRUE(faults[0].contains("320x480 window")) << faults[0].toStdString();
    EXPECT_TRUE(faults[2].startsWith("label \"Pickup\"") &&
                faults[2].endsWith("is shown at 375x667 and hidden at 320x480"))
        << faults[2].toStdString();
    // Either way round.
    EXPECT_EQ(LayoutCheck::compare(factsOf(brokenPage, kSmaller), factsOf(brokenPage, kLarger))
                  .filter("is shown at 375x667 and hidden at 320x480")
                  .size(),
              1);
}

TEST(LayoutCheck, FlagsWhatTheSmallerPhonesKeyboardCovers) {
    const QStringList faults =
        LayoutCheck::compare(factsOf(brokenTypingPage, kLarger), factsOf(brokenTypingPage, kSmaller));
    ASSERT_EQ(faults.size(), 2) << joined(faults).toStdString();
    EXPECT_EQ(faults.filter("text field \"Eva\"").size(), 1) << joined(faults).toStdString();
    EXPECT_EQ(faults.filter("button \"Save\"").size(), 1) << joined(faults).toStdString();
    EXPECT_EQ(faults.filter("under the keyboard of the 320x480 window").size(), 2)
        << joined(faults).toStdString();
}

TEST(LayoutCheck, FlagsTextsThatMustShowWholeAndDoNot) {
    for (const kit::DeviceProfile& profile : {kLarger, kSmaller}) {
        SCOPED_TRACE(profile.name.toStdString());
        const QStringList cut = factsOf(brokenPage, profile).cutTexts;
        ASSERT_EQ(cut.size(), 2) << joined(cut).toStdString();
        EXPECT_TRUE(cut.filter("\"**** **** **** 4242\"").size() == 1 && cut.filter("\"4242\"").size() == 1)
            << joined(cut).toStdString();
        EXPECT_EQ(cut.filter("\"Confirm the booking\"").size(), 1) << joined(cut).toStdString();
    }
}

TEST(LayoutCheck, LeavesAloneWhatBothPhonesKeepOffScreenAndWhatAScrollViewReaches) {
    for (const PageBuilder build : {deliberatePage, deliberateTypingPage}) {
        const LayoutFacts larger = factsOf(build, kLarger);
        const LayoutFacts smaller = factsOf(build, kSmaller);
        EXPECT_EQ(joined(LayoutCheck::compare(larger, smaller)), QString());
        EXPECT_EQ(joined(LayoutCheck::compare(smaller, larger)), QString());
        EXPECT_EQ(joined(larger.cutTexts), QString());
        EXPECT_EQ(joined(smaller.cutTexts), QString());
    }
}

TEST(LayoutCheck, TheWalkFailsTheTestThatShootsABrokenScreen) {
    testing::TestPartResultArray failures;
    {
        const testing::ScopedFakeTestPartResultReporter intercept(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        for (const kit::DeviceProfile& profile : {kLarger, kSmaller}) {
            testsupport::ShotLayouts::shared().record(QStringLiteral("layout-check-broken"), profile.name,
                                                      *brokenPage(profile));
        }
    }
    QStringList messages;
    for (int index = 0; index < failures.size(); ++index) {
        EXPECT_TRUE(failures.GetTestPartResult(index).nonfatally_failed());
        messages.append(QString::fromStdString(failures.GetTestPartResult(index).message()));
    }
    EXPECT_EQ(messages.size(), 2 + 2 + 3)
        << "two cut texts on each phone, two out of reach on the smaller and a label hidden there";
    EXPECT_EQ(messages.filter("layout-check-broken at 320x480").size(), 5) << joined(messages).toStdString();
}

namespace {

/// After the whole walk: each screen shot on the default phone was shot on the smallest one too.
class EveryScreenOnTheSmallestPhone : public testing::Environment {
public:
    void TearDown() override {
        if (GTEST_FLAG_GET(filter) != "*") {
            return;
        }
        const QStringList unpaired = testsupport::ShotLayouts::shared().unpaired();
        EXPECT_TRUE(unpaired.isEmpty()) << "shot at " << testsupport::ShotLayouts::kLargerPhone.toStdString()
                                        << " only: " << unpaired.join(", ").toStdString();
    }
};

[[maybe_unused]] testing::Environment* const kEveryScreen =
    testing::AddGlobalTestEnvironment(new EveryScreenOnTheSmallestPhone);

} // namespace
