// The keychain over the system keychain's jobs, driven against a fake of them.
#include "kit/foundation/Keychain.h"
#include "kit/foundation/KeychainFile.h"
#include "kit/foundation/KeychainJobs.h"
#include "kit/foundation/SystemKeychain.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QMap>
#include <QTimer>
#include <gtest/gtest.h>

using kit::KeychainJobs;
using kit::KeychainStatus;

namespace {

/// A system keychain in memory whose jobs finish on a later turn of the event loop, as the
/// real ones do; any item can be made to fail, and something can be made to happen while a
/// write waits for its answer, or before any job's answer arrives.
class FakeJobs : public KeychainJobs {
public:
    void read(const QString& service, const QString& key, Finished finished) override {
        log << "read " + service + " " + key;
        const auto found = items.constFind({service, key});
        answer(key, std::move(finished),
               failing.contains(key)       ? Result{Outcome::Failed, {}}
               : found == items.constEnd() ? Result{Outcome::NotFound, {}}
                                           : Result{Outcome::Done, *found});
    }
    void write(const QString& service, const QString& key, const QByteArray& data,
               Finished finished) override {
        log << "write " + service + " " + key;
        if (!failing.contains(key)) {
            items.insert({service, key}, data);
        }
        if (whileWriting.contains(key)) {
            QTimer::singleShot(0, whileWriting.take(key));
        }
        answer(key, std::move(finished), Result{failing.contains(key) ? Outcome::Failed : Outcome::Done, {}});
    }
    void remove(const QString& service, const QString& key, Finished finished) override {
        log << "remove " + service + " " + key;
        if (failing.contains(key)) {
            answer(key, std::move(finished), Result{Outcome::Failed, {}});
            return;
        }
        const bool removed = items.remove({service, key}) > 0;
        answer(key, std::move(finished), Result{removed ? Outcome::Done : Outcome::NotFound, {}});
    }

    QMap<QPair<QString, QString>, QByteArray> items;
    QStringList failing; // keys whose jobs fail
    /// By key: what happens, once, on the event loop while the next write of that key waits.
    QHash<QString, std::function<void()>> whileWriting;
    /// By key: what happens, once, on the event loop after the next job of that key was done and
    /// before its answer arrives; the answer waits until it is over.
    QHash<QString, std::function<void()>> beforeAnswer;
    QStringList log;

private:
    void answer(const QString& key, Finished finished, Result result) {
        QTimer::singleShot(0, [before = beforeAnswer.take(key), finished = std::move(finished), result] {
            if (before) {
                before();
            }
            finished(result);
        });
    }
};

/// The password the keychain finds, or "<none>".
QByteArray passwordOf(const kit::Keychain& keychain, const QString& service, const QString& account) {
    const std::optional<kit::KeychainItem> item = keychain.itemForService(service, account);
    return item ? item->password : QByteArray("<none>");
}

QString keychainPath() {
    return QDir(testsupport::dataRoot()).filePath("keychain.json");
}

} // namespace

TEST(SystemKeychain, ItemsLiveInTheSystemKeychainUnderTheApplicationsNamespace) {
    auto jobs = std::make_shared<FakeJobs>();
    kit::Keychain keychain(std::make_unique<kit::SystemKeychain>(jobs, "se.brisvane.app"));

    EXPECT_EQ(keychain.setPassword("hemligt", "OV-Password", "eva@brisvane.se"), KeychainStatus::Success);
    EXPECT_EQ(jobs->items.value({"se.brisvane.app/OV-Password", "eva@brisvane.se"}), "hemligt");
    EXPECT_EQ(keychain.itemForService("OV-Password", "eva@brisvane.se")->password, "hemligt");
    EXPECT_FALSE(keychain.itemForService("OV-Password", "anna@brisvane.se"));
    EXPECT_FALSE(keychain.itemForService("OV-Password", "anna@brisvane.se"));
    EXPECT_EQ(keychain.deletePasswordForService("OV-Password", "eva@brisvane.se"), KeychainStatus::Success);
    EXPECT_FALSE(keychain.itemForService("OV-Password", "eva@brisvane.se"));
    EXPECT_EQ(keychain.deletePasswordForService("OV-Password", "eva@brisvane.se"),
              KeychainStatus::ItemNotFound);
    // Each item is asked for once; what was written or removed is known without asking. The
    // service's list of accounts follows the items.
    EXPECT_EQ(jobs->log, QStringList({"write se.brisvane.app/OV-Password eva@brisvane.se",
                                      "read se.brisvane.app/.accounts OV-Password",
                                      "write se.brisvane.app/.accounts OV-Password",
                                      "read se.brisvane.app/OV-Password anna@brisvane.se",
                                      "remove se.brisvane.app/OV-Password eva@brisvane.se",
                                      "write se.brisvane.app/.accounts OV-Password",
                                      "remove se.brisvane.app/OV-Password eva@brisvane.se"}));

    // Stored by an earlier run: read from the system keychain.
    jobs->items.insert({"se.brisvane.app/deviceUID", "deviceUID"}, "id-1");
    EXPECT_EQ(keychain.itemForService("deviceUID", "deviceUID")->password, "id-1");
}

TEST(SystemKeychain, TheAccountsOfAServiceAreListedForLaterRuns) {
    auto jobs = std::make_shared<FakeJobs>();
    {
        kit::Keychain keychain(std::make_unique<kit::SystemKeychain>(jobs, "ns"));
        keychain.setPassword("1", "OV-ANON-PWD", "a@anon");
        keychain.setPassword("2", "OV-ANON-PWD", "b@anon");
        keychain.setPassword("3", "OV-ANON-PWD", "a@anon");
        keychain.setPassword("4", "OV-Password", "eva");
        keychain.deletePasswordForService("OV-ANON-PWD", "b@anon");
        EXPECT_EQ(keychain.accountsForService("OV-ANON-PWD"), QStringList{"a@anon"});
    }
    kit::Keychain later(std::make_unique<kit::SystemKeychain>(jobs, "ns"));
    EXPECT_EQ(later.accountsForService("OV-ANON-PWD"), QStringList{"a@anon"});
    EXPECT_EQ(later.accountsForService("OV-Password"), QStringList{"eva"});
    EXPECT_TRUE(later.accountsForService("deviceUID").isEmpty());

    // A list that cannot be read is not written over with one account.
    kit::Keychain locked(std::make_unique<kit::SystemKeychain>(jobs, "ns"));
    jobs->failing << "OV-ANON-PWD";
    EXPECT_TRUE(locked.accountsForService("OV-ANON-PWD").isEmpty());
    locked.setPassword("5", "OV-ANON-PWD", "c@anon");
    jobs->failing.clear();
    EXPECT_EQ(
        kit::Keychain(std::make_unique<kit::SystemKeychain>(jobs, "ns")).accountsForService("OV-ANON-PWD"),
        QStringList{"a@anon"});
}

TEST(SystemKeychain, AFailedReadIsNoItemAndIsAskedAgainLater) {
    auto jobs = std::make_shared<FakeJobs>();
    kit::Keychain keychain(std::make_unique<kit::SystemKeychain>(jobs, "ns"));
    jobs->items.insert({"ns/OV-Password", "eva"}, "hemligt");
    jobs->failing << "eva";

    EXPECT_FALSE(keychain.itemForService("OV-Password", "eva"));
    jobs->failing.clear();
    EXPECT_EQ(keychain.itemForService("OV-Password", "eva")->password, "hemligt");
}

// A locked collection, a dismissed unlock prompt, a secret service that does not answer: this
// session goes on with what it wrote, and the keychain gets it when it takes it.
TEST(SystemKeychain, ARefusedChangeIsKeptForTheSessionToldAndStoredWhenTheKeychainTakesIt) {
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& line) { logged << line; });
    auto jobs = std::make_shared<FakeJobs>();
    jobs->items.insert({"ns/OV-Password", "anna"}, "gammalt");
    kit::Keychain keychain(std::make_unique<kit::SystemKeychain>(jobs, "ns"));
    jobs->failing << "eva"
                  << "anna";

    EXPECT_EQ(keychain.setPassword("hemligt", "OV-Password", "eva"), KeychainStatus::WriteFailed);
    EXPECT_EQ(keychain.deletePasswordForService("OV-Password", "anna"), KeychainStatus::WriteFailed);
    EXPECT_EQ(passwordOf(keychain, "OV-Password", "eva"), "hemligt");
    EXPECT_FALSE(keychain.itemForService("OV-Password", "anna"));
    EXPECT_EQ(keychain.accountsForService("OV-Password"), QStringList{"eva"});
    EXPECT_FALSE(keychain.storeKeptChanges()) << "still refused";
    EXPECT_EQ(passwordOf(keychain, "OV-Password", "eva"), "hemligt");
    qInstallMessageHandler(previous);
    EXPECT_EQ(logged.filter("the system keychain (failed)").size(), 3);
    EXPECT_EQ(logged.filter("kept for this session").size(), 2);
    EXPECT_TRUE(logged.filter("hemligt").isEmpty());

    jobs->failing.clear();
    EXPECT_TRUE(keychain.storeKeptChanges());
    EXPECT_EQ(jobs->items.value({"ns/OV-Password", "eva"}), "hemligt");
    EXPECT_FALSE(jobs->items.contains({"ns/OV-Password", "anna"}));
    kit::Keychain later(std::make_unique<kit::SystemKeychain>(jobs, "ns"));
    EXPECT_EQ(passwordOf(later, "OV-Password", "eva"), "hemligt");
    EXPECT_EQ(later.accountsForService("OV-Password"), QStringList{"eva"});
}

TEST(SystemKeychain, ItemsOfTheFileMoveIntoTheSystemKeychainOnceAndLeaveTheFile) {
    {
        kit::KeychainFile file(keychainPath());
        file.setItem({"deviceUID", "deviceUID", "id-1", kit::KeychainAccessibility::Always});
        file.setItem({"OV-Password", "eva", "hemligt", kit::KeychainAccessibility::AfterFirstUnlock});
        file.setItem({"OV-Password", "stuck", "kvar", kit::KeychainAccessibility::AfterFirstUnlock});
    }
    auto jobs = std::make_shared<FakeJobs>();
    jobs->failing << "stuck";
    kit::SystemKeychain system(jobs, "ns");
    kit::KeychainFile file(keychainPath());

    EXPECT_EQ(system.adoptItemsOf(file), 2);
    EXPECT_EQ(jobs->items.value({"ns/deviceUID", "deviceUID"}), "id-1");
    EXPECT_EQ(jobs->items.value({"ns/OV-Password", "eva"}), "hemligt");
    // What could not be written stays in the file; the rest is gone from it, also on disk.
    ASSERT_EQ(kit::KeychainFile(keychainPath()).items().size(), 1);
    EXPECT_EQ(kit::KeychainFile(keychainPath()).items().first().account, "stuck");
    EXPECT_EQ(system.adoptItemsOf(file), 0);
}

namespace {

/// The accounts a later run finds listed under "OV-Password", sorted.
QStringList listedLater(const std::shared_ptr<FakeJobs>& jobs) {
    QStringList accounts =
        kit::Keychain(std::make_unique<kit::SystemKeychain>(jobs, "ns")).accountsForService("OV-Password");
    accounts.sort();
    return accounts;
}

} // namespace

// Storing the kept changes waits for the system keychain, and a sign-in or sign-up answering
// meanwhile writes its secrets: the newest value of each item wins, and none is lost.
TEST(SystemKeychain, ChangesMadeWhileTheKeptOnesAreStoredWinAndNoneIsLost) {
    for (const bool takesThem : {true, false}) {
        SCOPED_TRACE(takesThem ? "the keychain takes the changes made meanwhile" : "it refuses them");
        auto jobs = std::make_shared<FakeJobs>();
        kit::Keychain keychain(std::make_unique<kit::SystemKeychain>(jobs, "ns"));
        jobs->failing << "eva"
                      << "olle";
        keychain.setPassword("old", "OV-Password", "eva");
        keychain.setPassword("olles", "OV-Password", "olle");
        jobs->failing.clear();
        jobs->whileWriting.insert("eva", [&] {
            if (!takesThem) {
                jobs->failing << "eva"
                              << "anna";
            }
            keychain.setPassword("new", "OV-Password", "eva");
            keychain.setPassword("annas", "OV-Password", "anna");
        });

        EXPECT_EQ(keychain.storeKeptChanges(), takesThem);
        EXPECT_EQ(jobs->items.value({"ns/OV-Password", "olle"}), "olles");
        EXPECT_EQ(jobs->items.value({"ns/OV-Password", "eva"}), takesThem ? "new" : "old");
        for (const auto& [account, password] :
             {std::pair{"eva", "new"}, {"anna", "annas"}, {"olle", "olles"}}) {
            EXPECT_EQ(passwordOf(keychain, "OV-Password", account), password) << account;
        }

        jobs->failing.clear();
        EXPECT_TRUE(keychain.storeKeptChanges());
        const kit::Keychain later(std::make_unique<kit::SystemKeychain>(jobs, "ns"));
        for (const auto& [account, password] :
             {std::pair{"eva", "new"}, {"anna", "annas"}, {"olle", "olles"}}) {
            EXPECT_EQ(passwordOf(later, "OV-Password", account), password) << account;
        }
        EXPECT_EQ(listedLater(jobs), QStringList({"anna", "eva", "olle"}));
    }
}

// A change that waits for the system keychain while a newer change of its item is made (or the
// kept changes are stored) leaves the item to the newest change when it hears back.
TEST(SystemKeychain, AChangeThatHearsBackAfterANewerOneLeavesTheItemToIt) {
    struct Case {
        const char* meanwhile;
        std::function<void(kit::Keychain&, FakeJobs&)> change;
        QByteArray newest;
    };
    const QList<Case> cases = {
        {"a newer value the keychain takes",
         [](kit::Keychain& keychain, FakeJobs&) { keychain.setPassword("newest", "OV-Password", "eva"); },
         "newest"},
        {"a newer value the keychain refuses",
         [](kit::Keychain& keychain, FakeJobs& jobs) {
             jobs.failing << "eva";
             keychain.setPassword("newest", "OV-Password", "eva");
         },
         "newest"},
        {"the item removed",
         [](kit::Keychain& keychain, FakeJobs&) { keychain.deletePasswordForService("OV-Password", "eva"); },
         "<none>"},
        {"the kept changes stored",
         [](kit::Keychain& keychain, FakeJobs&) { EXPECT_FALSE(keychain.storeKeptChanges()); }, "waiting"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.meanwhile);
        auto jobs = std::make_shared<FakeJobs>();
        kit::Keychain keychain(std::make_unique<kit::SystemKeychain>(jobs, "ns"));
        jobs->failing << "eva";
        keychain.setPassword("kept", "OV-Password", "eva");
        jobs->failing.clear();
        jobs->whileWriting.insert("eva", [&] { test.change(keychain, *jobs); });

        EXPECT_EQ(keychain.setPassword("waiting", "OV-Password", "eva"), KeychainStatus::Success);
        EXPECT_EQ(passwordOf(keychain, "OV-Password", "eva"), test.newest);
        jobs->failing.clear();
        EXPECT_TRUE(keychain.storeKeptChanges());
        EXPECT_EQ(passwordOf(kit::Keychain(std::make_unique<kit::SystemKeychain>(jobs, "ns")), "OV-Password",
                             "eva"),
                  test.newest);
        EXPECT_EQ(listedLater(jobs), test.newest == "<none>" ? QStringList() : QStringList{"eva"});
    }
}

// A first read waits for the system keychain while a newer change of its item is made and
// heard back: the read's answer is older than that change, which wins for the rest of the run.
TEST(SystemKeychain, AChangeThatFinishesWhileAReadWaitsWinsOverWhatWasRead) {
    struct Case {
        const char* meanwhile;
        std::function<void(kit::Keychain&, FakeJobs&)> change;
        QByteArray newest;
        QByteArray later; ///< what a later run reads
    };
    const QList<Case> cases = {
        {"a newer value the keychain takes",
         [](kit::Keychain& keychain, FakeJobs&) {
             EXPECT_EQ(keychain.setPassword("new", "OV-Password", "eva"), KeychainStatus::Success);
         },
         "new", "new"},
        {"the item removed",
         [](kit::Keychain& keychain, FakeJobs&) {
             EXPECT_EQ(keychain.deletePasswordForService("OV-Password", "eva"), KeychainStatus::Success);
         },
         "<none>", "<none>"},
        {"a newer value the keychain refuses, kept for the session",
         [](kit::Keychain& keychain, FakeJobs& jobs) {
             jobs.failing << "eva";
             EXPECT_EQ(keychain.setPassword("new", "OV-Password", "eva"), KeychainStatus::WriteFailed);
         },
         "new", "old"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.meanwhile);
        auto jobs = std::make_shared<FakeJobs>();
        jobs->items.insert({"ns/OV-Password", "eva"}, "old");
        kit::Keychain keychain(std::make_unique<kit::SystemKeychain>(jobs, "ns"));
        jobs->beforeAnswer.insert("eva", [&] { test.change(keychain, *jobs); });

        EXPECT_EQ(passwordOf(keychain, "OV-Password", "eva"), test.newest);
        EXPECT_EQ(passwordOf(keychain, "OV-Password", "eva"), test.newest);
        EXPECT_EQ(jobs->log.filter("read ns/OV-Password eva").size(), 1);
        jobs->failing.clear();
        EXPECT_EQ(passwordOf(kit::Keychain(std::make_unique<kit::SystemKeychain>(jobs, "ns")), "OV-Password",
                             "eva"),
                  test.later);
    }
}

// Accounts of one service change while its list of accounts waits for the system keychain (to
// be written, or read the first time): the list holds every change, now and in a later run.
TEST(SystemKeychain, AccountsChangedWhileTheListWaitsAreAllListed) {
    struct Case {
        const char* waiting;
        bool listKnown; ///< whether the list was read before
        std::function<void(kit::Keychain&)> start;
        QStringList listed;
    };
    const QList<Case> cases = {
        {"the list's write",
         true,
         [](kit::Keychain& keychain) { keychain.setPassword("evas", "OV-Password", "eva"); },
         {"anna", "eva"}},
        {"the list's first read",
         false,
         [](kit::Keychain& keychain) { keychain.accountsForService("OV-Password"); },
         {"anna"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.waiting);
        auto jobs = std::make_shared<FakeJobs>();
        kit::Keychain(std::make_unique<kit::SystemKeychain>(jobs, "ns"))
            .setPassword("olles", "OV-Password", "olle");
        kit::Keychain keychain(std::make_unique<kit::SystemKeychain>(jobs, "ns"));
        if (test.listKnown) {
            keychain.accountsForService("OV-Password");
        }
        // The list's job is the next one of the key "OV-Password".
        jobs->beforeAnswer.insert("OV-Password", [&] {
            keychain.setPassword("annas", "OV-Password", "anna");
            keychain.deletePasswordForService("OV-Password", "olle");
        });

        test.start(keychain);
        QStringList now = keychain.accountsForService("OV-Password");
        now.sort();
        EXPECT_EQ(now, test.listed);
        EXPECT_EQ(listedLater(jobs), test.listed);
    }
}
