#include "core/ORVClientConfigManager.h"
#include "core/ORVLocalization.h"
#include "shell/ORVLegalViewController.h"
#include "support/TestSupport.h"

#include "kit/ui/DeviceProfile.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/web/WebEngineLoader.h"
#include "kit/ui/web/WebView.h"

#include <QJsonObject>
#include <QUrlQuery>
#include <gtest/gtest.h>

TEST(LegalPage, TheTermsAddressCarriesTheLanguageAndTheBrand) {
    ORVLocalization::sharedLocalization().setCurrentLocale(QStringLiteral("sv"));
    ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
        QJsonObject{{"Brand", "brisvane"}});
    EXPECT_TRUE(ORVLegalViewController::termsURL().toString().endsWith("/terms?language=sv&brand=brisvane"));
    EXPECT_EQ(ORVLegalViewController::termsURL().scheme(), "https");

    ORVLocalization::sharedLocalization().setCurrentLocale(QStringLiteral("en"));
    EXPECT_TRUE(ORVLegalViewController::termsURL().toString().endsWith("/terms?language=en&brand=brisvane"));
}

TEST(LegalPage, ABrandWithQueryCharactersCannotAddParameters) {
    ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
        QJsonObject{{"Brand", "x&language=de#y"}});
    const QUrlQuery query(ORVLegalViewController::termsURL());
    EXPECT_EQ(query.allQueryItemValues("language").size(), 1);
    EXPECT_EQ(query.queryItemValue("brand", QUrl::FullyDecoded), "x&language=de#y");
}

namespace {

/// Records what the legal page's web view is asked to load and how it went.
class LoadRecorder : public kit::WebViewDelegate {
public:
    bool webViewShouldStartLoadWithRequest(kit::WebView&, const QUrl& url, NavigationType) override {
        asked << url;
        return false; // the terms' host is not reachable here: asking is what counts
    }
    QList<QUrl> asked;
};

/// Puts the device profile back whichever way the test ends.
struct ProfileGuard {
    kit::DeviceProfile saved = kit::DeviceProfile::current();
    ~ProfileGuard() { kit::DeviceProfile::setCurrent(saved); }
};

} // namespace

TEST(LegalPage, TheWebViewLoadsTheTermsOnPhoneAndTablet) {
    const ProfileGuard guard;
    for (const char* profile : {"375x667", "tablet"}) {
        SCOPED_TRACE(profile);
        kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(QString::fromLatin1(profile)));
        const auto legal = kit::makeShared<ORVLegalViewController>();
        legal->loadViewIfNeeded();
        ASSERT_NE(legal->legalView(), nullptr);
        const auto recorder = std::make_shared<LoadRecorder>();
        legal->legalView()->setDelegate(recorder);
        legal->beginAppearanceTransition(true, false);
        EXPECT_TRUE(legal->legalView()->hasEngine()) << kit::WebEngineLoader::errorString().toStdString();
        EXPECT_FALSE(legal->legalView()->isShowingUnavailableMessage());
        EXPECT_TRUE(testsupport::waitFor([&] { return !recorder->asked.isEmpty(); }, 30000));
        EXPECT_EQ(recorder->asked.value(0), ORVLegalViewController::termsURL());
    }
}
