/*
 * Tests for the loyalty-card screen and its information page. They cover how the screen is
 * presented, fetching and showing the discount through GET "discount", redeeming codes through PUT
 * "discount" with the alerts and analytics events that follow, the layout chosen for each brand,
 * the card pictures, and the flip, grow and carousel animations of the multi-card layout. The
 * LoyaltyCardTest fixture prepares analytics, brand, layout checks and the application delegate.
 * Its present() builds the window, presents the screen and waits for the first fetch, so each test
 * scripts its replies before calling present(). CardPictureBundle writes pictures of distinct
 * colours so a test can tell which picture an image view holds. The parameterised fixtures run the
 * layout and keyboard checks on two phone sizes.
 */
#include "support/Glass.h"
#include "support/Shots.h"
#include "support/TestSupport.h"

#include "../core/user/UserFixture.h"
#include "../ui/base/BaseScreenTesting.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVDiscountInformation.h"
#include "core/ORVLocalization.h"
#include "payments/ORVLoyaltyCardInformationViewController.h"
#include "payments/ORVLoyaltyCardViewController.h"
#include "shell/ORVAppDelegate.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/forms/ORVRecruitmentFormViewController.h"
#include "ui/ORVStyledControls.h"
#include "ui/text/ORVTableViewCellWithTextField.h"
#include "ui/text/ORVTextField.h"

#include "kit/foundation/Bundle.h"
#include "kit/services/AnalyticsFields.h"
#include "kit/services/WebAnalytics.h"
#include "kit/ui/Application.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/layout/LayoutErrors.h"
#include "kit/ui/scroll/ScrollView.h"
#include "kit/ui/text/Keyboard.h"
#include "kit/ui/text/TextField.h"
#include "kit/ui/transitions/FlipTransition.h"

#include "../kit/controls/TouchScreen.h"

#include <QDir>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace usertest;

namespace {

// Tests compare shown texts with the localized string for a key, so they hold whatever the current
// texts say.
QString text(const char* key) {
    return ORVLocalization::sharedLocalization().getStringForKey(QString::fromLatin1(key));
}

/// The events sent so far as "category / action / label" ("-" without a label).
QStringList events() {
    // Hits come back in the order they were sent, which tests rely on through last() and size().
    // Only event hits are kept, any in category "Translation" are skipped, and a hit without a
    // label gets "-" as the default value.
    QStringList found;
    for (const auto& hit : kit::WebAnalytics::sharedInstance().hits()) {
        if (hit.value(kit::AnalyticsFields::HitType) == kit::AnalyticsFields::EventHit &&
            hit.value(kit::AnalyticsFields::EventCategory) != QLatin1String("Translation")) {
            found << hit.value(kit::AnalyticsFields::EventCategory) + QStringLiteral(" / ") +
                         hit.value(kit::AnalyticsFields::EventAction) + QStringLiteral(" / ") +
                         hit.value(kit::AnalyticsFields::EventLabel, QStringLiteral("-"));
        }
    }
    return found;
}

/// A small application bundle holding the card pictures beside the application's settings, each a plain
/// colour of its own, so a test can tell which picture an image view shows.
class CardPictureBundle {
public:
    // Writes thirteen 25x39 PNGs into "app-bundle" under the data root. It records each file by
    // its colour, copies the application's Info.json and Localizable.json beside them, and points
    // the main bundle there. Tests construct it before present(), so the screen finds these files
    // when it loads card pictures.
    CardPictureBundle() {
        static const char* const names[] = {"tessercard-small-silver.png",
                                            "tessercard-large-silver.png",
                                            "tessercard-small-gold.png",
                                            "tessercard-large-gold.png",
                                            "tessercard-small-avtal10.png",
                                            "tessercard-large-avtal10.png",
                                            "tessercard-small-avtal20.png",
                                            "tessercard-large-avtal20.png",
                                            "tessercard-small-sterngard-dunst.png",
                                            "tessercard-large-sterngard-dunst.png",
                                            "tessercard-small-sterngard-velmo.png",
                                            "tessercard-large-sterngard-velmo.png",
                                            "tessercard-large-sterngard.png"};
        const QDir root(QDir(testsupport::dataRoot()).filePath(QStringLiteral("app-bundle")));
        QDir().mkpath(root.path());
        int hue = 0;
        for (const char* name : names) {
            // The key is the exact colour of pixel (0, 0), so the picture must read back with the
            // same colour it was filled with.
            QImage picture(25, 39, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(hue, 255, 230));
            // The hues run 0, 27, …, 324 over the thirteen names, all distinct and below 360. No
            // two pictures share a key, which matters because a repeated key would overwrite the
            // earlier name in m_names.
            hue += 27;
            EXPECT_TRUE(picture.save(root.filePath(QString::fromLatin1(name))));
            m_names.insert(picture.pixel(0, 0), QString::fromLatin1(name));
        }
        // The application's own settings and texts stay, so only the pictures differ.
        for (const char* file : {"Info.json", "Localizable.json"}) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(":/app/") + QLatin1String(file),
                                    root.filePath(QString::fromLatin1(file))));
        }
        kit::Bundle::setMainBundleRoot(root.path());
    }

    /// The file name of the picture `image` shows, or "none".
    QString nameOf(const kit::Image& image) const {
        // A null image gives "none", and a colour this bundle never wrote gives "unknown", so "no
        // picture" and "a picture from elsewhere" fail differently.
        return image.isNull() ? QStringLiteral("none")
                              : m_names.value(image.bitmap().pixel(0, 0), QStringLiteral("unknown"));
    }

private:
    // Colour of a picture's first pixel, mapped to the file name it was saved as.
    QHash<QRgb, QString> m_names;
};

// The fixture keeps window, root and navigation as members so the presented screen outlives
// present(). appDelegate is installed as the application's delegate in SetUp and cleared in
// TearDown.
class LoyaltyCardTest : public UserTest {
protected:
    // UserTest::SetUp runs first, then the tracker, brand and layout classes are set up before any
    // screen is made. The layout error handler turns every layout complaint into a test failure
    // without stopping the test.
    void SetUp() override {
        UserTest::SetUp();
        kit::WebAnalytics::sharedInstance().trackerWithTrackingId(QStringLiteral("UA-1"));
        basescreentest::installBrand();
        ORVStyledControls::registerLayoutClasses();
        kit::LayoutErrors::setHandler([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
        kit::Application::sharedApplication().setDelegate(appDelegate);
        // The card-page check after a redemption has no guide to open in these tests.
        ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
            QJsonObject{{"Brand", "brisvane"}, {"CreditCardPaymentsEnabled", false}});
    }
    // Clears the delegate so the application holds no pointer into this fixture once it is gone.
    void TearDown() override { kit::Application::sharedApplication().setDelegate(nullptr); }

    /// The screen as the side menu shows it: in its navigation controller, presented, with its
    /// first fetch ended.
    std::shared_ptr<ORVLoyaltyCardViewController> present() {
        // Each call makes a new navigation controller and root, replacing the previous ones, which
        // is why looping tests dismiss before presenting again. The first advance lets the
        // presentation finish, waitUntilIdle waits for the GET that appearing sends, and the
        // second advance lets its answer reach the views. The result is null if the front
        // controller is not the loyalty-card screen, so callers assert on it.
        navigation = ORVLoyaltyCardViewController::viewControllerWrappedInNavigationController();
        root = kit::makeShared<kit::ViewController>();
        window.setRootViewController(root);
        window.makeKeyAndVisible();
        root->presentViewController(navigation, false);
        testsupport::advance(1);
        EXPECT_TRUE(waitUntilIdle());
        testsupport::advance(1);
        return std::dynamic_pointer_cast<ORVLoyaltyCardViewController>(navigation->viewControllers().front());
    }

    /// The stand-in answers the next GET "discount" with a card of `identifier`.
    void scriptCard(const QString& identifier) {
        // Name becomes "Nivå " followed by the identifier, e.g. "avtal2" gives "Nivå avtal2", and
        // Description is always "Rabatt".
        service.script("GET", "discount",
                       sim::Reply::json(QJsonObject{{"Identifier", identifier},
                                                    {"Name", QStringLiteral("Nivå %1").arg(identifier)},
                                                    {"Description", "Rabatt"}}));
    }

    /// The stand-in's next answer to GET "discount": a card of `identifier`, or none.
    void answerWith(const std::optional<QString>& identifier) {
        // An empty 204 stands for "no card". The flip and single-card tests expect it to show the
        // no-discount side.
        if (identifier) {
            scriptCard(*identifier);
        } else {
            service.script("GET", "discount", sim::Reply::empty(204));
        }
    }

    /// `value` lies strictly between the two ends, in either order.
    static bool isBetween(qreal value, qreal end, qreal otherEnd) {
        // Both ends are excluded. isBetween(-45, -90, 0) is true, while isBetween(0, -90, 0) and
        // isBetween(-90, -90, 0) are false, so a finished animation does not pass as one in
        // progress.
        return value > std::min(end, otherEnd) && value < std::max(end, otherEnd);
    }
    /// Every edge of `frame` lies strictly between those of `from` and `to` where they differ.
    static bool isBetween(const QRect& frame, const QRect& from, const QRect& to) {
        // An edge that does not change between from and to must match exactly, while a changing
        // one must lie strictly inside. With widths 100 and 250 and equal tops, a frame of width
        // 175 at the same top passes, but one of width 250 or with a moved top fails.
        const auto edge = [](qreal value, qreal a, qreal b) {
            return a == b ? value == a : isBetween(value, a, b);
        };
        return edge(frame.left(), from.left(), to.left()) && edge(frame.top(), from.top(), to.top()) &&
               edge(frame.width(), from.width(), to.width()) &&
               edge(frame.height(), from.height(), to.height());
    }

    /// Where the large card lies on the screen's view.
    static QRect largeCardFrame(ORVLoyaltyCardViewController& screen) {
        // A 250x394 frame centred with integer division. A view 375 wide and 603 high gives x
        // (375-250)/2 = 62 and y (603-394)/2 = 104.
        return QRect((screen.view()->width() - 250) / 2, (screen.view()->height() - 394) / 2, 250, 394);
    }

    // Goes through the touch path at the widget's centre in window coordinates, unlike
    // QTest::mouseClick on the widget itself.
    void tap(QWidget* widget) { touchscreen::tap(window, touchscreen::centreOf(*widget)); }

    // Sets the card on the signed-in user directly, without a request, always with identifier
    // "VB-10". currentUser() is dereferenced, so a user must be signed in first. The screen shows
    // the card only once a test calls displayDiscountCard or resetCodeView.
    static void storeCard(const QString& name, const QString& description) {
        auto card = std::make_shared<ORVDiscountInformation>();
        card->setIdentifier(QStringLiteral("VB-10"));
        card->setName(name);
        card->setDescription(description);
        ORVUserManager::sharedManager().currentUser()->setDiscountInformation(card);
    }

    /// Types `code` into the code alert and touches the button of `index`.
    static void answerCodeAlert(const QString& code, int index) {
        // ASSERT_NE returns only from this helper, so the calling test carries on after a missing
        // alert. Tests pass index 1 to send the code and 0 to cancel.
        const auto alert = kit::AlertView::visibleAlert();
        ASSERT_NE(alert, nullptr);
        ASSERT_NE(alert->textFieldAtIndex(0), nullptr);
        alert->textFieldAtIndex(0)->setText(code);
        QTest::mouseClick(alert->buttonAtIndex(index), Qt::LeftButton);
    }

    // Made per test and set as the application's delegate in SetUp. The first test checks that the
    // navigation controller's delegate is this object.
    std::shared_ptr<ORVAppDelegate> appDelegate = std::make_shared<ORVAppDelegate>();
    kit::Window window;
    std::shared_ptr<kit::ViewController> root;
    std::shared_ptr<ORVNavigationViewController> navigation;
};

} // namespace

// Nobody is signed in, so appearing sends no GET "discount" and the card-less layout is used for
// the brand set in SetUp.
TEST_F(LoyaltyCardTest, TheScreenIsTheRootOfANavigationControllerLedByTheApplicationDelegate) {
    const auto screen = present();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(navigation->delegate().get(),
              static_cast<kit::NavigationControllerDelegate*>(appDelegate.get()));
    EXPECT_EQ(screen->layoutName(), ORVLoyaltyCardViewController::CardLessLayoutName);
    EXPECT_EQ(screen->title(), text("menu_contract"));
    EXPECT_EQ(screen->screenName(), "Tessercard");
    EXPECT_TRUE(service.requests("GET", "discount").isEmpty()) << "no passenger, no fetch";

    // The left bar button closes the screen. After it fires and a frame passes, root presents
    // nothing.
    const auto close = screen->navigationItem().leftBarButtonItem();
    ASSERT_NE(close, nullptr);
    close->trigger();
    testsupport::advance(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

// The brand is switched before each present(), and each case dismisses so the next present()
// starts with no screen shown.
TEST_F(LoyaltyCardTest, OtherBrandsCallTheScreenTheirOffersAndUseTheirLayouts) {
    const struct {
        const char* brand;
        QString layout;
    } cases[] = {{"orvanta", ORVLoyaltyCardViewController::MultiCardLayoutName},
                 {"dunstave", ORVLoyaltyCardViewController::SingleCardLayoutName},
                 {"velmora", ORVLoyaltyCardViewController::SingleCardLayoutName}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.brand);
        basescreentest::setBrandIdentifier(QString::fromLatin1(c.brand));
        const auto screen = present();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->layoutName(), c.layout);
        EXPECT_EQ(screen->title(), text("menu_campaign"));
        root->dismissViewController(false);
        testsupport::advance(1);
    }
}

// The description carries a backslash and "n" as two characters, from the C++ "\\n". The label is
// expected to show a real line break instead.
TEST_F(LoyaltyCardTest, EveryAppearanceFetchesTheDiscountAndShowsIt) {
    signInEva();
    service.script("GET", "discount",
                   sim::Reply::json(QJsonObject{{"Identifier", "VB-10"},
                                                {"Name", "Vallby 10 %"},
                                                {"Description", "Tio procent\\npå alla resor"}}));
    const auto screen = present();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(service.requests("GET", "discount").size(), 1);
    testsupport::advance(1);
    EXPECT_TRUE(screen->activeDiscountView()->isVisible());
    EXPECT_FALSE(screen->noDiscountView()->isVisible());
    EXPECT_EQ(screen->discountHeaderLabel()->text(), text("your_discount_code"));
    EXPECT_EQ(screen->discountLevelLabel()->text(), "Vallby 10 %");
    EXPECT_EQ(screen->discountBodyLabel()->text(), "Tio procent\npå alla resor")
        << "the service's written line break becomes a real one";

    // Dismissing and presenting the same navigation controller again counts as a new appearance
    // and sends a second GET, taking the count from 1 to 2.
    root->dismissViewController(false);
    testsupport::advance(1);
    root->presentViewController(navigation, false);
    testsupport::advance(1);
    EXPECT_TRUE(waitUntilIdle());
    EXPECT_EQ(service.requests("GET", "discount").size(), 2);
}

// The long text is one sentence repeated 30 times. The body label stops at 230 pixels, and each
// view below is checked to follow the body's actual height.
TEST_F(LoyaltyCardTest, ALongDescriptionIsCappedAndWhatIsBelowMovesWithIt) {
    signInEva();
    const auto screen = present();
    ASSERT_NE(screen, nullptr);
    const struct {
        const char* name;
        QString description;
        bool capped;
    } cases[] = {{"short", "Tio procent rabatt.", false},
                 {"long", QString("Rabatt på alla resor i hela staden. ").repeated(30), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeCard(QStringLiteral("Guld"), c.description);
        screen->displayDiscountCard(false);
        testsupport::processEvents();
        kit::Label* body = screen->discountBodyLabel();
        const int needed = body->heightForWidth(body->width());
        if (c.capped) {
            EXPECT_GT(needed, 230);
            EXPECT_EQ(body->height(), 230);
        } else {
            EXPECT_LT(body->height(), 230);
        }
        const QRect bodyFrame = body->geometry();
        // QRect::bottom() is top + height - 1, so bottom() + 1 is the first row below a view. A
        // header at y 100 with height 20 has bottom 119, which puts the body at 125 with a 5-pixel
        // gap.
        EXPECT_EQ(body->y(), screen->discountHeaderLabel()->geometry().bottom() + 1 + 5);
        EXPECT_EQ(screen->discountLevelLabel()->y(), bodyFrame.bottom() + 1 + 15);
        EXPECT_EQ(screen->enterNewCodeButton()->y(),
                  screen->discountLevelLabel()->geometry().bottom() + 1 + 20);
        // The background ends 20 pixels below the enter-new-code button, so its height grows with
        // the capped body.
        EXPECT_EQ(screen->backgroundView()->height(),
                  screen->enterNewCodeButton()->geometry().bottom() + 1 + 20);
    }
}

// A 500 answer carrying a message leaves the stored card "Guld" on screen and shows the message
// text as the only alert.
TEST_F(LoyaltyCardTest, AFailedFetchKeepsWhatIsShownAndTellsThePassenger) {
    signInEva();
    storeCard(QStringLiteral("Guld"), QStringLiteral("Rabatt"));
    service.script("GET", "discount", sim::Reply::message(500, QStringLiteral("Tjänsten är nere.")));
    const auto screen = present();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->activeDiscountView()->isVisible());
    EXPECT_EQ(screen->discountLevelLabel()->text(), "Guld");
    EXPECT_EQ(shownAlerts(), QStringList{QStringLiteral("Tjänsten är nere.")});
}

// None of these answers may raise an alert. An empty 204 and a JSON array show no card, while an
// object with wrongly typed fields still shows the discount view.
TEST_F(LoyaltyCardTest, DiscountAnswersOfTheWrongShapeAreReadLeniently) {
    signInEva();
    const struct {
        const char* name;
        sim::Reply reply;
        bool shown;
    } cases[] = {
        {"no card", sim::Reply::empty(204), false},
        {"a list", sim::Reply::json(QJsonArray{1, 2}), false},
        {"wrong types", sim::Reply::json(QJsonObject{{"Identifier", 7}, {"Name", true}, {"Description", 3}}),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.script("GET", "discount", c.reply);
        const auto screen = present();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(shownAlerts().isEmpty());
        EXPECT_EQ(screen->activeDiscountView()->isVisible(), c.shown);
        root->dismissViewController(false);
        testsupport::advance(1);
    }
}

// With an empty code row, submitCode sends no PUT, so the later request is the only one sent.
TEST_F(LoyaltyCardTest, RedeemingAValidCodeInTheRowShowsTheCard) {
    signInEva();
    const auto screen = present();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->noDiscountView()->isVisible());
    ASSERT_NE(screen->codeTextCell(), nullptr);
    screen->submitCode(nullptr);
    EXPECT_TRUE(service.requests("PUT", "discount").isEmpty()) << "an empty row sends nothing";

    screen->codeTextCell()->textField()->setText(QStringLiteral("vallby10"));
    QTest::mouseClick(screen->enterCodeButton(), Qt::LeftButton);
    EXPECT_TRUE(waitUntilIdle());
    testsupport::advance(2);
    // The PUT body holds only "Code", with the text exactly as typed.
    EXPECT_EQ(received("PUT", "discount").jsonObject(), (QJsonObject{{"Code", "vallby10"}}));
    EXPECT_TRUE(screen->activeDiscountView()->isVisible());
    EXPECT_EQ(screen->discountLevelLabel()->text(), "Vallby 10 %");
    // The label is "-", meaning no label was sent, so the typed code does not appear in the event.
    EXPECT_TRUE(events().contains("Rabattkod / success / -")) << "the code never goes to analytics";
    EXPECT_TRUE(shownAlerts().isEmpty());
}

// Each case opens the code alert, sends its code with button 1 and expects exactly one alert, one
// last event, and no card shown.
TEST_F(LoyaltyCardTest, RefusedCodesAreExplained) {
    signInEva();
    const auto screen = present();
    ASSERT_NE(screen, nullptr);
    const struct {
        const char* code;
        std::optional<sim::Reply> scripted;
        QString alert;
        QString event;
    } cases[] = {
        {"NOPE", std::nullopt, text("incorrect_discount_code"), "Rabattkod / incorrect / -"},
        {"FORETAG", std::nullopt, text("not_eligible_for_discount"),
         "Rabattkod / not_eligible_for_discount / -"},
        {"ANNAN", sim::Reply::message(400, "Koden är spärrad.").withHeader("Warning", "not-eligible"),
         "Koden är spärrad.", "Rabattkod / error_unknown / -"},
        {"INGEN", sim::Reply::message(400, "Fel."), "Fel.", "Rabattkod / error_unknown / -"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        if (c.scripted) {
            service.script("PUT", "discount", *c.scripted);
        }
        screen->openCodeInput(nullptr);
        answerCodeAlert(QString::fromLatin1(c.code), 1);
        EXPECT_TRUE(waitUntilIdle());
        testsupport::advance(1);
        EXPECT_EQ(shownAlerts(), QStringList{c.alert});
        EXPECT_EQ(events().last(), c.event);
        EXPECT_FALSE(screen->activeDiscountView()->isVisible());
    }
}

// Opening the alert logs a button_press event with its label. Sending an empty code logs nothing
// and sends nothing, while cancelling logs "abort" under a different category.
TEST_F(LoyaltyCardTest, TheCodeAlertSendsNothingWhenEmptyAndLogsACancel) {
    signInEva();
    const auto screen = present();
    ASSERT_NE(screen, nullptr);
    screen->openCodeInput(nullptr);
    const auto alert = kit::AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), text("enter_discount_code"));
    EXPECT_EQ(alert->alertViewStyle(), kit::AlertView::Style::PlainTextInput);
    EXPECT_EQ(events().last(), "Rabattkod / button_press / Ange kod");
    // The count taken here lets the empty send be checked for adding no event at all.
    const qsizetype before = events().size();
    answerCodeAlert(QString(), 1);
    testsupport::advance(1);
    EXPECT_TRUE(waitUntilIdle());
    EXPECT_TRUE(service.requests("PUT", "discount").isEmpty());
    EXPECT_EQ(events().size(), before) << "an empty code logs nothing";

    screen->openCodeInput(nullptr);
    answerCodeAlert(QStringLiteral("VALLBY10"), 0);
    testsupport::advance(1);
    EXPECT_TRUE(service.requests("PUT", "discount").isEmpty());
    EXPECT_EQ(events().last(), "Ange rabattkod / abort / -");
}

// With a card stored, resetCodeView presents the information page inside its own navigation
// controller, and the page shows the stored name and body with "\\n" turned into a line break.
TEST_F(LoyaltyCardTest, TheInformationPageLeadsBackToTheCodeAlert) {
    signInEva();
    const auto screen = present();
    ASSERT_NE(screen, nullptr);
    storeCard(QStringLiteral("Guld"), QStringLiteral("Rad ett\\nRad två"));
    screen->resetCodeView(nullptr);
    testsupport::advance(1);
    const auto pageNavigation =
        std::dynamic_pointer_cast<ORVNavigationViewController>(screen->presentedViewController());
    ASSERT_NE(pageNavigation, nullptr);
    const auto page = std::dynamic_pointer_cast<ORVLoyaltyCardInformationViewController>(
        pageNavigation->viewControllers().front());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->screenName(), "Tessercard: Information");
    EXPECT_EQ(page->discountLevelLabel()->text(), "Guld");
    EXPECT_EQ(page->discountBodyLabel()->text(), "Rad ett\nRad två");
    EXPECT_EQ(page->redeemCodeButton()->height(), 50);

    // The redeem button closes the page and opens the code alert in its place.
    QTest::mouseClick(page->redeemCodeButton(), Qt::LeftButton);
    testsupport::advance(1);
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    ASSERT_NE(kit::AlertView::visibleAlert(), nullptr);
    EXPECT_EQ(kit::AlertView::visibleAlert()->title(), text("enter_discount_code"));
}

// Works without a signed-in passenger. The button's title is compared case-insensitively with its
// localized text.
TEST_F(LoyaltyCardTest, TheRecruitmentFormOpensInItsNavigationController) {
    const auto screen = present();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->openRecruitmentFormButton(), nullptr);
    EXPECT_EQ(screen->openRecruitmentFormButton()->title().toLower(),
              text("booking_created_register_button_recruitment").toLower());
    QTest::mouseClick(screen->openRecruitmentFormButton(), Qt::LeftButton);
    testsupport::advance(1);
    const auto form =
        std::dynamic_pointer_cast<ORVNavigationViewController>(screen->presentedViewController());
    ASSERT_NE(form, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ORVRecruitmentFormViewController>(form->viewControllers().front()),
              nullptr);
}

// Appearing with no card shows the no-discount side without a flip. A card arriving flips from the
// right, and losing it flips from the left.
TEST_F(LoyaltyCardTest, TheDiscountComesAndGoesWithAFlipOfEightTenthsOfASecond) {
    signInEva();
    service.script("GET", "discount", sim::Reply::empty(204));
    const auto screen = present();
    ASSERT_NE(screen, nullptr);
    QWidget* container = screen->activeDiscountView()->parentWidget();
    EXPECT_EQ(kit::SnapshotTransition::runningTransition(container), nullptr) << "no flip on appearing";

    const struct {
        const char* name;
        std::optional<QString> identifier;
        kit::FlipTransition::Direction direction;
        bool discountShown;
    } cases[] = {
        {"a discount comes", QStringLiteral("VB-10"), kit::FlipTransition::Direction::FromRight, true},
        {"the discount goes", std::nullopt, kit::FlipTransition::Direction::FromLeft, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerWith(c.identifier);
        screen->updateDiscount();
        EXPECT_TRUE(waitUntilIdle());
        const auto* flip =
            qobject_cast<kit::FlipTransition*>(kit::SnapshotTransition::runningTransition(container));
        ASSERT_NE(flip, nullptr);
        EXPECT_EQ(flip->direction(), c.direction);
        // The new side is already visible while the flip runs, so only the snapshot animates.
        EXPECT_EQ(screen->activeDiscountView()->isVisible(), c.discountShown) << "the new side is in place";
        // The flip takes 0.8 s: it is still running at 0.75 s and gone by 0.85 s.
        testsupport::advance(0.75);
        EXPECT_NE(kit::SnapshotTransition::runningTransition(container), nullptr);
        testsupport::advance(0.1);
        EXPECT_EQ(kit::SnapshotTransition::runningTransition(container), nullptr);

        // The same answer again leaves the shown side unchanged, so no flip starts.
        answerWith(c.identifier);
        screen->updateDiscount();
        EXPECT_TRUE(waitUntilIdle());
        EXPECT_EQ(kit::SnapshotTransition::runningTransition(container), nullptr)
            << "the side already shown is not flipped again";
    }
}

// For each brand, a level's identifier picks one large picture, or none. With no picture the
// no-discount view shows instead, e.g. "avtal10" has a card for velmora but none for dunstave.
TEST_F(LoyaltyCardTest, TheSingleCardLayoutShowsTheLevelsCardAndItsLabelsFollowAnyDiscount) {
    CardPictureBundle pictures;
    signInEva();
    const struct {
        const char* brand;
        std::optional<QString> identifier;
        QString picture;
    } cases[] = {
        {"dunstave", QStringLiteral("silver"), "tessercard-large-silver.png"},
        {"dunstave", QStringLiteral("plus"), "tessercard-large-gold.png"},
        {"dunstave", QStringLiteral("Taxa 70"), "tessercard-large-sterngard.png"},
        {"dunstave", QStringLiteral("avtal10"), "none"},
        {"velmora", QStringLiteral("avtal10"), "tessercard-large-avtal10.png"},
        {"velmora", QStringLiteral("avtal20"), "tessercard-large-avtal20.png"},
        {"velmora", QStringLiteral("silver"), "none"},
        {"velmora", std::nullopt, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.brand) + " " + c.identifier.value_or("no discount").toStdString());
        basescreentest::setBrandIdentifier(QString::fromLatin1(c.brand));
        answerWith(c.identifier);
        const auto screen = present();
        ASSERT_NE(screen, nullptr);
        const bool cardShown = c.picture != "none";
        EXPECT_EQ(screen->activeDiscountView()->isVisible(), cardShown);
        EXPECT_EQ(screen->noDiscountView()->isVisible(), !cardShown);
        if (cardShown) {
            EXPECT_EQ(pictures.nameOf(screen->discountCardImage()->image()), c.picture);
            // The large card is turned by -90 degrees and sits centred in largeCardFrame's 250x394
            // box.
            EXPECT_EQ(screen->discountCardImage()->rotation(), -90);
            EXPECT_EQ(screen->discountCardImage()->geometry(), largeCardFrame(*screen));
        }
        // The tagged labels follow whether there is a discount at all, not whether it has a card.
        const bool anyDiscount = c.identifier.has_value();
        // The tag labels are found by object name, since the screen offers no accessor for them.
        auto* lower = screen->view()->findChild<kit::Label*>("noDiscountTagLabel");
        auto* upper = screen->view()->findChild<kit::Label*>("discountTagLabel");
        ASSERT_TRUE(lower && upper);
        EXPECT_EQ(lower->isHidden(), anyDiscount);
        EXPECT_EQ(upper->isHidden(), !anyDiscount);
        root->dismissViewController(false);
        testsupport::advance(1);
    }
}

namespace {

/// On the default and the smallest phone: the profile is in place before the window is made.
class LoyaltyCardOnPhones : private testsupport::ProfileScope,
                            public LoyaltyCardTest,
                            public testing::WithParamInterface<const char*> {
protected:
    // The parameter is the device profile, "375x667" or "320x480", handed to ProfileScope.
    LoyaltyCardOnPhones() : ProfileScope(GetParam()) {}

    // Maps the widget's origin to its top-level window and keeps its size, so frames from
    // different parents can be compared.
    static QRect inWindow(const QWidget& widget) {
        return QRect(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size());
    }

    /// The label lies on the screen and shows its whole text.
    void expectWhole(const kit::Label& label) {
        // Joining the visible lines with spaces and simplifying both sides ignores how the text
        // wraps, but a dropped or cut word still fails. The height check catches a last line
        // clipped below.
        SCOPED_TRACE(label.objectName().toStdString());
        EXPECT_TRUE(window.rect().contains(inWindow(label))) << "on the screen";
        EXPECT_EQ(label.visibleLines().join(u' ').simplified(), label.text().simplified());
        EXPECT_LE(label.heightForWidth(label.width()), label.height()) << "no line cut off below";
    }
};

} // namespace

// The information panel must sit 24 pixels from each side and 40 from the top of the page, with
// each label whole and inside it.
TEST_P(LoyaltyCardOnPhones, TheInformationPanelSpansTheWidthLessItsMarginsWithItsTextsWhole) {
    signInEva();
    const auto screen = present();
    ASSERT_NE(screen, nullptr);
    storeCard(QStringLiteral("Business 10 %"),
              QStringLiteral("10 % off every trip you book in the app.\\nThe discount is taken off the "
                             "fare when the trip is over."));
    screen->resetCodeView(nullptr);
    testsupport::advance(1);
    const auto pageNavigation =
        std::dynamic_pointer_cast<ORVNavigationViewController>(screen->presentedViewController());
    ASSERT_NE(pageNavigation, nullptr);
    const auto page = std::dynamic_pointer_cast<ORVLoyaltyCardInformationViewController>(
        pageNavigation->viewControllers().front());
    ASSERT_NE(page, nullptr);
    const QRect shown = inWindow(*page->view());
    ASSERT_EQ(shown.width(), window.width());
    const QRect panel = inWindow(*page->backgroundView());
    EXPECT_EQ(panel.left() - shown.left(), 24);
    // Both right() values carry the same -1, so their difference is the true margin.
    EXPECT_EQ(shown.right() - panel.right(), 24);
    EXPECT_EQ(panel.top() - shown.top(), 40);
    for (const kit::Label* label :
         {page->discountHeaderLabel(), page->discountLevelLabel(), page->discountBodyLabel()}) {
        expectWhole(*label);
        EXPECT_TRUE(panel.contains(inWindow(*label)));
    }
    testsupport::saveShot(window, kit::DeviceProfile::current(), QStringLiteral("loyalty-information"));
    const QRect button = inWindow(*page->redeemCodeButton());
    // The -1 turns panel.bottom() into the gap between the two views, which must be 30 pixels.
    EXPECT_EQ(button.top() - panel.bottom() - 1, 30) << "under the panel";
    // A one-pixel allowance lets centring round either way on an odd width.
    EXPECT_LE(std::abs(button.center().x() - shown.center().x()), 1) << "centred";
    tap(page->redeemCodeButton());
    testsupport::advance(1);
    EXPECT_NE(kit::AlertView::visibleAlert(), nullptr) << "the button takes a touch";
}

// In the multi-card layout, the two small cards sit 24 pixels from the screen's edges, share one
// size and stay at least 15 pixels apart.
TEST_P(LoyaltyCardOnPhones, TheSmallCardsAndTheInfoButtonOfTheMultiCardLayoutLieOnTheScreen) {
    CardPictureBundle pictures;
    basescreentest::setBrandIdentifier(QStringLiteral("orvanta"));
    signInEva();
    scriptCard(QStringLiteral("avtal2"));
    const auto screen = present();
    ASSERT_NE(screen, nullptr);
    const QRect shown = inWindow(*screen->view());
    ASSERT_EQ(shown.width(), window.width());
    const QRect dunstave = inWindow(*screen->duCardImageView());
    const QRect velmora = inWindow(*screen->velmoCardImageView());
    EXPECT_EQ(dunstave.left() - shown.left(), 24);
    EXPECT_EQ(shown.right() - velmora.right(), 24);
    EXPECT_EQ(dunstave.size(), velmora.size());
    EXPECT_GE(velmora.left() - dunstave.right() - 1, 15) << "apart";
    testsupport::saveShot(window, kit::DeviceProfile::current(), QStringLiteral("loyalty-multi-card"));

    // Tapping a small card makes it large and shows the info button 16 pixels from the right edge.
    // Tapping that button opens the information page.
    tap(screen->velmoCardImageView());
    testsupport::advance(1);
    kit::Button* info = screen->infoButton();
    ASSERT_FALSE(info->isHidden());
    testsupport::saveShot(window, kit::DeviceProfile::current(), QStringLiteral("loyalty-multi-card-large"));
    EXPECT_TRUE(shown.contains(inWindow(*info)));
    EXPECT_EQ(shown.right() - inWindow(*info).right(), 16);
    tap(info);
    testsupport::advance(1);
    const auto pageNavigation =
        std::dynamic_pointer_cast<ORVNavigationViewController>(screen->presentedViewController());
    ASSERT_NE(pageNavigation, nullptr) << "the info button opens the information page";
    EXPECT_NE(std::dynamic_pointer_cast<ORVLoyaltyCardInformationViewController>(
                  pageNavigation->viewControllers().front()),
              nullptr);
}

// With no passenger the card-less page shows. Its heading must sit 40 pixels below the top of the
// view, and the heading and body must show whole.
TEST_P(LoyaltyCardOnPhones, TheHeadingKeepsThePagesTopMarginUnderTheTitleBar) {
    const auto screen = present();
    ASSERT_NE(screen, nullptr);
    const QRect shown = inWindow(*screen->view());
    const QRect heading = inWindow(*screen->headerLabel());
    EXPECT_EQ(heading.top() - shown.top(), 40);
    testsupport::saveShot(window, kit::DeviceProfile::current(), QStringLiteral("loyalty-empty"));
    expectWhole(*screen->headerLabel());
    expectWhole(*screen->bodyTextView());
}

// The profiles are named "phone" and "small" in the test names.
INSTANTIATE_TEST_SUITE_P(Profiles, LoyaltyCardOnPhones, testing::Values("375x667", "320x480"),
                         [](const auto& info) {
                             return std::string(info.param) == "375x667" ? "phone" : "small";
                         });

// In the multi-card layout, a level shows one small picture in each of the two image views. An
// unknown identifier such as "VB-10" shows neither and falls back to the no-discount view.
TEST_F(LoyaltyCardTest, TheMultiCardLayoutShowsBothSmallCardsOfALevelInItsTable) {
    CardPictureBundle pictures;
    basescreentest::setBrandIdentifier(QStringLiteral("orvanta"));
    signInEva();
    const struct {
        QString identifier;
        QString dunstave;
        QString velmora;
    } cases[] = {
        {"Taxa 70", "tessercard-small-sterngard-dunst.png", "tessercard-small-sterngard-velmo.png"},
        {"avtal1", "tessercard-small-silver.png", "tessercard-small-avtal10.png"},
        {"avtal2", "tessercard-small-gold.png", "tessercard-small-avtal20.png"},
        {"VB-10", "none", "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier.toStdString());
        scriptCard(c.identifier);
        const auto screen = present();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(pictures.nameOf(screen->duCardImageView()->image()), c.dunstave);
        EXPECT_EQ(pictures.nameOf(screen->velmoCardImageView()->image()), c.velmora);
        const bool known = c.dunstave != "none";
        EXPECT_EQ(screen->activeDiscountView()->isVisible(), known);
        EXPECT_EQ(screen->noDiscountView()->isVisible(), !known);
        root->dismissViewController(false);
        testsupport::advance(1);
    }
}

// Tapping a small card makes the other card hide at once while the tapped one takes its large
// picture and the info button shows. The card then grows and turns over 0.4 s before the carousel
// replaces both image views.
TEST_F(LoyaltyCardTest, ASmallCardGrowsIntoAnEndlessCarouselAndATappedPageShrinksTheCardsBack) {
    CardPictureBundle pictures;
    basescreentest::setBrandIdentifier(QStringLiteral("orvanta"));
    signInEva();
    scriptCard(QStringLiteral("avtal2"));
    const auto screen = present();
    ASSERT_NE(screen, nullptr);
    kit::ImageView* dunstave = screen->duCardImageView();
    kit::ImageView* velmora = screen->velmoCardImageView();
    const QRect dunstaveSmall = dunstave->geometry();
    const QRect velmoraSmall = velmora->geometry();
    EXPECT_TRUE(screen->isShowingSmallCard());
    EXPECT_TRUE(screen->infoButton()->isHidden());

    tap(velmora);
    EXPECT_FALSE(screen->isShowingSmallCard());
    EXPECT_TRUE(dunstave->isHidden()) << "the other card makes way";
    EXPECT_FALSE(velmora->isHidden());
    EXPECT_EQ(pictures.nameOf(velmora->image()), "tessercard-large-avtal20.png");
    EXPECT_FALSE(screen->infoButton()->isHidden());
    // The tapped card ends 2 pixels below the centred frame, while the other card ends at the
    // centred frame itself.
    const QRect velmoraLarge = largeCardFrame(*screen).translated(0, 2);
    // The card grows and turns over 0.4 s.
    testsupport::advance(0.2);
    EXPECT_TRUE(isBetween(velmora->rotation(), -90, 0)) << velmora->rotation();
    EXPECT_TRUE(isBetween(velmora->geometry(), velmoraSmall, velmoraLarge));
    testsupport::advance(0.15);
    // At 0.35 s the card is still growing, so the carousel does not exist yet and the tapped card
    // is still visible.
    EXPECT_EQ(screen->cardsScrollView(), nullptr) << "the carousel comes once the card has grown";
    EXPECT_FALSE(velmora->isHidden());

    testsupport::advance(0.1);
    EXPECT_EQ(velmora->rotation(), -90);
    EXPECT_EQ(velmora->geometry(), velmoraLarge);
    EXPECT_EQ(dunstave->geometry(), largeCardFrame(*screen));
    InfinitePagingView* carousel = screen->cardsScrollView();
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(carousel->parentWidget(), screen->activeDiscountView());
    EXPECT_TRUE(dunstave->isHidden() && velmora->isHidden());
    QStringList pages;
    for (const auto& page : carousel->pageViews()) {
        auto* card = qobject_cast<kit::ImageView*>(page.data());
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->rotation(), -90);
        pages << pictures.nameOf(card->image());
    }
    // Four pages alternate the two large pictures, starting with the tapped one, so the carousel
    // can wrap both ways. lastPageIndex 2 puts the tapped card's second copy on screen.
    EXPECT_EQ(pages, (QStringList{"tessercard-large-avtal20.png", "tessercard-large-gold.png",
                                  "tessercard-large-avtal20.png", "tessercard-large-gold.png"}));
    EXPECT_EQ(carousel->lastPageIndex(), 2) << "the tapped card shows first";

    // One swipe on: the dunstave card comes to rest in the middle, with pages on both sides.
    kit::ScrollView* inner = carousel->innerScrollView();
    // Moving the content to three page widths and reporting the end of deceleration acts as one
    // swipe. The carousel then re-centres, so page 2 shows the other card.
    inner->setContentOffset(QPointF(3 * inner->width(), 0));
    carousel->scrollViewDidEndDecelerating(*inner);
    QWidget* onScreen = carousel->pageViews().at(2);
    EXPECT_EQ(pictures.nameOf(qobject_cast<kit::ImageView*>(onScreen)->image()), "tessercard-large-gold.png");

    // Tapping the shown page removes the carousel at once. The card not shown returns to small
    // straight away, while the shown card shrinks over about 0.4 s before both show their small
    // pictures again.
    tap(onScreen);
    EXPECT_EQ(screen->cardsScrollView(), nullptr);
    EXPECT_TRUE(screen->isShowingSmallCard());
    EXPECT_TRUE(screen->infoButton()->isHidden());
    EXPECT_EQ(velmora->rotation(), 0) << "the card not tapped is back at once";
    EXPECT_EQ(velmora->geometry(), velmoraSmall);
    testsupport::advance(0.2);
    EXPECT_TRUE(isBetween(dunstave->rotation(), -90, 0)) << dunstave->rotation();
    EXPECT_TRUE(isBetween(dunstave->geometry(), dunstaveSmall, largeCardFrame(*screen)));
    testsupport::advance(0.25);
    for (const auto& [card, small, picture] :
         {std::tuple{dunstave, dunstaveSmall, QStringLiteral("tessercard-small-gold.png")},
          std::tuple{velmora, velmoraSmall, QStringLiteral("tessercard-small-avtal20.png")}}) {
        EXPECT_FALSE(card->isHidden());
        EXPECT_EQ(card->rotation(), 0);
        EXPECT_EQ(card->geometry(), small);
        EXPECT_EQ(pictures.nameOf(card->image()), picture);
    }
    // A further 0.5 s confirms that the shrink ends without starting a new carousel.
    testsupport::advance(0.5);
    EXPECT_EQ(screen->cardsScrollView(), nullptr) << "shrinking opens no carousel";
}

// Taps every 0.1 s make the card grow, shrink and grow again before any change can finish.
// Afterwards exactly one carousel should exist, and shrinking must put each card back in its first
// frame.
TEST_F(LoyaltyCardTest, TapsDuringTheChangeOfSizeKeepEachCardsPlaceAndOpenOneCarousel) {
    CardPictureBundle pictures;
    basescreentest::setBrandIdentifier(QStringLiteral("orvanta"));
    signInEva();
    scriptCard(QStringLiteral("avtal2"));
    const auto screen = present();
    ASSERT_NE(screen, nullptr);
    kit::ImageView* dunstave = screen->duCardImageView();
    kit::ImageView* velmora = screen->velmoCardImageView();
    const QRect dunstaveSmall = dunstave->geometry();
    const QRect velmoraSmall = velmora->geometry();
    // Counts carousels among the discount view's direct children, so a second one left behind
    // would show as 2.
    const auto carousels = [&screen] {
        return screen->activeDiscountView()
            ->findChildren<InfinitePagingView*>(Qt::FindDirectChildrenOnly)
            .size();
    };

    // Grow, shrink and grow again, each tap a tenth of a second after the last.
    for (int taps = 0; taps < 3; ++taps) {
        tap(velmora);
        testsupport::advance(0.1);
    }
    testsupport::advance(1);
    EXPECT_FALSE(screen->isShowingSmallCard());
    EXPECT_EQ(carousels(), 1) << "the carousel opens once";
    ASSERT_NE(screen->cardsScrollView(), nullptr);

    tap(screen->cardsScrollView()->pageViews().at(2));
    testsupport::advance(1);
    EXPECT_TRUE(screen->isShowingSmallCard());
    EXPECT_EQ(carousels(), 0);
    EXPECT_EQ(dunstave->geometry(), dunstaveSmall) << "back in its place";
    EXPECT_EQ(velmora->geometry(), velmoraSmall) << "back in its place";
    EXPECT_EQ(velmora->rotation(), 0);
}

TEST_F(LoyaltyCardTest, ALateDiscountAnswerReachingTheScreenLetGoRebuildsNothingThatFails) {
    signInEva();
    auto screen = present();
    ASSERT_NE(screen, nullptr);
    // As at the window's end: its screens let go and deleted, their views with them; the card
    // screen, held weakly by the answer of its GET "discount", is let go last.
    QPointer<ORVLoyaltyCardViewController> letGo(screen.get());
    window.setRootViewController(nullptr);
    root.reset();
    navigation.reset();
    // Three rounds give deferred deletions of the released screens and views time to run.
    for (int round = 0; round < 3; ++round) {
        testsupport::processEvents();
    }
    ASSERT_FALSE(screen->isViewLoaded());
    screen.reset();
    // The controller must still exist after the test drops its last pointer, or the call below
    // would reach nothing.
    ASSERT_FALSE(letGo.isNull());

    letGo->displayDiscountCard(true); // what the answer does, which loads the view again
    testsupport::processEvents();
    EXPECT_TRUE(letGo.isNull()) << "it goes all the same";
}
namespace {

/// The business-account page on a phone of the parameter's size, typed in as a passenger does.
class LoyaltyCardKeyboardTest : private testsupport::ProfileScope,
                                public LoyaltyCardTest,
                                public testing::WithParamInterface<const char*> {
protected:
    LoyaltyCardKeyboardTest() : ProfileScope(GetParam()) {}

    // Vertical position of the widget's origin in its window, compared before and after the
    // keyboard appears.
    static int windowTop(const QWidget& widget) { return widget.mapTo(widget.window(), QPoint()).y(); }
};

} // namespace

// A click on the code field leaves the page where it was drawn, so Confirm is where the passenger
// saw it, above the keyboard.
TEST_P(LoyaltyCardKeyboardTest, TheCodeFieldKeepsThePageInPlaceAndConfirmAboveTheKeyboard) {
    signInEva();
    const auto screen = present();
    ASSERT_NE(screen, nullptr);
    kit::TextField* field = screen->codeTextCell()->textField();
    // Both positions are taken before the click, so any move caused by the keyboard shows as a
    // larger value afterwards.
    const int fieldTop = windowTop(*field);
    const int buttonTop = windowTop(*screen->enterCodeButton());
    ASSERT_TRUE(glass::click(*field));
    testsupport::advance(1);
    ASSERT_TRUE(kit::Keyboard::sharedKeyboard().isVisible());
    EXPECT_LE(windowTop(*field), fieldTop) << "the page does not move down";
    EXPECT_LE(windowTop(*screen->enterCodeButton()), buttonTop);
    // Types into the focused field through the keyboard rather than setting the text, so the page
    // goes through real input.
    glass::type(window, QStringLiteral("vallby10"));
    ASSERT_TRUE(glass::click(*screen->enterCodeButton()));
    EXPECT_TRUE(waitUntilIdle());
    testsupport::advance(2);
    EXPECT_EQ(received("PUT", "discount").jsonObject(), (QJsonObject{{"Code", "vallby10"}}));
}

// Character 3 of each profile string is the "x", so "375x667" becomes the test name "375_667".
INSTANTIATE_TEST_SUITE_P(Phones, LoyaltyCardKeyboardTest, testing::Values("375x667", "320x480"),
                         [](const auto& info) { return std::string(info.param).replace(3, 1, "_"); });
