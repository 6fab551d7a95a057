/*
 * Checks how the client configuration is assembled and updated. A library layer, an application
 * layer and an optional downloaded copy on disk merge key by key, with later layers winning. Tests
 * write the downloaded copy straight to the manager's file path, then read values through the
 * shared manager or through fresh instances. Applying a dictionary reports whether any value
 * changed, and the broadcasting variant turns that result into one notification.
 */
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVClientConfigManager.h"
#include "kit/foundation/NotificationCenter.h"

#include <QFile>
#include <QJsonArray>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Overwrites the file the manager reads as its downloaded layer; a failed open stops the calling
// test.
void writeDownloadedCopy(const QByteArray& bytes) {
    QFile file(ORVClientConfigManager::filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

/// Counts "clientConfigUpdated" notifications while it lives.
class UpdateCounter : public QObject {
public:
    UpdateCounter() {
        kit::NotificationCenter::defaultCenter().addObserver(
            this, ORVClientConfigManager::ClientConfigUpdatedNotification,
            [this](const kit::Notification&) { ++count; });
    }
    int count = 0;
};

// Builds a passenger option list in the shape the PassengersOptions key takes, each entry an
// object with a Name text and a numeric Value. For example {{"1-4", 4}} gives [{"Name": "1-4",
// "Value": 4}].
QJsonArray options(std::initializer_list<std::pair<const char*, double>> entries) {
    QJsonArray array;
    for (const auto& [name, value] : entries) {
        array.append(QJsonObject{{"Name", name}, {"Value", value}});
    }
    return array;
}

} // namespace

TEST(ORVClientConfigManager, TheLayersMergeKeyByKeyLibraryThenApplicationThenDownload) {
    // The library layer alone has 19 keys and names the brand orvanta. The application layer
    // renames it brisvane, and no downloaded copy exists yet.
    EXPECT_EQ(ORVClientConfigManager::genericClientConfig()->value("Brand").toString(), "orvanta");
    EXPECT_EQ(ORVClientConfigManager::genericClientConfig()->size(), 19);
    EXPECT_EQ(ORVClientConfigManager::appSpecificClientConfig()->value("Brand").toString(), "brisvane");
    EXPECT_FALSE(ORVClientConfigManager::lastDownloadedClientConfigDictionary().has_value());

    // Written before the shared manager is first reached in this test, so the copy it reads holds
    // just these two keys.
    writeDownloadedCopy(R"({"ContactPhone": "+46 8 123 45 67", "PayPalPaymentsEnabled": false})");
    const ORVClientConfigManager& manager = ORVClientConfigManager::sharedManager();
    EXPECT_EQ(manager.brand(), "brisvane");                       // application over library
    EXPECT_EQ(manager.contactEmail(), "kundservice@brisvane.se"); // application over library
    EXPECT_EQ(manager.contactPhone(), "+46 8 123 45 67");         // download over both
    EXPECT_FALSE(manager.payPalPaymentsEnabled());                // download over library
    EXPECT_EQ(manager.defaultCurrency(), "SEK");                  // library only
    EXPECT_EQ(manager.enabledOrderAddons(), (QStringList{"EnvironmentallyFriendlyCar", "StationWagon"}));
    EXPECT_EQ(manager.passengerOptions().size(), 2);
    EXPECT_EQ(manager.feedbackMaxIntervalInDays(), 7);
    // Repeated sharedManager calls return the same instance.
    EXPECT_EQ(&manager, &ORVClientConfigManager::sharedManager());
}

TEST(ORVClientConfigManager, TheShippedContactAddressesAreOnesAPassengerCanWriteTo) {
    // What the guide's last page shows until the service sends its own copy: the library's
    // layer for any brand, the application's for this one.
    const QStringList placeholderDomains{"invalid", "example", "test", "localhost"};
    // Checks the library's address and the merged one for this brand. section with -1 takes the
    // text after the last dot, so an address ending in .example yields "example" and fails the
    // check.
    const QString addresses[] = {
        ORVClientConfigManager::genericClientConfig()->value("ContactEmail").toString(),
        ORVClientConfigManager::sharedManager().contactEmail()};
    for (const QString& address : addresses) {
        SCOPED_TRACE(address.toStdString());
        EXPECT_TRUE(NSString_OrvantaLibrary::isValidEmail(address));
        EXPECT_FALSE(placeholderDomains.contains(address.section(QLatin1Char('.'), -1)))
            << "a placeholder address shown to passengers";
    }
}

TEST(ORVClientConfigManager, ADownloadedCopyThatIsNotAnObjectIsNoLayer) {
    // Truncated JSON, a JSON array, an empty file and bytes that are not JSON are written in turn.
    for (const QByteArray& bytes : {QByteArray(R"({"ContactPhone": "+46)"), QByteArray(R"(["ContactPhone"])"),
                                    QByteArray(""), QByteArray("\xff\xfe")}) {
        writeDownloadedCopy(bytes);
        EXPECT_FALSE(ORVClientConfigManager::lastDownloadedClientConfigDictionary().has_value())
            << bytes.data();
        // A new manager is built after each write. Its phone number is the one from the lower
        // layers, so a bad copy adds nothing and blanks nothing.
        EXPECT_EQ(ORVClientConfigManager().contactPhone(), "+46 8 555 010 10") << bytes.data();
    }
}

TEST(ORVClientConfigManager, ApplyingCountsChangesAndKeepsAbsentOrMistypedKeys) {
    ORVClientConfigManager manager;
    // Resetting with an empty dictionary leaves brand unset and the addon list empty, so the steps
    // start from nothing rather than from the shipped layers.
    manager.resetWithJsonDictionaryForTesting({});
    using Check = std::function<bool(const ORVClientConfigManager&)>;
    struct Step {
        QJsonObject dictionary;
        bool changed;
        Check check;
    };
    // Steps run in order against one manager, each building on the state the previous one left.
    // For example, SMSNotificationsEnabled goes on with "true" (a change), stays on with 1 (no
    // change) and goes off with "0" (a change). A one-element array is then ignored, leaving it
    // off.
    const Step steps[] = {
        // A first value always counts, even an empty text; absent values read as nothing.
        {{}, false, [](auto& m) { return m.brand().isNull() && m.enabledOrderAddons().isEmpty(); }},
        {{{"Brand", ""}}, true, [](auto& m) { return m.brand() == ""; }},
        {{{"Brand", "brisvane"}}, true, [](auto& m) { return m.brand() == "brisvane"; }},
        {{{"Brand", "brisvane"}}, false, [](auto& m) { return m.brand() == "brisvane"; }},
        // Mistyped values count as absent.
        {{{"Brand", QJsonValue::Null}, {"ContactPhone", 46}, {"ContactEmail", QJsonObject{}}},
         false,
         [](auto& m) { return m.brand() == "brisvane" && m.contactPhone().isNull(); }},
        // A switch that stays off is no change; numbers and texts read as switches.
        {{{"SMSNotificationsEnabled", false}}, false, [](auto& m) { return !m.smsNotificationsEnabled(); }},
        {{{"SMSNotificationsEnabled", "true"}}, true, [](auto& m) { return m.smsNotificationsEnabled(); }},
        {{{"SMSNotificationsEnabled", 1}}, false, [](auto& m) { return m.smsNotificationsEnabled(); }},
        {{{"SMSNotificationsEnabled", "0"}}, true, [](auto& m) { return !m.smsNotificationsEnabled(); }},
        {{{"SMSNotificationsEnabled", QJsonArray{true}}},
         false,
         [](auto& m) { return !m.smsNotificationsEnabled(); }},
        {{{"FeedbackMaxIntervalInDays", "14 days"}},
         true,
         [](auto& m) { return m.feedbackMaxIntervalInDays() == 14; }},
        {{{"FeedbackMaxIntervalInDays", 14.9}},
         false,
         [](auto& m) { return m.feedbackMaxIntervalInDays() == 14; }},
        {{{"FeedbackMaxIntervalInDays", QJsonValue::Null}},
         false,
         [](auto& m) { return m.feedbackMaxIntervalInDays() == 14; }},
        // Lists: element by element; texts of other kinds are skipped.
        {{{"OrderAttributes", QJsonArray{"StationWagon", 3, QJsonValue::Null}}},
         true,
         [](auto& m) { return m.enabledOrderAddons() == QStringList{"StationWagon"}; }},
        {{{"OrderAttributes", QJsonArray{"StationWagon"}}}, false, [](auto&) { return true; }},
        {{{"OrderAttributes", "StationWagon"}},
         false,
         [](auto& m) { return m.enabledOrderAddons() == QStringList{"StationWagon"}; }},
        {{{"PassengersOptions", options({{"1-4", 4}, {"5-8", 8}})}},
         true,
         [](auto& m) { return m.passengerOptions().size() == 2 && m.passengerOptionsEnabled(); }},
        {{{"PassengersOptions", options({{"1-4", 4}, {"5-8", 8}})}}, false, [](auto&) { return true; }},
        {{{"PassengersOptions", options({{"1-4", 4}, {"5-6", 6}})}}, true, [](auto&) { return true; }},
        {{{"PassengersOptions", QJsonObject{{"Name", "1-4"}}}},
         false,
         [](auto& m) { return m.passengerOptions().size() == 2; }},
        {{{"PassengersOptions", QJsonArray{}}}, true, [](auto& m) { return !m.passengerOptionsEnabled(); }},
        // One change among unchanged keys is enough.
        {{{"Brand", "brisvane"}, {"PayPalPaymentsEnabled", true}},
         true,
         [](auto& m) { return m.payPalPaymentsEnabled(); }},
    };
    // Counts steps from zero in array order, so failure messages name the step.
    int index = 0;
    for (const Step& step : steps) {
        // A value read equal to the stored one is no change. "14 days" and then 14.9 both read as
        // 14, so only the first counts. An identical passenger list is no change, a list with one
        // different entry is a change, and an empty list is a change that turns the options off.
        EXPECT_EQ(manager.updateClientConfigManagerWithJsonDictionary(step.dictionary), step.changed)
            << "step " << index;
        EXPECT_TRUE(step.check(manager)) << "step " << index;
        ++index;
    }
}

TEST(ORVClientConfigManager, TheBroadcastVariantPostsOnceWhenAnythingChanged) {
    ORVClientConfigManager manager;
    UpdateCounter updates;
    // This dictionary only repeats values the manager already holds, so nothing is posted.
    manager.updateClientConfigManagerWithJsonDictionaryAndBroadcastIfChange(
        {{"ContactPhone", manager.contactPhone()}, {"PayPalPaymentsEnabled", true}});
    EXPECT_EQ(updates.count, 0);
    // Three keys are given and the phone number surely differs. The count rises by exactly one,
    // not once per key, and brand, absent here, keeps its value.
    manager.updateClientConfigManagerWithJsonDictionaryAndBroadcastIfChange(
        {{"PayPalPaymentsEnabled", false}, {"FixedPriceEnabled", false}, {"ContactPhone", "+46 8 1"}});
    EXPECT_EQ(updates.count, 1);
    EXPECT_EQ(manager.contactPhone(), "+46 8 1");
    EXPECT_EQ(manager.brand(), "brisvane");
}

TEST(ORVClientConfigManager, DerivedValues) {
    struct Case {
        QJsonObject dictionary;
        bool decimalCurrency;
        bool socialSignInDisabled;
    };
    // Each reset replaces the previous case entirely, so the Google key of the second case does
    // not linger into the fourth. The currency check ignores case, so "eUr" counts as EUR while
    // "euro" does not. Social sign-in counts as disabled unless Facebook or Google sign-in is set
    // true.
    const Case cases[] = {
        {{{"DefaultCurrency", "EUR"}, {"FacebookSignInEnabled", true}}, true, false},
        {{{"DefaultCurrency", "eUr"}, {"GoogleSignInEnabled", true}}, true, false},
        {{{"DefaultCurrency", "SEK"}, {"FacebookSignInEnabled", false}}, false, true},
        {{{"DefaultCurrency", "euro"}}, false, true},
        {{}, false, true},
    };
    ORVClientConfigManager manager;
    for (const Case& c : cases) {
        manager.resetWithJsonDictionaryForTesting(c.dictionary);
        EXPECT_EQ(manager.prefersDecimalCurrency(), c.decimalCurrency)
            << manager.defaultCurrency().toStdString();
        EXPECT_EQ(manager.facebookAndGoogleSignInDisabled(), c.socialSignInDisabled);
    }
}
