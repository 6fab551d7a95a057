// The web view over Qt WebEngine against pages served on loopback: its delegate is asked
// before every navigation, and a refused one never reaches the server.
#include "support/TestSupport.h"

#include "kit/ui/Application.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/web/WebEngineLoader.h"
#include "kit/ui/web/WebView.h"
#include "sim/BookingService.h"

#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Upper bound for each wait on the engine; waitForOutcomes turns running out of time into a skip.
constexpr int kEngineTimeoutMilliseconds = 30000;

// Delegate that records every asked path with its navigation type, and every outcome as "finished
// <path>" or "failed <domain>". It refuses any path containing "blocked".
class Gatekeeper : public kit::WebViewDelegate {
public:
    QStringList asked;
    QStringList outcomes;
    std::vector<NavigationType> types;

    bool webViewShouldStartLoadWithRequest(kit::WebView&, const QUrl& url, NavigationType type) override {
        asked << url.path();
        types.push_back(type);
        return !url.path().contains("blocked");
    }
    void webViewDidFinishLoad(kit::WebView& view) override { outcomes << "finished " + view.url().path(); }
    void webViewDidFailLoadWithError(kit::WebView&, const kit::WebViewLoadError& error) override {
        outcomes << "failed " + error.domain;
    }
};

// Wraps the body in a minimal HTML document served as UTF-8 HTML.
sim::Reply page(const QString& body) {
    return sim::Reply::raw(("<html><head><title>t</title></head><body>" + body + "</body></html>").toUtf8(),
                           "text/html; charset=utf-8");
}

class WebViews : public testing::Test {
protected:
    void SetUp() override {
        // The port must not be 0, or nothing could reach the server.
        ASSERT_NE(server.listen(), 0);
        server.envelope().setEnforced(false); // web pages: their requests carry no service key
        // /start links to /blocked under id "out" and to /next under id "on"; /blocked must never
        // be served.
        server.route("GET", "start", [](const sim::Request&) {
            return page(R"(<a id="out" href="/blocked">terms</a> <a id="on" href="/next">next</a>)");
        });
        server.route("GET", "next", [](const sim::Request&) { return page("next page"); });
        server.route("GET", "blocked", [](const sim::Request&) { return page("must never load"); });
        view = std::make_unique<kit::WebView>();
        view->resize(320, 480);
        // The delegate is set before any load, so even the first request is asked about.
        view->setDelegate(gatekeeper);
        view->show();
    }

    void TearDown() override {
        // The view is destroyed while server and gatekeeper still exist, then pending events run
        // so its teardown completes before the test ends.
        view.reset();
        testsupport::processEvents();
    }

    QUrl address(const QString& path) const { return server.baseUrl().resolved(QUrl(path)); }

    /// Waits for `count` load outcomes; skips the test when the engine cannot start here.
    void waitForOutcomes(int count) {
        // GTEST_SKIP here only returns from this helper and marks the test skipped, so callers
        // check IsSkipped() before going on.
        if (!testsupport::waitFor([&] { return gatekeeper->outcomes.size() >= count; },
                                  kEngineTimeoutMilliseconds)) {
            GTEST_SKIP() << "Qt WebEngine did not load a page here (headless, as root?): "
                            "run with QTWEBENGINE_DISABLE_SANDBOX=1";
        }
    }

    // Clicks inside the page through JavaScript, so the delegate sees the navigation as a link
    // click.
    void click(const QString& linkId) {
        view->engineView()->page()->runJavaScript(
            QStringLiteral("document.getElementById('%1').click()").arg(linkId));
    }

    // Counts the requests the server received for a path, which shows that a refused navigation
    // never reached it.
    int served(const QString& path) const { return static_cast<int>(server.requests("GET", path).size()); }

    sim::BookingService server;
    std::shared_ptr<Gatekeeper> gatekeeper = std::make_shared<Gatekeeper>();
    std::unique_ptr<kit::WebView> view;
};

TEST_F(WebViews, EngineStartsOnlyWithTheFirstPage) {
    // No engine exists after SetUp's show; the first loadRequest creates it.
    EXPECT_FALSE(view->hasEngine());
    view->loadRequest(address("start"));
    EXPECT_TRUE(view->hasEngine());
    waitForOutcomes(1);
    EXPECT_EQ(gatekeeper->outcomes, QStringList{"finished /start"});
    EXPECT_EQ(gatekeeper->asked, QStringList{"/start"}) << "the first load is asked about too";
}

TEST_F(WebViews, RefusedNavigationsNeverLoad) {
    // The delegate refuses this first load, so no outcome is recorded and the wait is on asked
    // instead. This wait fails rather than skips.
    view->loadRequest(address("blocked"));
    ASSERT_TRUE(
        testsupport::waitFor([&] { return gatekeeper->asked.size() == 1; }, kEngineTimeoutMilliseconds));
    view->loadRequest(address("start"));
    waitForOutcomes(1);
    if (IsSkipped()) {
        return;
    }
    EXPECT_EQ(gatekeeper->outcomes, QStringList{"finished /start"});

    click("out"); // a link the delegate refuses: the page stays
    click("on");
    waitForOutcomes(2);
    EXPECT_EQ(gatekeeper->outcomes, (QStringList{"finished /start", "finished /next"}));
    // Expected order: the refused first load, /start, the refused link, then /next. Index 2 is the
    // refused click, typed LinkClicked.
    EXPECT_EQ(gatekeeper->asked, (QStringList{"/blocked", "/start", "/blocked", "/next"}));
    EXPECT_EQ(gatekeeper->types.at(2), kit::WebViewDelegate::NavigationType::LinkClicked);
    EXPECT_EQ(served("blocked"), 0);
    EXPECT_EQ(served("next"), 1);
}

TEST_F(WebViews, ARefusedRedirectFailsTheLoad) {
    // /hop answers with a redirect to /blocked, so the delegate is also asked about the redirect
    // target and refuses it.
    server.route("GET", "hop", [this](const sim::Request&) {
        return sim::Reply::empty(302).withHeader("Location", address("blocked").toEncoded());
    });
    view->loadRequest(address("start"));
    waitForOutcomes(1);
    if (IsSkipped()) {
        return;
    }
    view->loadRequest(address("hop"));
    // A second outcome means the refused redirect was reported as a failure, and the view is no
    // longer loading.
    EXPECT_TRUE(
        testsupport::waitFor([&] { return gatekeeper->outcomes.size() == 2; }, kEngineTimeoutMilliseconds));
    EXPECT_FALSE(view->isLoading());
    // The view goes on: the next page is told apart from the refused one.
    view->loadRequest(address("next"));
    waitForOutcomes(3);
    EXPECT_EQ(
        gatekeeper->outcomes,
        (QStringList{"finished /start", "failed " + kit::WebView::RefusedErrorDomain, "finished /next"}));
    EXPECT_EQ(gatekeeper->asked, (QStringList{"/start", "/hop", "/blocked", "/next"}));
    EXPECT_EQ(served("blocked"), 0);
}

TEST_F(WebViews, UnreachablePageFails) {
    quint16 port = 0;
    {
        sim::BookingService closed; // a port that was just free, and is again
        port = closed.listen();
    }
    // Nothing listens on this loopback port any more, so the load is expected to fail in the
    // "Connection" domain.
    view->loadRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/start").arg(port)));
    waitForOutcomes(1);
    if (IsSkipped()) {
        return;
    }
    EXPECT_EQ(gatekeeper->outcomes, QStringList{"failed Connection"});
}

/// Opens the web view with a module that cannot be opened, as on a machine without the
/// engine's files, and puts the real one back afterwards.
class WebViewsWithoutEngine : public WebViews {
protected:
    // The module path is set before the base SetUp creates the view. The URL opener records each
    // URL instead of opening a browser.
    void SetUp() override {
        kit::WebEngineLoader::setModulePathForTesting(QStringLiteral("/nonexistent/orvanta-webengine.so"));
        WebViews::SetUp();
        kit::Application::sharedApplication().setURLOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }
    void TearDown() override {
        // Base teardown runs first so the view is gone before the module path is reset.
        WebViews::TearDown();
        kit::WebEngineLoader::setModulePathForTesting({});
    }

    QList<QUrl> opened;
};

TEST_F(WebViewsWithoutEngine, AMissingEngineShowsAMessageAndALinkToTheDesktopBrowser) {
    const QUrl terms(QStringLiteral("https://www.brisvane.invalid/terms?language=sv"));
    // With the module missing, the load is still put to the delegate. It then fails in the
    // "Unavailable" domain and shows a message with a link instead of starting the engine.
    view->loadRequest(terms);
    EXPECT_FALSE(view->hasEngine());
    EXPECT_EQ(view->engineView(), nullptr);
    EXPECT_FALSE(kit::WebEngineLoader::errorString().isEmpty());
    ASSERT_TRUE(view->isShowingUnavailableMessage());
    EXPECT_EQ(view->url(), terms);
    EXPECT_EQ(gatekeeper->asked, QStringList{"/terms"}) << "the delegate still decides what is shown";
    EXPECT_EQ(gatekeeper->outcomes, QStringList{"failed Unavailable"});

    const auto* message = view->findChild<kit::Label*>();
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(message->text().isEmpty());
    auto* link = view->findChild<kit::Button*>();
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(link->isVisible());
    EXPECT_FALSE(link->title().isEmpty());
    // Clicking the link hands the original URL, query included, to the application's URL opener.
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    EXPECT_EQ(opened, QList<QUrl>{terms});
}

TEST_F(WebViewsWithoutEngine, ARefusedPageOrOneThatIsNoWebAddressOffersNoLink) {
    // A page the delegate refuses shows no unavailable message at all.
    view->loadRequest(address("blocked"));
    EXPECT_FALSE(view->isShowingUnavailableMessage()) << "a page the delegate refuses is not offered";

    // A file URL is shown as unavailable, but its link stays hidden and nothing is opened.
    view->loadRequest(QUrl(QStringLiteral("file:///etc/passwd")));
    ASSERT_TRUE(view->isShowingUnavailableMessage());
    const auto* link = view->findChild<kit::Button*>();
    ASSERT_NE(link, nullptr);
    EXPECT_FALSE(link->isVisible());
    EXPECT_TRUE(opened.isEmpty());
}

} // namespace
