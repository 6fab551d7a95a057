#include "core/ORVClientConfigManager.h"
#include "core/ORVLocalization.h"
#include "shell/ORVLegalViewController.h"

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
