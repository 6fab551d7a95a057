/*
 * Checks how client configuration is layered: the library's generic dictionary, the application's
 * dictionary overriding it key by key, and a shared manager reflecting the merge. It also checks
 * how applying a dictionary reports whether the brand changed.
 */
#include "core/ORVClientConfigManager.h"

#include <gtest/gtest.h>

TEST(ORVClientConfigManager, TheApplicationsCopyOverridesTheLibrarysKeyByKey) {
    EXPECT_EQ(ORVClientConfigManager::genericClientConfig().value("Brand").toString(), "orvanta");
    EXPECT_EQ(ORVClientConfigManager::appSpecificClientConfig().value("Brand").toString(), "brisvane");
    // The merged dictionary takes the application's brisvane over the library's orvanta for the
    // same key.
    EXPECT_EQ(ORVClientConfigManager::clientConfigDictionary().value("Brand").toString(), "brisvane");
    EXPECT_EQ(ORVClientConfigManager::sharedManager().brand(), "brisvane");
    EXPECT_EQ(&ORVClientConfigManager::sharedManager(), &ORVClientConfigManager::sharedManager());
}

TEST(ORVClientConfigManager, ApplyingCountsChangesAndKeepsAbsentKeys) {
    ORVClientConfigManager manager;
    struct Step {
        QJsonObject dictionary;
        bool changed;
        const char* brand;
    };
    // The first row repeats the current brand, so it reports no change. A missing key, a null or a
    // number leave the brand as it was and also report false.
    const Step steps[] = {
        {{{"Brand", "brisvane"}}, false, "brisvane"},
        {{{"Brand", "tellano"}}, true, "tellano"},
        {{}, false, "tellano"},
        {{{"ContactPhone", "+46812345"}}, false, "tellano"},
        {{{"Brand", QJsonValue::Null}}, false, "tellano"},
        {{{"Brand", 7}}, false, "tellano"},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(manager.updateClientConfigManagerWithJsonDictionary(step.dictionary), step.changed);
        EXPECT_EQ(manager.brand(), step.brand);
    }
}

TEST(ORVClientConfigManager, AFirstValueAlwaysCountsAsAChange) {
    ORVClientConfigManager manager;
    // After a reset to an empty dictionary the brand is a null QString, so setting the empty
    // string must count as a change.
    manager.resetWithJsonDictionaryForTesting({});
    EXPECT_TRUE(manager.brand().isNull());
    EXPECT_TRUE(manager.updateClientConfigManagerWithJsonDictionary({{"Brand", ""}}));
    EXPECT_EQ(manager.brand(), "");
}
