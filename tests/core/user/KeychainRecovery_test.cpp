// What the user manager does at the next launch when the keychain lost the passenger's secrets,
// or the user defaults lost the anonymous account's name.
#include "UserFixture.h"

#include "core/ORVUserSecrets.h"
#include "kit/foundation/Keychain.h"
#include "kit/foundation/KeychainJobs.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/Scheduler.h"
#include "kit/foundation/SharedRegistry.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

using namespace usertest;

namespace {

QString keychainPath() {
    return QDir(testsupport::dataRoot()).filePath("keychain.json");
}

QString defaultsPath() {
    return QDir(testsupport::dataRoot()).filePath("defaults.json");
}

// WriteOnly truncates, so writing no bytes leaves an empty file. ASSERT_TRUE in a void helper
// returns only from this helper: a failed open fails the test, but the caller goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

/// A way the keychain file can be found at the next launch.
struct Damage {
    // Label passed to SCOPED_TRACE, so a failure names the damage it happened under.
    const char* what;
    // Runs after the first launch has written the keychain file and before the relaunch; "lost"
    // and "unreadable" assert their remove, so the file must exist by then.
    std::function<void()> apply;
};

const Damage kDamages[] = {
    {"lost", [] { ASSERT_TRUE(QFile::remove(keychainPath())); }},
    {"garbage", [] { writeFile(keychainPath(), "\x01\x7fnot json {"); }},
    {"zero bytes", [] { writeFile(keychainPath(), ""); }},
    // Tests run as any user, root included, whom no file mode keeps out: a folder in the file's
    // place is what cannot be read for everyone.
    {"unreadable",
     [] {
         ASSERT_TRUE(QFile::remove(keychainPath()));
         ASSERT_TRUE(QDir().mkpath(keychainPath()));
     }},
};

/// A system keychain that refuses every write and finds nothing.
class RefusingKeychainJobs : public kit::KeychainJobs {
public:
    // Each callback runs at once, inside the call, with an empty payload: reads and removes report
    // NotFound and writes report Failed, so nothing is stored or found.
    void read(const QString&, const QString&, Finished finished) override {
        finished({Outcome::NotFound, {}});
    }
    void write(const QString&, const QString&, const QByteArray&, Finished finished) override {
        finished({Outcome::Failed, {}});
    }
    void remove(const QString&, const QString&, Finished finished) override {
        finished({Outcome::NotFound, {}});
    }
};

/// The console lines written while it lives.
class ConsoleLines {
public:
    // Installs keep as the message handler and clears lines left by an earlier instance; the
    // handler it replaces is put back by the destructor.
    ConsoleLines() : m_previous(qInstallMessageHandler(&keep)) { lines().clear(); }
    ~ConsoleLines() { qInstallMessageHandler(m_previous); }
    // A function-local static, because keep is a plain function pointer with no object to write
    // into; all instances share it.
    static QStringList& lines() {
        static QStringList written;
        return written;
    }

private:
    // Keeps every message type alike and passes nothing on to the previous handler.
    static void keep(QtMsgType, const QMessageLogContext&, const QString& line) { lines() << line; }
    QtMessageHandler m_previous;
};

// Adds launch control to UserTest: every relaunch keeps the data root and the test service, and
// records where this launch's requests begin in the service's log.
class KeychainRecovery : public UserTest {
protected:
    /// The process ends and starts again over the same data root and stand-in.
    void relaunch() {
        // The root is read before the registry reset, so the next launch points back at the same
        // folder whatever the reset clears.
        const QString root = testsupport::dataRoot();
        kit::SharedRegistry::instance().reset();
        kit::Paths::setDataRoot(root);
        startLaunch();
    }

    /// A launch whose keychain cannot write its file: nothing can be made under a file, which
    /// holds for every user, root included (no file mode keeps root out). With
    /// `defaultsWritable` false the whole data folder is such a place.
    void relaunchWithUnwritableKeychain(bool defaultsWritable) {
        const QString root = testsupport::dataRoot();
        kit::SharedRegistry::instance().reset();
        // A plain file named blocker makes blocker/data a path under which no folder can be made.
        const QString blocker = QDir(root).filePath("blocker");
        writeFile(blocker, "not a folder");
        kit::Paths::setDataRoot(QDir(blocker).filePath("data"));
        // The keychain must be asked for while the root still points under the blocker; switching
        // the root back afterwards leaves this keychain on the blocked path while the defaults
        // return to the real root.
        kit::Keychain::sharedKeychain(); // made over its place now
        if (defaultsWritable) {
            kit::Paths::setDataRoot(root);
        }
        startLaunch();
    }

    void startLaunch() {
        kit::Scheduler::useVirtualTime();
        ORVArchiveClasses::registerArchiveClasses();
        OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());
        // The helpers below start reading the service's request list at this index, so requests of
        // earlier launches in the same test are left out.
        firstRequestOfThisLaunch = service.requests().size();
    }

    void activate() {
        manager().appDidBecomeActive(kit::Notification{});
        // With virtual time, waitUntilIdle runs the work scheduled by the activation to its end; a
        // false result fails the test here.
        ASSERT_TRUE(waitUntilIdle());
    }

    /// The requests of this launch that named a user without a password or a login token.
    QStringList signedWithoutSecret() const {
        QStringList lines;
        for (qsizetype index = firstRequestOfThisLaunch; index < service.requests().size(); ++index) {
            const sim::Request& request = service.requests()[index];
            if (request.query.contains("u") && !request.query.contains("pw") &&
                !request.query.contains("lt")) {
                lines << request.method + ' ' + request.path;
            }
        }
        return lines;
    }

    /// The methods and paths of this launch's requests ("GET user/...").
    QStringList requestsOfThisLaunch() const {
        QStringList lines;
        for (qsizetype index = firstRequestOfThisLaunch; index < service.requests().size(); ++index) {
            lines << service.requests()[index].method + ' ' + service.requests()[index].path;
        }
        return lines;
    }

    qsizetype firstRequestOfThisLaunch = 0;
};

} // namespace

// For each damage: start from an empty data root, let a first launch register an anonymous
// account, damage the keychain, launch again, and check that a new account replaces the old one.
TEST_F(KeychainRecovery, ALostOrBrokenKeychainLeadsToAFreshAnonymousAccountAndNothingSentWithoutAPassword) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.what);
        // Each damage starts from nothing, so an account left by the previous damage cannot be
        // taken over.
        QDir(testsupport::dataRoot()).removeRecursively();
        relaunch();
        activate();
        const auto first = manager().currentUser();
        ASSERT_TRUE(first && first->isAnonymous());
        ASSERT_FALSE(first->password().isEmpty());
        const QString firstName = first->username();

        damage.apply();
        relaunch();
        activate();

        const auto fresh = manager().currentUser();
        ASSERT_TRUE(fresh);
        EXPECT_TRUE(fresh->isAnonymous());
        // The old name is dropped because its password is gone; the new one is the name the
        // manager now reports for its anonymous account.
        EXPECT_NE(fresh->username(), firstName);
        EXPECT_EQ(fresh->username(), manager().anonymousUserName());
        EXPECT_FALSE(fresh->password().isEmpty());
        // The new account is registered by a POST whose Email field is its user name.
        EXPECT_EQ(received("POST", "user").jsonObject().value("Email").toString(), fresh->username());
        EXPECT_TRUE(signedWithoutSecret().isEmpty()) << signedWithoutSecret().join(", ").toStdString();
        // In the "unreadable" case this means the folder put in the file's place was replaced by a
        // file.
        EXPECT_TRUE(QFileInfo(keychainPath()).isFile());
        // 0x0077 covers the group and other read, write and execute bits of
        // QFileDevice::Permissions, so the rewritten file is open to its owner alone.
        EXPECT_EQ(QFile::permissions(keychainPath()) & 0x0077, 0);
    }
}

// With only the secrets of a registered anonymous user removed, an environment change must leave
// the manager with no current user, no anonymous user, and no account known on the server.
TEST_F(KeychainRecovery, AStoredAnonymousUserWithoutItsPasswordIsNoCurrentUser) {
    const auto first = registerAnonymous();
    ASSERT_TRUE(first);
    ORVUserSecrets::removeSecretsOfUsername(first->username(), QString());
    manager().changedEnvironment();

    EXPECT_EQ(manager().currentUser(), nullptr);
    EXPECT_EQ(manager().getAnonymousUser(), nullptr);
    EXPECT_FALSE(manager().userExistsOnServer());
}

// A signed-in user who lost the keychain file is kept with an empty password, and the next
// launch's refresh still goes out for that user.
TEST_F(KeychainRecovery, ASignedInUserWithoutSecretsStaysUntilTheServiceRefusesIt) {
    signInEva();
    ASSERT_TRUE(QFile::remove(keychainPath()));
    relaunch();
    activate();

    // Kept: the forced sign-out after the service's refusal decides, as for any refusal.
    const auto current = manager().currentUser();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->username(), kEvaEmail);
    EXPECT_TRUE(current->password().isEmpty());
    // The refresh query must carry no pw, since no password is known.
    const sim::Request refresh = received("GET", "user/" + kEvaEmail);
    EXPECT_FALSE(refresh.query.contains("pw"));
}

// For each way the defaults file is lost, the keychain still holds exactly one anonymous password,
// so the next launch takes that account back with its id instead of registering.
TEST_F(KeychainRecovery, ALostDefaultsFileKeepsTheOneAnonymousAccountOfTheKeychain) {
    const std::function<void()> damages[] = {
        [] { ASSERT_TRUE(QFile::remove(defaultsPath())); },
        [] { writeFile(defaultsPath(), "\x01\x7fnot json {"); },
    };
    for (const auto& damage : damages) {
        QDir(testsupport::dataRoot()).removeRecursively();
        relaunch();
        activate();
        const auto first = manager().currentUser();
        ASSERT_TRUE(first && first->isAnonymous());

        damage();
        relaunch();
        activate();

        const auto adopted = manager().currentUser();
        ASSERT_TRUE(adopted);
        EXPECT_EQ(adopted->username(), first->username()) << "the trips stored for it stay the passenger's";
        EXPECT_EQ(adopted->password(), first->password());
        EXPECT_EQ(adopted->userId(), first->userId());
        // The only request of the relaunch is the read of the adopted user; a POST user here would
        // be a second registration.
        EXPECT_EQ(requestsOfThisLaunch(), QStringList{"GET user/" + first->username()})
            << "nothing registered";
        // The read is signed with the password found in the keychain.
        EXPECT_TRUE(received("GET", "user/" + first->username()).query.contains("pw"));
    }
}

// A second anonymous entry is written into the keychain beside the first; with the defaults gone
// the two cannot be told apart, and a new account is registered instead.
TEST_F(KeychainRecovery, WithSeveralAnonymousAccountsInTheKeychainALostDefaultsFileLeadsToAFreshOne) {
    relaunch();
    activate();
    const auto first = manager().currentUser();
    ASSERT_TRUE(first);
    // The name ends in the manager's anonymous mail domain, so it is counted as another anonymous
    // account.
    ORVUserSecrets::setAnonymousPassword("another", "0C7A9E1B-5F2D-4D8B-9A3E-6B1C2D3E4F50@" +
                                                        ORVUserManager::AnonymousMailDomain);
    ASSERT_TRUE(QFile::remove(defaultsPath()));
    relaunch();
    activate();

    const auto fresh = manager().currentUser();
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh->username(), first->username());
    EXPECT_EQ(received("POST", "user").jsonObject().value("Email").toString(), fresh->username());
}

// In each case the new password cannot be stored: a keychain file under a file, a whole data
// folder under a file, or a system keychain whose writes fail.
TEST_F(KeychainRecovery, AKeychainThatCannotBeWrittenKeepsTheNewPasswordForTheSession) {
    const auto useTheFile = [] {
        kit::Keychain::setBackend(kit::Keychain::Backend::File);
        kit::Keychain::setSystemJobs(nullptr);
    };
    // Puts the file backend back and clears the system jobs when the test ends, even after a
    // failed ASSERT returns early, so the refusing keychain does not outlive this test.
    const auto restore = qScopeGuard(useTheFile);
    const QString root = testsupport::dataRoot();
    const struct {
        const char* what;
        std::function<void()> relaunch;
        const char* told;
    } cases[] = {
        {"keychain.json cannot be written", [this] { relaunchWithUnwritableKeychain(true); },
         "keychain.json could not be written"},
        {"the data folder cannot be written", [this] { relaunchWithUnwritableKeychain(false); },
         "keychain.json could not be written"},
        // A locked collection, a dismissed unlock prompt, a secret service that times out.
        {"the system keychain refuses",
         [this] {
             kit::Keychain::setSystemJobs(std::make_shared<RefusingKeychainJobs>());
             kit::Keychain::setBackend(kit::Keychain::Backend::System);
             relaunch();
         },
         "could not be written to the system keychain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts on the file backend over a fresh, existing root; the third case
        // switches to the system backend inside its own relaunch.
        useTheFile();
        kit::Paths::setDataRoot(root);
        QDir(root).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(root));
        // Made before the relaunch so lines logged while the keychain is made and the account
        // registered are caught.
        ConsoleLines console;
        c.relaunch();
        activate();

        const auto current = manager().currentUser();
        ASSERT_TRUE(current && current->isAnonymous());
        const QString password = current->password();
        ASSERT_FALSE(password.isEmpty()) << "kept for the session";
        EXPECT_EQ(received("POST", "user").jsonObject().value("Password").toString(), password)
            << "the account is registered with it";

        // The next read is signed with it too.
        activate();
        // Three requests: the registration and the reads of the two activations; a second POST
        // would mean the password was lost between them.
        EXPECT_EQ(requestsOfThisLaunch(), (QStringList{"POST user", "GET user/" + current->username(),
                                                       "GET user/" + current->username()}));
        EXPECT_EQ(received("GET", "user/" + current->username()).query.value("pw"), password);
        EXPECT_TRUE(signedWithoutSecret().isEmpty()) << signedWithoutSecret().join(", ").toStdString();
        // The failure is reported on the console only; no alert is shown.
        EXPECT_TRUE(shownAlerts().isEmpty());

        const QStringList lines = ConsoleLines::lines();
        EXPECT_TRUE(lines.filter(c.told).size() > 0) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.filter("kept for this session").size() > 0) << lines.join('\n').toStdString();
        // The lines must name the failure and that the password is kept, yet never contain the
        // password itself.
        EXPECT_TRUE(lines.filter(password).isEmpty()) << "the secret is never written out";
    }
}
