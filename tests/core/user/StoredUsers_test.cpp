// The user manager's local side: the two stored accounts per environment, the anonymous
// credentials, and where the secrets live.
#include "UserFixture.h"

#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVUserSecrets.h"
#include "kit/foundation/Keychain.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/foundation/UserDefaults.h"

#include <QDir>
#include <QFile>

using namespace usertest;

namespace {

// Exercises ORVUserManager's local storage without any request: persisted users, the choice
// between the stored signed-in and anonymous accounts, per-environment keys, generated anonymous
// credentials, and where passwords and tokens are kept. The person helper builds users in memory
// and persistUser writes them; currentUser then reads back what was stored. changedEnvironment and
// saveCurrentUser make the manager drop its cached object. Before each test the fixture only
// registers the archive classes, which reading stored archives back depends on.
kit::UserDefaults& defaults() {
    return kit::UserDefaults::standardUserDefaults();
}

// Reads a whole file under the test data root, giving empty bytes when the file cannot be opened,
// so a missing file fails the later non-empty check.
QByteArray fileText(const QString& name) {
    QFile file(QDir(testsupport::dataRoot()).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::shared_ptr<ORVUser> person(const QString& username, const QString& password, bool anonymous) {
    auto user = std::make_shared<ORVUser>();
    user->setUsername(username);
    user->setPassword(password);
    user->setFirstName(username.section('@', 0, 0));
    user->setIsAnonymous(anonymous);
    return user;
}

class StoredUsers : public testing::Test {
protected:
    void SetUp() override { ORVArchiveClasses::registerArchiveClasses(); }
    static ORVUserManager& manager() { return ORVUserManager::sharedManager(); }
};

} // namespace

// With both accounts stored, the signed-in one is current; clearing it falls back to the anonymous
// one, and clearing that leaves no user.
TEST_F(StoredUsers, TheSignedInUserWinsWhileItIsStored) {
    EXPECT_EQ(manager().currentUser(), nullptr);
    EXPECT_TRUE(manager().currentUserIsAnonymous());
    EXPECT_FALSE(manager().isLoggedIn());

    manager().persistUser(*person("anon@x.se", "A", true));
    manager().persistUser(*person("eva@brisvane.se", "B", false));
    EXPECT_EQ(manager().currentUser()->username(), "eva@brisvane.se");
    EXPECT_EQ(manager().currentUser()->password(), "B");
    EXPECT_TRUE(manager().isLoggedIn());
    EXPECT_EQ(manager().currentUser(), manager().currentUser()) << "one object until it is dropped";

    manager().clearAuthenticatedUser();
    EXPECT_EQ(manager().currentUser()->username(), "anon@x.se");
    EXPECT_EQ(manager().currentUser()->password(), "A");
    EXPECT_TRUE(manager().currentUserIsAnonymous());
    EXPECT_EQ(manager().getAuthenticatedUser(), nullptr);

    manager().clearAnonymousUser();
    EXPECT_EQ(manager().currentUser(), nullptr);
}

// persistUser stores a copy, so the current user is a new object; saveCurrentUser writes the edit
// and drops the cache, so the next read gives yet another object that carries the change.
TEST_F(StoredUsers, PersistingDropsTheInMemoryUser) {
    const auto eva = person("eva@brisvane.se", "B", false);
    manager().persistUser(*eva);
    const auto current = manager().currentUser();
    EXPECT_NE(current, eva);
    current->setLastName("Lind");
    manager().saveCurrentUser();
    EXPECT_NE(manager().currentUser(), current);
    EXPECT_EQ(manager().currentUser()->lastName(), "Lind");
}

// Switching the client away from production leaves the cached user until changedEnvironment runs;
// the test environment then uses its own key and password, and switching back restores the
// production user.
TEST_F(StoredUsers, EachEnvironmentHasItsOwnArchivesAndSecrets) {
    manager().persistUser(*person("eva@brisvane.se", "production", false));
    ASSERT_NE(manager().currentUser(), nullptr);
    OrvantaAPIClient::sharedClient().setUseProduction(false);
    EXPECT_EQ(manager().currentUser()->password(), "production") << "the in-memory user stays until told";

    manager().changedEnvironment();
    EXPECT_EQ(manager().currentUser(), nullptr);
    manager().persistUser(*person("eva@brisvane.se", "stage", false));
    EXPECT_TRUE(defaults().contains("OV-AuthenticatedUserTest"));
    EXPECT_EQ(manager().currentUser()->password(), "stage");

    OrvantaAPIClient::sharedClient().setUseProduction(true);
    manager().changedEnvironment();
    EXPECT_EQ(manager().currentUser()->password(), "production");
}

// The anonymous name is a UUID at the anonymous mail domain and the password is a different UUID;
// a new manager reads both back, but makes new ones if the stored password is empty.
TEST_F(StoredUsers, TheAnonymousCredentialsAreMadeOnceAndNeverAgain) {
    const QString name = manager().anonymousUserName();
    const QString password = manager().anonymousPassword();
    EXPECT_TRUE(name.endsWith("@" + ORVUserManager::AnonymousMailDomain));
    EXPECT_TRUE(NSString_OrvantaLibrary::isUUID(name.section('@', 0, 0)));
    EXPECT_TRUE(NSString_OrvantaLibrary::isUUID(password));
    EXPECT_NE(name.section('@', 0, 0), password);

    // A later run keeps what was made.
    kit::SharedRegistry::instance().replace<ORVUserManager>(std::make_unique<ORVUserManager>());
    EXPECT_EQ(manager().anonymousUserName(), name);
    EXPECT_EQ(manager().anonymousPassword(), password);

    // A run whose keychain lost the password cannot sign in to that account again: it makes
    // new credentials, as a first run does.
    ORVUserSecrets::setAnonymousPassword(QString(), name);
    kit::SharedRegistry::instance().replace<ORVUserManager>(std::make_unique<ORVUserManager>());
    EXPECT_NE(manager().anonymousUserName(), name);
    EXPECT_TRUE(NSString_OrvantaLibrary::isUUID(manager().anonymousPassword()));
    EXPECT_NE(manager().anonymousPassword(), password);
}

// The defaults file holds the username but not the password, the login token or the anonymous
// password; the password sits in the keychain under OV-Password keyed by username, and clearing
// the signed-in user removes both of its keychain items.
TEST_F(StoredUsers, SecretsStayInTheKeychainAndOutOfTheDefaultsFile) {
    const QString anonymousPassword = manager().anonymousPassword();
    auto eva = person("eva@brisvane.se", "hemligt-lösen", false);
    eva->setLoginToken("social-token-123");
    manager().persistUser(*eva);
    manager().persistUser(*person(manager().anonymousUserName(), anonymousPassword, true));

    const QByteArray stored = fileText("defaults.json");
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_TRUE(stored.contains("eva@brisvane.se"));
    for (const QString& secret : {QString("hemligt-lösen"), QString("social-token-123"), anonymousPassword}) {
        EXPECT_FALSE(stored.contains(secret.toUtf8())) << secret.toStdString();
    }
    const auto item = kit::Keychain::sharedKeychain().itemForService("OV-Password", "eva@brisvane.se");
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->password, QString("hemligt-lösen").toUtf8());
    EXPECT_EQ(manager().getAuthenticatedUser()->loginToken(), "social-token-123");

    // Signing out forgets the signed-in account's secrets too.
    manager().clearAuthenticatedUser();
    EXPECT_FALSE(
        kit::Keychain::sharedKeychain().itemForService("OV-Password", "eva@brisvane.se").has_value());
    EXPECT_FALSE(
        kit::Keychain::sharedKeychain().itemForService("OV-LoginToken", "eva@brisvane.se").has_value());
    EXPECT_EQ(manager().currentUser()->password(), anonymousPassword);
}

// Invalid JSON, a JSON array and an archive of another class each read as no user, not logged in
// and no credentials; a string under the signed-in key is skipped, so the anonymous user becomes
// current.
TEST_F(StoredUsers, AnUnreadableArchiveIsNoUser) {
    for (const QByteArray& archive :
         {QByteArray("{not json"), QByteArray("[1,2]"), QByteArray(R"({"$class": "ORVAddress"})")}) {
        defaults().setData(archive, "OV-AuthenticatedUser");
        defaults().setData(archive, "OV-AnonymousUser");
        manager().changedEnvironment();
        EXPECT_EQ(manager().currentUser(), nullptr) << archive.constData();
        EXPECT_FALSE(manager().isLoggedIn());
        EXPECT_FALSE(manager().currentUserCredentials().has_value());
    }
    defaults().setString("not an archive", "OV-AuthenticatedUser");
    manager().persistUser(*person("anon@x.se", "A", true));
    EXPECT_EQ(manager().currentUser()->username(), "anon@x.se") << "the unreadable one is passed over";
}

// Pay in car alone does not make a business user; a travel account in the payment list does, once
// the user is persisted again.
TEST_F(StoredUsers, BusinessUsersHaveAnInvoiceOrATravelAccount) {
    EXPECT_FALSE(manager().currentUserIsBusinessUser());
    auto eva = person("eva@brisvane.se", "B", false);
    eva->updateFromDictionary(QJsonObject{{"CanPayInCar", true}});
    manager().persistUser(*eva);
    EXPECT_FALSE(manager().currentUserIsBusinessUser());
    eva->updateFromDictionary(
        QJsonObject{{"PaymentList", QJsonArray{QJsonObject{{"Id", 4}, {"Type", "travelaccount"}}}}});
    manager().persistUser(*eva);
    EXPECT_TRUE(manager().currentUserIsBusinessUser());
}

// userExistsOnServer is true while the anonymous-booking flag is set, and clearing the anonymous
// user also clears that flag.
TEST_F(StoredUsers, ClearingTheAnonymousUserForgetsTheAnonymousBooking) {
    defaults().setBool(true, ORVUserManager::HasDoneAnonymousBookingKey);
    EXPECT_TRUE(manager().userExistsOnServer());
    manager().clearAnonymousUser();
    EXPECT_FALSE(manager().userExistsOnServer());
}
