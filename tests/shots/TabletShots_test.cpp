// The tablet's only screen: the brand's web booking site in a full-screen web view below the
// status bar. The real site is not reachable here, so a page of the stand-in takes its place and
// the picture's gatekeeper lets that one loopback page through.
#include "AppDelegate.h"
#include "IpadWebViewViewController.h"

#include "sim/BookingService.h"
#include "support/Shots.h"
#include "support/TestSupport.h"

#include "kit/ui/Application.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/Window.h"
#include "kit/ui/web/WebView.h"

#include <gtest/gtest.h>

namespace {

constexpr int kEngineTimeoutMilliseconds = 30000;

const char kBookingPage[] = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>Brisvane</title>
<style>
body { margin: 0; font-family: Lato, sans-serif; background: #0e1a24; color: #fff; }
header { display: flex; align-items: center; padding: 24px 40px; background: #0a131b; }
header b { font-size: 30px; letter-spacing: 1px; }
header span { margin-left: auto; font-size: 17px; color: #9fd8f3; }
main { max-width: 560px; margin: 70px auto; background: #fff; color: #333; border-radius: 8px;
       padding: 36px 40px; box-shadow: 0 12px 40px rgba(0,0,0,.4); }
h1 { margin: 0 0 28px; font-size: 28px; font-weight: 700; }
label { display: block; font-size: 14px; color: #888; margin: 18px 0 6px; text-transform: uppercase; }
.field { border: 1px solid #ddd; border-radius: 4px; padding: 14px; font-size: 18px; }
.row { display: flex; gap: 16px; } .row > div { flex: 1; }
button { font-family: inherit; margin-top: 32px; width: 100%; padding: 18px; font-size: 19px; font-weight: 700;
         color: #fff; background: #3fb8e8; border: 0; border-radius: 4px; letter-spacing: 1px; }
</style></head><body>
<header><b>BRISVANE</b><span>Sign in</span></header>
<main><h1>Book a taxi</h1>
<label>From</label><div class="field">Kungsgatan 12, Pellucy</div>
<label>To</label><div class="field">Central Station</div>
<div class="row"><div><label>When</label><div class="field">Now</div></div>
<div><label>Passengers</label><div class="field">1&ndash;4</div></div></div>
<button>BOOK</button></main></body></html>)";

/// Lets the stand-in's page through in place of the unreachable booking site.
class LoopbackOnly : public kit::WebViewDelegate {
public:
    bool webViewShouldStartLoadWithRequest(kit::WebView&, const QUrl& url, NavigationType) override {
        return url.host() == QLatin1String("127.0.0.1");
    }
    void webViewDidFinishLoad(kit::WebView&) override { finished = true; }
    bool finished = false;
};

/// Puts the device profile back whichever way the test ends.
struct ProfileGuard {
    kit::DeviceProfile saved = kit::DeviceProfile::current();
    ~ProfileGuard() { kit::DeviceProfile::setCurrent(saved); }
};

} // namespace

TEST(TabletShots, WebBookingSiteFillsTheScreenBelowTheStatusBar) {
    const ProfileGuard guard;
    kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(QStringLiteral("tablet")));
    sim::BookingService site;
    ASSERT_NE(site.listen(), 0);
    site.envelope().setEnforced(false); // a web page's requests carry no service key
    site.route("GET", "", [](const sim::Request&) {
        return sim::Reply::raw(QByteArray(kBookingPage), "text/html; charset=utf-8");
    });

    const auto delegate = std::make_shared<AppDelegate>();
    kit::Application& application = kit::Application::sharedApplication();
    application.setDelegate(delegate);
    application.launch();
    application.becomeActive();
    kit::Window* window = delegate->tabletWindow();
    ASSERT_NE(window, nullptr);
    const auto screen = std::dynamic_pointer_cast<IpadWebViewViewController>(window->rootViewController());
    ASSERT_NE(screen, nullptr);
    kit::WebView* web = screen->webview();
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->geometry().bottom() + 1, window->height());

    const auto gatekeeper = std::make_shared<LoopbackOnly>();
    web->setDelegate(gatekeeper);
    web->loadRequest(site.baseUrl());
    if (!testsupport::waitFor([&] { return gatekeeper->finished; }, kEngineTimeoutMilliseconds)) {
        GTEST_SKIP() << "Qt WebEngine did not load a page here";
    }
    testsupport::processEvents();
    testsupport::saveShot(*window, QStringLiteral("tablet-web-booking"));
}
