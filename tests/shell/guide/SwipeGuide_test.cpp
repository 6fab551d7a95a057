/*
 * Exercises ORVSwipeGuideViewController through the GuideTest fixture. It covers which pages are
 * built from the flags and configuration, inserting the card page late, how arrows, background and
 * pages follow the scroll offset, and swipes and taps that turn pages and trigger location and
 * push requests. It also checks ending and dismissal reports, alerts when location or push are
 * off, and the contact and add-card buttons. Offsets are written as multiples of kWidth, so an
 * offset of n × kWidth rests on page n. Analytics hits, requests and opened URLs are read back
 * from recorders after each step.
 */
#include "GuideTesting.h"
#include "kit/scroll/Finger.h"

#include "core/ORVAppUtil.h"
#include "payments/ORVCrudCreditCardViewController.h"
#include "shell/ORVAppDelegate.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/guide/ORVLastSwipePage.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/push/PushService.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Application.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/pickers/PageControl.h"

using guidetest::GuideTest;

namespace {

const QString kCard = ORVSwipeObject::RegisterCardObject;
const QString kLocation = ORVSwipeObject::RequestLocationObject;
const QString kPush = ORVSwipeObject::RequestPushObject;
// Matches the name actionKeys gives the page with an empty action key.
const QString kLast = QStringLiteral("last");
// The width of the "375x667" profile set in the fixture, which is also the scroll view's page
// width.
constexpr qreal kWidth = 375;

kit::UserDefaults& defaults() {
    return kit::UserDefaults::standardUserDefaults();
}

} // namespace

TEST_F(GuideTest, ThePageListsFollowTheFlagsAndTheCardSwitch) {
    struct Case {
        const char* name;
        bool cards;
        bool skipIntro;
        QStringList pages;
    };
    // With skipCard false, card payments decide whether the card page leads the list. skipIntro
    // drops the location and push pages, leaving card and last.
    const Case cases[] = {
        {"first run with cards", true, false, {kCard, kLocation, kPush, kLast}},
        {"first run without cards", false, false, {kLocation, kPush, kLast}},
        {"card page only", true, true, {kCard, kLast}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Building a card page sets this flag, so it is cleared for each case to keep one case
        // from affecting the next.
        defaults().removeObjectForKey(ORVAppDelegate::HasSeenPaymentGuideKey);
        configure({{"CreditCardPaymentsEnabled", c.cards}});
        const auto guide = makeGuide(c.skipIntro, false);
        EXPECT_EQ(actionKeys(*guide), c.pages);
        EXPECT_EQ(defaults().boolForKey(ORVAppDelegate::HasSeenPaymentGuideKey), c.cards)
            << "the flag is set as soon as the card page is built";
        EXPECT_EQ(guide->swipeObjectArray().last().analyticsScreenName(),
                  ORVSwipeGuideViewController::LastScreenName);
    }
}

TEST_F(GuideTest, TheMenuGuideBuildsItsPagesOnFirstAppearanceAndAgainInANewLanguage) {
    configure({{"CreditCardPaymentsEnabled", false}});
    // A guide made this way starts with no pages; they are built when it first appears.
    const auto guide = ORVSwipeGuideViewController::viewController();
    EXPECT_TRUE(guide->swipeObjectArray().isEmpty());
    show(guide);
    // Three views, for location, push and last, because card payments are off.
    ASSERT_EQ(guide->swipeViewArray().size(), 3);
    EXPECT_EQ(guide->swipeViewArray().first()->textAboveImage()->text(), "Where are you?");
    EXPECT_FALSE(guide->swipeViewArray().first()->imageView()->image().isNull());
    EXPECT_TRUE(guide->swipeViewArray().last()->imageView()->image().isNull());
    EXPECT_EQ(guide->pageControl()->numberOfPages(), 3);

    // Changing the language alone does not rebuild the pages. Presenting and dismissing a screen
    // over the guide makes it appear again, and that rebuilds the pages in the new language and
    // records the locale.
    ORVLocalization::sharedLocalization().setLanguageToLocale(QStringLiteral("sv"));
    guide->presentViewController(ORVBaseViewController::viewController(), false);
    testsupport::advance(1);
    guide->dismissViewController(false);
    testsupport::advance(1);
    EXPECT_EQ(guide->lastKnownLocale(), "sv");
    EXPECT_EQ(guide->swipeViewArray().first()->textAboveImage()->text(), "Var är du?");
    EXPECT_NE(guide->presentingViewController(), nullptr) << "the guide stays open under what it presents";
}

TEST_F(GuideTest, LanguagePicturesFallBackToEnglishThenToThePlainName) {
    ORVLocalization::sharedLocalization().setLanguageToLocale(QStringLiteral("sv"));
    // A language-specific picture is found for the Swedish locale.
    EXPECT_FALSE(ORVSwipeGuideViewController::languageImageNamed(QStringLiteral("swipe_map")).isNull());
    const QImage swedish =
        ORVSwipeGuideViewController::languageImageNamed(QStringLiteral("swipe_notis")).bitmap();
    ORVLocalization::sharedLocalization().setLanguageToLocale(QStringLiteral("en"));
    // The same name gives a different bitmap under English, so the lookup is per language before
    // it tries the plain name.
    EXPECT_NE(ORVSwipeGuideViewController::languageImageNamed(QStringLiteral("swipe_notis")).bitmap(),
              swedish);
    // The card pictures have no language: only the plain name is found.
    EXPECT_FALSE(ORVSwipeGuideViewController::languageImageNamed(QStringLiteral("swipe_card")).isNull());
    // An unknown name gives a null image rather than an error.
    EXPECT_TRUE(ORVSwipeGuideViewController::languageImageNamed(QStringLiteral("no_such_picture")).isNull());
}

TEST_F(GuideTest, TheCardPageIsInsertedBeforeTheLastPageAndThePassengerStaysOnHisPage) {
    configure({{"CreditCardPaymentsEnabled", true}});
    const auto guide = makeGuide(false, true);
    show(guide);
    // An offset of one page width puts the passenger on page 1, the push page.
    guide->scrollView()->setContentOffset(QPointF(kWidth, 0));
    ASSERT_EQ(guide->currentPage(), 1);
    // The card page goes in just before the last page, after the current page, so location, push,
    // card, last.
    guide->addCreditCardGuide();
    EXPECT_EQ(actionKeys(*guide), (QStringList{kLocation, kPush, kCard, kLast}));
    EXPECT_FALSE(guide->skipCreditCardGuide());
    EXPECT_TRUE(defaults().boolForKey(ORVAppDelegate::HasSeenPaymentGuideKey));
    EXPECT_EQ(guide->swipeViewArray().size(), 4);
    // The offset is unchanged at one page width, because the insertion comes after page 1 and
    // shifts nothing before it.
    EXPECT_EQ(guide->scrollView()->contentOffset().x(), kWidth);
    EXPECT_EQ(guide->currentPage(), 1);
    EXPECT_EQ(guide->pageControl()->numberOfPages(), 4);
    // Each successful insertion logs an analytics event with this label.
    EXPECT_EQ(hitValues(kit::AnalyticsFields::EventLabel).last(), "la till braintree guide");
    // A second call finds the card page already there and adds nothing.
    guide->addCreditCardGuide();
    EXPECT_EQ(guide->swipeObjectArray().size(), 4) << "added once";
}

TEST_F(GuideTest, OnTheLastPageTheCardPageIsNotAdded) {
    configure({{"CreditCardPaymentsEnabled", true}});
    const auto guide = makeGuide(false, true);
    show(guide);
    // Two page widths is the last of three pages. From there the insertion is refused, so
    // skipCreditCardGuide stays true and the payment flag is never written, leaving the card page
    // still due.
    guide->scrollView()->setContentOffset(QPointF(2 * kWidth, 0));
    guide->addCreditCardGuide();
    EXPECT_EQ(actionKeys(*guide), (QStringList{kLocation, kPush, kLast}));
    EXPECT_TRUE(guide->skipCreditCardGuide());
    EXPECT_FALSE(defaults().contains(ORVAppDelegate::HasSeenPaymentGuideKey));
    EXPECT_EQ(hitValues(kit::AnalyticsFields::EventLabel).last(), "stod på sista sidan");
}

TEST_F(GuideTest, EndingWithoutSwipingAsksForThePositionThenPushAndReportsOnce) {
    configure({{"CreditCardPaymentsEnabled", true}});
    const auto guide = makeGuide(false, false);
    show(guide);
    // The second endGuide must not start a second dismissal or a second report.
    guide->endGuide();
    guide->endGuide();
    // The report arrives as the dismissal begins. true records that push was requested.
    EXPECT_EQ(delegate->reports, (QList<bool>{true})) << "told as the dismissal starts";
    EXPECT_EQ(root->presentedViewController(), guide) << "still sliding away";
    // Ending without swiping past the pages makes both requests, location first, then push.
    EXPECT_EQ(guide->requests, (QStringList{"location", "push"}));
    // A running fake source shows the location request reached the location manager.
    EXPECT_TRUE(source->isRunning());
    EXPECT_TRUE(kit::PushService::sharedService().currentUserNotificationTypes());
    testsupport::advance(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(delegate->reports, (QList<bool>{true}));
    EXPECT_EQ(hitValues(kit::AnalyticsFields::EventAction).last(), "Avslutad");
}

TEST_F(GuideTest, TheCardOnlyGuideEndsWithoutRequestsAndReportsNo) {
    configure({{"CreditCardPaymentsEnabled", true}});
    // skipIntro gives the two-page card-only guide, which has no location or push page to act on.
    const auto guide = makeGuide(true, false);
    show(guide);
    ASSERT_EQ(guide->swipeObjectArray().size(), 2);
    guide->endGuide();
    testsupport::advance(1);
    EXPECT_TRUE(guide->requests.isEmpty());
    EXPECT_FALSE(source->isRunning());
    // No push request was made, so the report is false.
    EXPECT_EQ(delegate->reports, (QList<bool>{false}));
}

TEST_F(GuideTest, AGuideClosedByARouteReportsOnce) {
    const auto guide = makeGuide(true, false);
    show(guide);
    // A route closing every screen dismisses the guide through this notification instead of
    // endGuide. It must still report exactly once.
    kit::NotificationCenter::defaultCenter().postNotification(
        ORVBaseViewController::DismissAllViewControllersNotification);
    testsupport::advance(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(delegate->reports, (QList<bool>{false}));
}

TEST_F(GuideTest, ArrowsFadeAtTheEdgesAndWhileDragging) {
    struct Case {
        int pages;
        qreal page;
        qreal back;
        qreal forward;
    };
    // Each row follows back = min(page, 1) and forward = min(pages − 1 − page, 1). For example,
    // four pages at 2.25 give back 1 and forward 3 − 2.25 = 0.75.
    const Case cases[] = {
        {4, 0, 0, 1},       {4, 0.5, 0.5, 1}, {4, 1, 1, 1}, {4, 2, 1, 1},
        {4, 2.25, 1, 0.75}, {4, 3, 1, 0},     {2, 0, 0, 1}, {2, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pages << " pages at page " << c.page);
        configure({{"CreditCardPaymentsEnabled", true}});
        // Two pages means the card-only guide (card and last). Otherwise, with cards on, the full
        // guide has four pages.
        const auto guide = makeGuide(c.pages == 2, false);
        show(guide);
        ASSERT_EQ(guide->swipeObjectArray().size(), c.pages);
        guide->scrollView()->setContentOffset(QPointF(c.page * kWidth, 0));
        EXPECT_NEAR(qobject_cast<kit::View*>(guide->backArrow())->alpha(), c.back, 0.01);
        EXPECT_NEAR(qobject_cast<kit::View*>(guide->forwardArrow())->alpha(), c.forward, 0.01);
        // Each case's guide is dismissed so the next case can present on the same root.
        guide->dismissViewController(false);
        testsupport::advance(1);
    }
}

TEST_F(GuideTest, TheBackgroundLagsFortyPointsBehindThePages) {
    const auto guide = makeGuide(false, false);
    show(guide);
    // The background view must exist once the guide is shown.
    kit::View* background = guide->parallaxView();
    ASSERT_NE(background, nullptr);
    // A picture wide enough that its right edge never limits the lag.
    background->resize(qRound(kWidth) + 100, background->height());
    struct Case {
        qreal offset;
        int x;
    };
    // The first offset differs from the resting one, so every row is a scroll.
    const Case cases[] = {{-100, -39}, {0, -40}, {kWidth, -55}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset);
        guide->scrollView()->setContentOffset(QPointF(c.offset, 0));
        // The expected x values are −39 at −100, −40 at 0 and −55 at one page width.
        EXPECT_EQ(background->x(), c.x);
    }
}

TEST_F(GuideTest, PagesFadeAndTheIndicatorSwitchesPastHalfway) {
    configure({{"CreditCardPaymentsEnabled", false}});
    const auto guide = makeGuide(false, false);
    show(guide);
    // Each page's alpha is 1 − 1.5 × its distance from the offset in page widths. At 0.49 that
    // gives 0.265 for page 0 and 0.235 for page 1, which is 0.51 away.
    guide->scrollView()->setContentOffset(QPointF(0.49 * kWidth, 0));
    // currentPage switches at the halfway point: 0.49 still reads page 0, and 0.51 reads page 1.
    EXPECT_EQ(guide->currentPage(), 0);
    EXPECT_NEAR(guide->swipeViewArray().at(0)->alpha(), 1 - 1.5 * 0.49, 0.01);
    EXPECT_NEAR(guide->swipeViewArray().at(1)->alpha(), 1 - 1.5 * 0.51, 0.01);
    guide->scrollView()->setContentOffset(QPointF(0.51 * kWidth, 0));
    EXPECT_EQ(guide->currentPage(), 1);
    // Page 2 is 1.49 widths away, so 1 − 2.235 is negative and the alpha is held at 0.
    EXPECT_EQ(guide->swipeViewArray().at(2)->alpha(), 0);
}

TEST_F(GuideTest, SwipingPastTheLocationAndPushPagesMakesTheirRequests) {
    configure({{"CreditCardPaymentsEnabled", false}});
    const auto guide = makeGuide(false, false);
    show(guide);
    const QPoint right(300, 400);
    const QPoint left(40, 400);
    // A drag from x 300 to x 40 over 0.4 s turns one page. Three seconds lets the scroll come to
    // rest exactly on a page boundary.
    finger::drag(*window, right, left, 0.4);
    testsupport::advance(3);
    EXPECT_EQ(guide->scrollView()->contentOffset().x(), kWidth);
    EXPECT_EQ(guide->lastPage(), 1);
    // Leaving the location page makes the location request.
    EXPECT_EQ(guide->requests, (QStringList{"location"}));
    EXPECT_TRUE(guide->locationServicesShown());
    EXPECT_TRUE(source->isRunning());
    // The screen-name hit is for the page now shown, the push page.
    EXPECT_EQ(hitValues(kit::AnalyticsFields::ScreenName).last(),
              ORVSwipeGuideViewController::PushScreenName);

    finger::drag(*window, left, right, 0.4);
    testsupport::advance(3);
    EXPECT_EQ(guide->currentPage(), 0);
    // Returning to the location page makes a second location request; repeat requests are not
    // suppressed.
    EXPECT_EQ(guide->requests, (QStringList{"location", "location"})) << "back onto the location page";

    // With cards off, two steps reach page 2, the last page. Leaving the push page makes the push
    // request.
    guide->goToNextPage();
    testsupport::advance(1);
    guide->goToNextPage();
    testsupport::advance(1);
    EXPECT_EQ(guide->currentPage(), 2);
    EXPECT_EQ(guide->requests.last(), "push");
    EXPECT_TRUE(guide->pushNotificationsShown());
}

TEST_F(GuideTest, WithLocationServicesOffTheGuideAlertsInsteadOfAsking) {
    // With location services switched off device-wide, ending the guide shows an alert instead of
    // starting the source.
    kit::LocationAuthorization::shared().setLocationServicesEnabled(false);
    const auto guide = makeGuide(false, false);
    show(guide);
    guide->endGuide();
    ASSERT_TRUE(kit::AlertView::anyVisible());
    EXPECT_EQ(kit::AlertView::visibleAlert()->title(), "Location services are off");
    EXPECT_FALSE(source->isRunning());
}

TEST_F(GuideTest, AFailedUpdateWhileDeniedAlertsAtMostOnceInTwoDays) {
    const auto guide = makeGuide(false, false);
    show(guide);
    guide->endGuide();
    testsupport::advance(1);
    // Ending the guide can leave alerts up. Each is dismissed, and the clock advanced, so the
    // first failUpdate starts with none visible.
    while (kit::AlertView::anyVisible()) { // the push alert of the ending
        kit::AlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
        testsupport::advance(1);
    }
    ORVLocationManager::sharedManager().setLocationDenied(true);
    // A location-update notification with no value counts as a failed update. The lambda reports
    // whether an alert appeared and dismisses it, advancing 1 s, so each call starts clean.
    const auto failUpdate = [] {
        kit::NotificationCenter::defaultCenter().postNotification(
            ORVLocationManager::UpdateLocationNotification);
        testsupport::processEvents();
        const bool shown = kit::AlertView::anyVisible();
        if (shown) {
            kit::AlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
            testsupport::advance(1);
        }
        return shown;
    };
    EXPECT_TRUE(failUpdate());
    // The alert time is stored. It reads one second before now because the dismissal inside
    // failUpdate advanced the clock by 1.
    EXPECT_EQ(defaults().dateForKey(ORVSwipeGuideViewController::LocationServicesDisallowedKey),
              kit::Clock::now().addSecs(-1));
    EXPECT_FALSE(failUpdate());
    // Calling T the stored time, this makes the clock T + interval − 9, still inside the interval,
    // so no alert.
    testsupport::advance(ORVSwipeGuideViewController::kLocationAlertInterval - 10);
    EXPECT_FALSE(failUpdate());
    // The clock is now T + interval + 11, past the interval, so the alert shows again.
    testsupport::advance(20);
    EXPECT_TRUE(failUpdate());
    // A notification that carries a value is a position, so it shows no alert, even while denied.
    kit::NotificationCenter::defaultCenter().postNotification(ORVLocationManager::UpdateLocationNotification,
                                                              QVariant(1));
    EXPECT_FALSE(kit::AlertView::anyVisible()) << "a position is no failure";
}

TEST_F(GuideTest, PagesAreTenPointsTallerOnPhonesShorterThan568Points) {
    for (const char* name : {"320x480", "320x568", "375x667"}) {
        SCOPED_TRACE(name);
        kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(QString::fromLatin1(name)));
        // The old window is dropped so show builds one at the new profile's size.
        window.reset();
        const auto guide = makeGuide(false, false);
        show(guide);
        // Only 320x480, whose height is below 568, gets the 10 extra points.
        const qreal extra = QString::fromLatin1(name) == "320x480" ? 10 : 0;
        EXPECT_EQ(guide->scrollView()->width(), ORVAppUtil::screenWidth());
        for (const auto& page : guide->swipeViewArray()) {
            EXPECT_EQ(page->height(), guide->scrollView()->height() + extra);
        }
    }
}

TEST_F(GuideTest, MailAndPhoneAreOfferedOnlyWhenTheyCanBeUsed) {
    struct Case {
        const char* email;
        const char* phone;
        bool mail;
        bool call;
        const char* mailURL;
        const char* callURL;
    };
    // The first two rows are usable: both buttons show, and the call URL keeps only the plus sign
    // and digits, with the bracketed 0 after the country code removed. The other rows (free text,
    // an address with query parameters, a phone without digits, an empty phone) hide both buttons.
    const Case cases[] = {
        {"help@brisvane.invalid", "+46 (8) 555-010 10", true, true, "mailto:help@brisvane.invalid",
         "telprompt:+46855501010"},
        {"eva.lind+taxi@brisvane.invalid", "+46 (0)8-555 010 10", true, true,
         "mailto:eva.lind+taxi@brisvane.invalid", "telprompt:+46855501010"},
        {"not an address", "call us", false, false, nullptr, nullptr},
        {"a@b.invalid?cc=x@y.invalid", "+-()", false, false, nullptr, nullptr},
        {"x?to=someone%40elsewhere&attach=/etc/passwd&z@brisvane.invalid", "", false, false, nullptr,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.email);
        configure({{"ContactEmail", c.email}, {"ContactPhone", c.phone}});
        QList<QUrl> opened;
        // The opener collects URLs instead of opening them and reports success, so the test can
        // compare what each button tried to open.
        kit::Application::sharedApplication().setURLOpener([&opened](const QUrl& url) {
            opened << url;
            return true;
        });
        const auto guide = makeGuide(true, true);
        show(guide);
        auto* last = qobject_cast<ORVLastSwipePage*>(guide->swipeViewArray().last().data());
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(!last->mailButton()->isHidden(), c.mail);
        EXPECT_EQ(!last->callButton()->isHidden(), c.call);
        // Both buttons are pressed even when hidden. The handlers themselves must open nothing for
        // unusable values.
        guide->didPressMailButton();
        guide->didPressCallButton();
        QList<QUrl> expected;
        if (c.mailURL) {
            // Usable rows always have both values, so one check covers both URLs, mail before call
            // in press order.
            expected << QUrl(QString::fromLatin1(c.mailURL)) << QUrl(QString::fromLatin1(c.callURL));
        }
        EXPECT_EQ(opened, expected);
        guide->dismissViewController(false);
        testsupport::advance(1);
    }
}

TEST_F(GuideTest, TheMakersOwnBrandHasNoPhoneButton) {
    // With this Brand value the last page hides the call button but keeps the mail button.
    configure({{"Brand", "orvanta"}});
    const auto guide = makeGuide(true, true);
    show(guide);
    auto* last = qobject_cast<ORVLastSwipePage*>(guide->swipeViewArray().last().data());
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->callButton()->isHidden());
    EXPECT_FALSE(last->mailButton()->isHidden());
}

TEST_F(GuideTest, TheCardButtonPresentsTheAddCardScreenAndTheGuideStays) {
    // PayPal is off, so the add-card screen must not offer it.
    configure({{"CreditCardPaymentsEnabled", true}, {"PayPalPaymentsEnabled", false}});
    const auto guide = makeGuide(true, false);
    show(guide);
    ASSERT_NE(guide->swipeViewArray().first()->button(), nullptr);
    EXPECT_EQ(guide->swipeViewArray().first()->button()->title(), "ADD CARD");
    // The card screen is pushed inside a navigation controller presented by the guide, so the
    // guide stays underneath.
    guide->didTouchAddCreditCardButton();
    testsupport::advance(1);
    const auto navigation =
        std::dynamic_pointer_cast<ORVNavigationViewController>(guide->presentedViewController());
    ASSERT_NE(navigation, nullptr);
    const auto screen =
        std::dynamic_pointer_cast<ORVCrudCreditCardViewController>(navigation->topViewController());
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->shouldShowPayPalViewController());
    EXPECT_TRUE(screen->shouldShowAddedPaymentViewController());
    EXPECT_EQ(screen->title(), "Add payment method") << "the screen's own title: the guide gives none";
    // Closing the card screen returns to the guide, which the root still presents. No dismissal
    // report is sent, because the guide never ended.
    screen->closeButtonTouched(nullptr);
    testsupport::advance(1);
    EXPECT_EQ(guide->presentedViewController(), nullptr);
    EXPECT_EQ(root->presentedViewController(), guide);
    EXPECT_TRUE(delegate->reports.isEmpty());
}

TEST_F(GuideTest, ATapOnThePictureTurnsThePageButATapOnTheCardButtonDoesNot) {
    configure({{"CreditCardPaymentsEnabled", true}});
    const auto guide = makeGuide(false, false);
    show(guide);
    // The button sits on the picture's page. Its tap opens the add-card screen and does not turn
    // the page.
    finger::tap(*window, finger::centreOf(*guide->swipeViewArray().first()->button()));
    testsupport::advance(1);
    EXPECT_EQ(guide->currentPage(), 0);
    guide->dismissViewController(false); // the add-card screen
    testsupport::advance(1);
    // A tap on the picture itself steps to the next page, one page width on.
    finger::tap(*window, finger::centreOf(*guide->swipeViewArray().first()->imageView()));
    testsupport::advance(1);
    EXPECT_EQ(guide->currentPage(), 1);
    EXPECT_EQ(guide->scrollView()->contentOffset().x(), kWidth);
}

TEST_F(GuideTest, ThePushAlertShowsWhenPushIsOffExceptOnTheVeryFirstRun) {
    // A registration error makes push count as off for every case below.
    kit::PushService::sharedService().setRegistrationError(QStringLiteral("notifications are off"));
    for (const bool firstRun : {true, false}) {
        SCOPED_TRACE(firstRun ? "first run" : "later run");
        defaults().setBool(firstRun, ORVAppDelegate::IsFirstLaunchKey);
        const auto guide = makeGuide(false, false);
        show(guide);
        guide->endGuide();
        // The alert shows only on a later run, never on the first run.
        EXPECT_EQ(kit::AlertView::anyVisible(), !firstRun);
        if (kit::AlertView::anyVisible()) {
            EXPECT_EQ(kit::AlertView::visibleAlert()->title(), "Notifications are off");
            // Dismissed so the next case starts with no alert visible.
            kit::AlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
        }
        testsupport::advance(1);
    }
}
