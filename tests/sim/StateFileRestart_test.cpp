// Across a restart with its state file the stand-in hands out no id twice and keeps the social
// identities connected to its accounts, a file given as its state file that is not one is kept
// aside, never overwritten, and what is swapped in at the path while it saves is left as it is.
#include "PathEntries.h"
#include "SimClient.h"
#include "SimProcess.h"

#include "sim/BookingService.h"
#include "sim/DemoAccounts.h"
#include "sim/StateFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

// kEva is the account most tests create and sign requests for through u=; kJson is the header set
// every JSON body is sent with.
const QString kEva = QStringLiteral("eva@example.com");
const QMap<QByteArray, QByteArray> kJson{{"Content-Type", "application/json"}};

// One path under the test data root, shared by StandIn's StateFile and the process runs, so tests
// read and rewrite the same file.
QString statePath() {
    return QDir(testsupport::dataRoot()).filePath(QStringLiteral("orvanta-sim-state.json"));
}

/// The files beside the state file that hold what was kept aside.
QStringList asideFiles() {
    // The aside name carries a suffix that varies, so tests count and read whatever matches the
    // pattern.
    return QDir(testsupport::dataRoot())
        .entryList({QStringLiteral("orvanta-sim-state.json.unreadable-*")}, QDir::Files | QDir::Hidden);
}

/// The console lines written while it lives.
class Console {
public:
    // The handler lambda captures nothing, so it can convert to a plain function pointer; the
    // static pointer is how it finds this object's list, which means lines go to the most recently
    // constructed Console.
    Console() {
        s_lines = &m_lines;
        m_previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& line) { s_lines->append(line); });
    }
    // Restores the previous handler, so messages after the Console ends go where they went before.
    ~Console() { qInstallMessageHandler(m_previous); }
    const QStringList& lines() const { return m_lines; }

private:
    static inline QStringList* s_lines = nullptr;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

/// One run of the stand-in with the state file of the test.
struct StandIn {
    // Turning enforcement off lets requests go without apiKey or password; EXPECT keeps the
    // constructor running even when listen fails.
    StandIn() {
        service.envelope().setEnforced(false);
        EXPECT_NE(service.listen(0), 0);
        client.emplace(service.baseUrl());
    }
    /// Adds a card valid through `validThrough` to Eva's account; its id.
    qint64 addCard(const QDate& validThrough) {
        // Registers a test card with the card processors and gets a nonce for it, which the POST
        // turns into a payment method on kEva's account; the reply's Id is the card id, 0 when the
        // body lacks it.
        const QString nonce = service.cardProcessors().addTestMethod(
            {"braintree", "Visa", "4242", validThrough, QString(), false});
        const auto added = client->exchange(
            "POST", "paymentmethod?u=" + kEva,
            QJsonDocument(QJsonObject{{"Token", nonce}, {"Type", "creditcard"}}).toJson(), kJson);
        EXPECT_EQ(added.status, 200) << added.body.toStdString();
        return QJsonDocument::fromJson(added.body).object().value("Id").toInteger();
    }
    int deleteCard(qint64 id) {
        return client->exchange("DELETE", QStringLiteral("paymentmethod/%1?u=%2").arg(id).arg(kEva)).status;
    }
    /// PUT "user/<id>" signed as `signer`.
    simtest::Response changeAccount(qint64 id, const QString& signer, const QJsonObject& body) {
        return client->exchange("PUT", QStringLiteral("user/%1?u=%2").arg(id).arg(signer),
                                QJsonDocument(body).toJson(), kJson);
    }
    // Reads the service directly, not over HTTP, in the order paymentList holds the cards; kEva's
    // account must exist, since the pointer account returns is dereferenced.
    QList<qint64> cardIds() {
        QList<qint64> ids;
        for (const QJsonValue& method : service.users().account(kEva)->paymentList) {
            ids.append(method.toObject().value("Id").toInteger());
        }
        return ids;
    }

    sim::BookingService service;
    // Declared after service, so service is built first and can be handed to the StateFile.
    sim::StateFile state{service, statePath()};
    std::optional<simtest::HttpClient> client;
};

/// How many accounts of the stand-in `holds`.
int countAccounts(sim::BookingService& service, const std::function<bool(const sim::UserAccount&)>& holds) {
    const QList<sim::UserAccount>& accounts = service.users().accounts();
    // Used to prove that an id or a number appears on exactly one account after a restore.
    return static_cast<int>(std::count_if(accounts.begin(), accounts.end(), holds));
}

/// The accounts the stand-in starts with, each with its number.
struct BuiltInAccount {
    const char* name;
    QString email;
    QString number;
    /// The social identity bound to it, if any.
    QByteArray socialToken;
};
// The restore test runs once per entry; only the entry with a socialToken also checks that its
// bound identity comes back.
const BuiltInAccount kBuiltInAccounts[] = {
    {"the social sign-in's known passenger", "astrid.lind@brisvane.invalid", "+46709990001",
     "facebook-known-passenger"},
    {"the company traveller", "company@brisvane.test", "+46701234567", {}},
    {"the holder of every method", "wallet@brisvane.test", "+46707654321", {}},
};

const QString kRenamed = QStringLiteral("renamed@example.se");

/// The personal details as the profile saves them.
QJsonObject personalDetails(const QString& number) {
    // Sending the account's own number back checks that the restored account, and no duplicate of
    // it, holds that number.
    return QJsonObject{
        {"FirstName", "Ny"}, {"LastName", "Namn"}, {"Email", kRenamed}, {"MobilePhoneNumber", number}};
}

/// orvanta-sim as the run script starts it, over the test's state file, and a client of it;
/// killed when it goes.
class SimOverStateFile {
public:
    // Starts the executable with --state statePath; when no port is announced m_client stays empty
    // and isListening is false, which each test asserts before sending.
    SimOverStateFile() {
        if (m_process.start({QStringLiteral("--state"), statePath()})) {
            m_client.emplace(m_process.baseUrl());
        }
    }
    bool isListening() const { return m_client.has_value(); }

    /// A request with the application's envelope, signed as `user` with `password` (unsigned when
    /// `user` is empty), with `headers` besides.
    simtest::Response send(const QByteArray& method, const QString& path, const QString& user,
                           const QString& password, const QJsonObject& body = {},
                           const QMap<QByteArray, QByteArray>& headers = {}) {
        // Builds the envelope by hand with the key the run uses, adding u and pw percent-encoded
        // only when a user is given.
        QUrlQuery query;
        query.addQueryItem("apiKey", "brisvane-stage-key");
        query.addQueryItem("deviceos", "ios");
        if (!user.isEmpty()) {
            query.addQueryItem("u", QString::fromLatin1(QUrl::toPercentEncoding(user)));
            query.addQueryItem("pw", QString::fromLatin1(QUrl::toPercentEncoding(password)));
        }
        QMap<QByteArray, QByteArray> allHeaders = kJson;
        // Caller headers are merged over the JSON content type, replacing it when they name the
        // same header.
        allHeaders.insert(headers);
        return m_client->exchange(method, path + "?" + query.query(QUrl::FullyEncoded),
                                  body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson(), allHeaders);
    }
    /// The social sign-in with the identity `token` of Facebook.
    simtest::Response socialSignIn(const QByteArray& token) {
        // An unsigned POST with the identity only in the AccessToken and ConnectionType headers
        // and no body.
        return send("POST", "sociallogin", {}, {}, {},
                    {{"AccessToken", token}, {"ConnectionType", "Facebook"}});
    }

private:
    simtest::SimProcess m_process;
    std::optional<simtest::HttpClient> m_client;
};

/// The accounts of the state file once it holds `text`; nothing when it does not by then.
std::optional<QJsonArray> savedAccountsOnce(const QByteArray& text) {
    // Polls because the process writes the file on its own; once the text shows up, returns the
    // Accounts array of the whole file, or nothing when waitFor gives up.
    if (!testsupport::waitFor([&] { return testsupport::readFile(statePath()).contains(text); })) {
        return std::nullopt;
    }
    return QJsonDocument::fromJson(testsupport::readFile(statePath())).object().value("Accounts").toArray();
}

} // namespace

TEST(StateFileRestart, ANewPaymentMethodAfterARestartTakesNoIdHandedOutBefore) {
    // Two years ahead, so the kept card stays valid for the whole test.
    const QDate kept = QDate::currentDate().addYears(2);
    qint64 keptCard = 0;
    qint64 deletedCard = 0;
    {
        StandIn first;
        ASSERT_EQ(first.client
                      ->exchange("POST", "user",
                                 QJsonDocument(QJsonObject{{"Email", kEva}, {"Password", "secret"}}).toJson(),
                                 kJson)
                      .status,
                  200);
        keptCard = first.addCard(kept);
        // This card is added and then deleted, so its id was handed out yet appears on no saved
        // account; the saved file must still mark it as taken.
        deletedCard = first.addCard(kept.addMonths(1));
        ASSERT_EQ(first.deleteCard(deletedCard), 200);
        ASSERT_TRUE(first.state.save());
    }

    StandIn second;
    ASSERT_TRUE(second.state.restore());
    const qint64 newCard = second.addCard(QDate::currentDate().addDays(10));
    EXPECT_NE(newCard, keptCard);
    EXPECT_NE(newCard, deletedCard) << "an id handed out before the restart stays taken";
    // cardValidThrough is looked up by card id, so a reused id would have overwritten the kept
    // card's date.
    EXPECT_EQ(second.cardIds(), (QList<qint64>{keptCard, newCard}));
    EXPECT_EQ(second.service.users().account(kEva)->cardValidThrough.value(keptCard), kept)
        << "the new card's last day leaves the older card's alone";

    // Deleting the new card checks that removal goes by id and leaves the kept card and its date
    // alone.
    ASSERT_EQ(second.deleteCard(newCard), 200);
    EXPECT_EQ(second.cardIds(), QList<qint64>{keptCard}) << "deleting the new card leaves the older one";
    EXPECT_EQ(second.service.users().account(kEva)->cardValidThrough.value(keptCard), kept);
}

TEST(StateFileRestart, AFileOfAnOlderBuildCountsThePaymentIdsItsOrdersStillShow) {
    const QDate validThrough = QDate::currentDate().addYears(2);
    qint64 deletedCard = 0;
    {
        StandIn first;
        ASSERT_EQ(first.client
                      ->exchange("POST", "user",
                                 QJsonDocument(QJsonObject{{"Email", kEva}, {"Password", "secret"}}).toJson(),
                                 kJson)
                      .status,
                  200);
        first.addCard(validThrough);
        deletedCard = first.addCard(validThrough);
        // First hit of an address search, used as the order's pickup; the order refers to
        // deletedCard through PaymentId.
        const QJsonObject from = first.service.city().search("storgatan 3", std::nullopt)[0].toObject();
        const auto placed = first.client->exchange(
            "POST", "booking?u=" + kEva,
            QJsonDocument(QJsonObject{{"From", from}, {"CollisionToken", "t-1"}, {"PaymentId", deletedCard}})
                .toJson(),
            kJson);
        ASSERT_EQ(placed.status, 200) << placed.body.toStdString();
        // The card is deleted after the order is placed, so afterwards only the order still shows
        // its id.
        ASSERT_EQ(first.deleteCard(deletedCard), 200);
        ASSERT_TRUE(first.state.save());
    }
    // An older build wrote no next ids.
    QJsonObject older = QJsonDocument::fromJson(testsupport::readFile(statePath())).object();
    ASSERT_TRUE(older.contains("NextIds"));
    // Without NextIds the restore has to work out taken ids from the data, where the order's
    // PaymentId is the only trace of the deleted card.
    older.remove("NextIds");
    ASSERT_TRUE(testsupport::writeFile(statePath(), QJsonDocument(older).toJson()));

    StandIn second;
    ASSERT_TRUE(second.state.restore());
    EXPECT_NE(second.addCard(validThrough), deletedCard)
        << "a new card never takes the id of a deleted card that an order still shows";
}

TEST(StateFileRestart, AFileThatIsNoStateFileIsKeptAsideAndNotOverwritten) {
    QByteArray stateFile;
    {
        // A valid file is produced once, so the truncated case can be cut from real output.
        StandIn run;
        sim::UserAccount eva;
        eva.email = kEva;
        eva.password = QStringLiteral("secret");
        run.service.users().addAccount(eva);
        ASSERT_TRUE(run.state.save());
        stateFile = testsupport::readFile(statePath());
    }
    // Four inputs that must be refused: half of a real file, an empty file, a shell script, and
    // JSON with Accounts that is not a saved file.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"truncated", stateFile.left(stateFile.size() / 2)},
                 {"empty", QByteArray()},
                 {"some other file", "#!/bin/sh\necho hello\n"},
                 {"JSON of another kind", R"({"Accounts": [{"Email": "x@example.com"}]})"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Aside files from earlier cases are removed so each case can expect exactly one.
        for (const QString& name : asideFiles()) {
            QFile::remove(QDir(testsupport::dataRoot()).filePath(name));
        }
        ASSERT_TRUE(testsupport::writeFile(statePath(), c.bytes));

        StandIn run;
        // The Console is made after StandIn, so it counts only the lines from restore and the
        // later save.
        Console console;
        EXPECT_FALSE(run.state.restore());
        for (const char* passenger : {"eva@example.com", "x@example.com"}) {
            EXPECT_EQ(run.service.users().account(QString::fromLatin1(passenger)), nullptr)
                << "the stand-in starts empty";
        }
        // Exactly one aside file must exist, holding the original bytes, and one console line must
        // name both the state path and the aside path.
        ASSERT_EQ(asideFiles().size(), 1);
        const QString aside = QDir(testsupport::dataRoot()).filePath(asideFiles().constFirst());
        EXPECT_EQ(testsupport::readFile(aside), c.bytes);
        ASSERT_EQ(console.lines().size(), 1);
        EXPECT_TRUE(console.lines().constFirst().contains(statePath()));
        EXPECT_TRUE(console.lines().constFirst().contains(aside)) << "it says where the file went";

        // Saving afterwards writes a new file at statePath; the aside file must keep its bytes,
        // and a fresh StandIn must restore the new file.
        ASSERT_TRUE(run.state.save());
        EXPECT_EQ(testsupport::readFile(aside), c.bytes) << "what was kept aside is not overwritten";
        StandIn next;
        EXPECT_TRUE(next.state.restore()) << "the stand-in's own file is made anew in its place";
    }
}

// What is swapped in at the path between judging it and replacing the file (renamed over it, as
// another program replaces a file) is neither written through nor replaced: the save judges the
// path again and leaves it as it is, with one console line. Another user's file is made with
// chown, which only the superuser may do.
TEST(StateFileRestart, WhatIsSwappedInBetweenJudgingThePathAndReplacingTheFileIsLeftAsItIs) {
    const QByteArray kOtherFile = "#!/bin/sh\necho hello\n";
    const struct {
        const char* name;
        /// The stand-in's own file lies at the path when it is judged (else nothing does).
        bool ownFileJudged;
        /// A link to another user's file in another folder is swapped in (else that file itself).
        bool link;
    } cases[] = {
        {"its own file judged, then a link to another user's file", true, true},
        {"nothing judged, then a link to another user's file", false, true},
        {"nothing judged, then another user's file", false, false},
    };
    // Each case gets its own case-N folder, with run/ holding the state path and other/ holding
    // another user's file, so cases never share files.
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = QDir(testsupport::dataRoot()).filePath(QStringLiteral("case-%1").arg(++index));
        ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath(QStringLiteral("run"))) &&
                    QDir(folder).mkdir(QStringLiteral("other")));
        const QString path = QDir(folder).filePath(QStringLiteral("run/orvanta-sim-state.json"));
        const QString other = QDir(folder).filePath(QStringLiteral("other/file"));
        const QString swap = QDir(folder).filePath(QStringLiteral("run/swap"));
        // GTEST_SKIP leaves the whole test, not only this case, when chown is refused, that is
        // when not running as the superuser.
        if (!simtest::makeAnotherUsersFile(other, kOtherFile)) {
            GTEST_SKIP() << "another user's file cannot be made here (chown is the superuser's)";
        }
        // Link cases make run/swap a symbolic link to other/file, which stays in place; the plain
        // case moves other/file itself to run/swap.
        ASSERT_TRUE(c.link ? QFile::link(other, swap) : QFile::rename(other, swap));
        // Snapshots taken before any save: swapped is what will appear at the path, and
        // otherBefore is the file the link leads to, or the moved file, so it can be shown
        // unchanged later.
        const simtest::Entry swapped = simtest::entryAt(swap);
        const simtest::Entry otherBefore = simtest::entryAt(c.link ? other : swap);
        StandIn run;
        sim::StateFile state(run.service, path);
        // In the first case a successful save puts the service's own file at the path, so the
        // later save judges an existing file rather than nothing.
        if (c.ownFileJudged) {
            ASSERT_TRUE(state.save());
        }
        bool swappedIn = false;
        // The hook runs between judging the path and replacing the file; it renames swap onto path
        // on its first call only and records whether that rename worked.
        state.setBeforeReplacing([&] {
            if (!swappedIn) {
                swappedIn =
                    ::rename(QFile::encodeName(swap).constData(), QFile::encodeName(path).constData()) == 0;
            }
        });

        Console console;
        // The save must fail because the path now names something other than what was judged.
        EXPECT_FALSE(state.save());

        ASSERT_TRUE(swappedIn);
        // Equal device, inode, mode and owner show that the swapped-in entry is still at the path
        // and was neither replaced nor followed.
        EXPECT_EQ(simtest::entryAt(path), swapped) << "the path names what was swapped in";
        if (c.link) {
            EXPECT_EQ(simtest::entryAt(other), otherBefore) << "the file it leads to is the same file";
            EXPECT_EQ(testsupport::readFile(other), kOtherFile) << "and is never written";
            // other/ must still hold only file, so nothing was written beside the link's target.
            EXPECT_EQ(simtest::entriesOf(QDir(folder).filePath("other")), "file") << "nor beside it";
        } else {
            EXPECT_EQ(testsupport::readFile(path), kOtherFile) << "it is never written";
        }
        // run/ must hold only the state path, so no temporary file from the save is left behind.
        EXPECT_EQ(simtest::entriesOf(QDir(folder).filePath("run")), "orvanta-sim-state.json")
            << "nothing is left beside it";
        EXPECT_EQ(console.lines().size(), 1) << console.lines().join('\n').toStdString();
        EXPECT_TRUE(!console.lines().isEmpty() && console.lines().constFirst().contains(path) &&
                    console.lines().constFirst().contains("belongs to another user"))
            << console.lines().join('\n').toStdString();
    }
}

// The console names the files and folders it speaks of where the path leads, as the system
// takes it: after a folder's link, ".." goes back from the folder the link leads to.
TEST(StateFileRestart, TheConsoleNamesWhereAPathGoesBackFromALinkedFolder) {
    // run/inner, a folder; deep, a link to it.
    const QDir root(testsupport::dataRoot());
    // deep is a relative link whose target run/inner resolves from the data root, so deep/.. leads
    // to run, not to the root that a textual cleanup of the path would give.
    ASSERT_TRUE(root.mkpath(QStringLiteral("run/inner")) &&
                QFile::link(QStringLiteral("run/inner"), root.filePath(QStringLiteral("deep"))));
    const QString run = root.filePath(QStringLiteral("run"));
    // The first case expects the aside name under run; the second expects the missing folder
    // reported as run/missing.
    const struct {
        const char* name;
        const char* path;
        /// What the console line names.
        QString named;
    } cases[] = {
        {"a file that is no state file, moved aside", "deep/../state.json",
         QDir(run).filePath(QStringLiteral("state.json.unreadable-"))},
        {"a folder that does not exist", "deep/../missing/state.json",
         QStringLiteral("the folder %1 does not exist").arg(QDir(run).filePath(QStringLiteral("missing")))},
    };
    // Only run/state.json exists, so the first path finds a file to move aside and the second
    // finds no folder.
    ASSERT_TRUE(testsupport::writeFile(QDir(run).filePath(QStringLiteral("state.json")), "#!/bin/sh\n"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StandIn standIn;
        sim::StateFile state(standIn.service, root.filePath(QString::fromLatin1(c.path)));
        Console console;
        EXPECT_FALSE(state.restore());
        // Both restore and save run here, yet exactly one console line is expected between them.
        state.save();

        ASSERT_EQ(console.lines().size(), 1) << console.lines().join('\n').toStdString();
        EXPECT_TRUE(console.lines().constFirst().contains(c.named))
            << console.lines().constFirst().toStdString();
    }
    // The single aside file lies in run, the folder the link's .. leads to.
    EXPECT_EQ(QDir(run).entryList({QStringLiteral("state.json.unreadable-*")}, QDir::Files).size(), 1);
}

TEST(StateFileRestart, TheStandInSaysOnItsConsoleWhereAnUnreadableStateFileWent) {
    if (simtest::SimProcess::executable().isEmpty()) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    // A cut-off JSON text, so parsing it fails.
    const QByteArray truncated = R"({"Version": 1, "Accounts": [{"Email": "eva@exa)";
    ASSERT_TRUE(testsupport::writeFile(statePath(), truncated));
    simtest::SimProcess process;
    ASSERT_TRUE(process.start({QStringLiteral("--state"), statePath()}));
    // The process writes its own file at statePath only after moving the old one aside, so its
    // appearance means the move is done.
    ASSERT_TRUE(testsupport::waitFor([&] { return QFileInfo::exists(statePath()); }))
        << "the stand-in writes its own file";
    // Killed rather than stopped by signal; console then holds all standard error written up to
    // that point.
    process.process().kill();
    process.process().waitForFinished();
    const QString console = process.console();

    ASSERT_EQ(asideFiles().size(), 1);
    const QString aside = QDir(testsupport::dataRoot()).filePath(asideFiles().constFirst());
    EXPECT_EQ(testsupport::readFile(aside), truncated);
    // The message must name the original path and the aside path and say that it starts empty.
    EXPECT_TRUE(console.contains(statePath()) && console.contains(aside) && console.contains("starts empty"))
        << console.toStdString();
}

TEST(StateFileRestart, AnAccountTheStandInStartsWithComesBackAsItWasChanged) {
    const QString astrid = QStringLiteral("astrid.lind@brisvane.invalid");
    {
        StandIn first;
        // Gives the built-in account a different number and last name directly in memory before
        // saving.
        sim::UserAccount* account = first.service.users().account(astrid);
        ASSERT_NE(account, nullptr) << "the social sign-in's known account";
        account->mobilePhoneNumber = QStringLiteral("+46701234567");
        account->lastName = QStringLiteral("Lind Berg");
        ASSERT_TRUE(first.state.save());
    }

    StandIn second;
    ASSERT_TRUE(second.state.restore());
    const sim::UserAccount* account = second.service.users().account(astrid);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->mobilePhoneNumber, "+46701234567") << "a number moved away stays moved";
    EXPECT_EQ(account->lastName, "Lind Berg");
    // The built-in number is free after restore and the e-mail appears on one account only, so
    // restore did not add the built-in account a second time.
    EXPECT_EQ(second.service.users().accountWithPhoneNumber("+46709990001"), nullptr);
    int named = 0;
    for (const sim::UserAccount& each : second.service.users().accounts()) {
        named += each.email.compare(astrid, Qt::CaseInsensitive) == 0 ? 1 : 0;
    }
    EXPECT_EQ(named, 1);
}

TEST(StateFileRestart, AnAccountTheStandInStartsWithComesBackOnceUnderTheEMailItWasGiven) {
    for (const BuiltInAccount& builtIn : kBuiltInAccounts) {
        SCOPED_TRACE(builtIn.name);
        qint64 id = 0;
        {
            StandIn first;
            // In the second run addUntaken follows restore, and the checks below require that it
            // adds nothing for an account now kept under kRenamed.
            sim::DemoAccounts::addUntaken(first.service.users());
            const sim::UserAccount* account = first.service.users().account(builtIn.email);
            ASSERT_NE(account, nullptr);
            id = account->id;
            // Renamed over HTTP, signed with the account's former e-mail.
            ASSERT_EQ(first.changeAccount(id, builtIn.email, {{"Email", kRenamed}}).status, 200);
            ASSERT_TRUE(first.state.save());
        }

        StandIn second;
        ASSERT_TRUE(second.state.restore());
        sim::DemoAccounts::addUntaken(second.service.users());
        const sim::UserAccount* renamed = second.service.users().account(kRenamed);
        ASSERT_NE(renamed, nullptr);
        EXPECT_EQ(renamed->id, id);
        EXPECT_EQ(second.service.users().account(builtIn.email), nullptr) << "the former e-mail is gone";
        EXPECT_FALSE(second.service.envelope().hasUser(builtIn.email)) << "and signs in no more";
        // The id and the built-in number must each occur on exactly one account.
        EXPECT_EQ(countAccounts(second.service, [&](const sim::UserAccount& each) { return each.id == id; }),
                  1);
        EXPECT_EQ(countAccounts(
                      second.service,
                      [&](const sim::UserAccount& each) { return each.mobilePhoneNumber == builtIn.number; }),
                  1)
            << "the number is held once";
        // Saving with the account's own number must return 200; body and warning header are
        // printed when it does not.
        const simtest::Response saved = second.changeAccount(id, kRenamed, personalDetails(builtIn.number));
        EXPECT_EQ(saved.status, 200) << saved.body.toStdString()
                                     << saved.headers.value("warning").toStdString();
        // Only the entry with a social token checks that the bound identity signs in under
        // kRenamed.
        if (!builtIn.socialToken.isEmpty()) {
            const simtest::Response signedIn = second.client->exchange(
                "POST", "sociallogin", {},
                {{"AccessToken", builtIn.socialToken}, {"ConnectionType", "Facebook"}});
            EXPECT_EQ(signedIn.status, 200) << "the bound identity came back with its account";
            EXPECT_EQ(
                QJsonDocument::fromJson(signedIn.body).object().value("Username").toString().toStdString(),
                kRenamed.toStdString());
        }
    }
}

TEST(StateFileRestart,
     TheRunCommandRestartedAfterADemoAccountsEMailChangedLetsItsOwnerSaveThePersonalDetails) {
    if (simtest::SimProcess::executable().isEmpty()) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    const QString company = QStringLiteral("company@brisvane.test");
    const QString number = QStringLiteral("+46701234567");
    const QString password = QStringLiteral("brisvane1");
    // The company traveller's id comes from DemoAccounts, so the same id addresses the account in
    // both runs.
    const qint64 id = sim::DemoAccounts::companyTraveller().id;
    // Removing the file makes the first run begin from the built-in accounts only.
    QFile::remove(statePath());
    {
        SimOverStateFile first;
        ASSERT_TRUE(first.isListening());
        ASSERT_EQ(
            first.send("PUT", QStringLiteral("user/%1").arg(id), company, password, {{"Email", kRenamed}})
                .status,
            200);
        // Waits until the renamed e-mail reaches the file, because the first process is killed
        // when this scope ends.
        ASSERT_TRUE(savedAccountsOnce(kRenamed.toUtf8()).has_value());
    }

    SimOverStateFile second;
    ASSERT_TRUE(second.isListening());
    const simtest::Response saved =
        second.send("PUT", QStringLiteral("user/%1").arg(id), kRenamed, password, personalDetails(number));
    EXPECT_EQ(saved.status, 200) << saved.body.toStdString() << saved.headers.value("warning").toStdString();
    const simtest::Response former = second.send("GET", "user/" + company, company, password);
    EXPECT_EQ(former.status, 401) << "the former e-mail signs in no more";

    // The new first name shows the second save reached the file; the id and the number must then
    // each appear once.
    const std::optional<QJsonArray> accounts = savedAccountsOnce("\"Ny\"");
    ASSERT_TRUE(accounts.has_value());
    int withId = 0;
    int withNumber = 0;
    for (const QJsonValue& account : *accounts) {
        withId += account.toObject().value("Id").toInteger() == id ? 1 : 0;
        withNumber += account.toObject().value("MobilePhoneNumber").toString() == number ? 1 : 0;
    }
    EXPECT_EQ(withId, 1);
    EXPECT_EQ(withNumber, 1) << "the number is held once";
}

// The build before accounts were kept by id took back the wallet account renamed "renamed@example.se"
// beside the built-in one it added anew under "wallet@brisvane.test", and wrote both: the renamed
// copy (a card deleted, order 1001 placed), then the built-in copy (order 1002 placed under its
// e-mail).
TEST(StateFileRestart, AFileThatHoldsARenamedDemoAccountTwiceGivesItsPassengerTheAccountTheyChanged) {
    if (simtest::SimProcess::executable().isEmpty()) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    const QString wallet = QStringLiteral("wallet@brisvane.test");
    const QString password = QStringLiteral("brisvane1");
    const qint64 id = sim::DemoAccounts::everyMethodHolder().id;
    // The card id the fixture records as deleted; it must not come back on the account.
    const qint64 deletedCard = 7202;
    // Read from the Qt resource system and checked to hold both e-mails before it becomes the
    // state file.
    const QByteArray fixture = testsupport::readFile(":/simtest/fixtures/renamed-demo-account-twice.json");
    ASSERT_TRUE(fixture.contains(kRenamed.toUtf8()) && fixture.contains(wallet.toUtf8()));
    ASSERT_TRUE(testsupport::writeFile(statePath(), fixture));

    SimOverStateFile sim;
    ASSERT_TRUE(sim.isListening());
    const simtest::Response account = sim.send("GET", "user/" + kRenamed, kRenamed, password);
    ASSERT_EQ(account.status, 200) << "the e-mail the passenger gave signs in";
    QList<qint64> cards;
    for (const QJsonValue& method :
         QJsonDocument::fromJson(account.body).object().value("PaymentList").toArray()) {
        cards.append(method.toObject().value("Id").toInteger());
    }
    EXPECT_FALSE(cards.contains(deletedCard)) << "the card the passenger deleted stays deleted";
    EXPECT_EQ(cards.size(), 4);
    EXPECT_EQ(sim.send("GET", "user/" + wallet, wallet, password).status, 401)
        << "the built-in e-mail is gone";
    const simtest::Response known = sim.socialSignIn("facebook-known-passenger");
    EXPECT_EQ(known.status, 200) << "a file without bound identities leaves those the stand-in starts with";
    EXPECT_EQ(QJsonDocument::fromJson(known.body).object().value("Username").toString().toStdString(),
              "astrid.lind@brisvane.invalid");

    const simtest::Response orders = sim.send("GET", "booking", kRenamed, password);
    ASSERT_EQ(orders.status, 200);
    QList<qint64> orderIds;
    for (const QJsonValue& order : QJsonDocument::fromJson(orders.body).array()) {
        orderIds.append(order.toObject().value("OrderId").toInteger());
    }
    // The orders of both copies, ordered by id, now belong to the one account.
    EXPECT_EQ(orderIds, (QList<qint64>{1001, 1002})) << "the orders of both copies are the passenger's";

    // A change makes the process save, after which the file must hold the id under kRenamed only.
    ASSERT_EQ(
        sim.send("PUT", QStringLiteral("user/%1").arg(id), kRenamed, password, {{"FirstName", "Ny"}}).status,
        200);
    const std::optional<QJsonArray> accounts = savedAccountsOnce("\"Ny\"");
    ASSERT_TRUE(accounts.has_value());
    QStringList withId;
    for (const QJsonValue& each : *accounts) {
        if (each.toObject().value("Id").toInteger() == id) {
            withId.append(each.toObject().value("Email").toString());
        }
    }
    EXPECT_EQ(withId, QStringList{kRenamed}) << "the file holds the account once";
}

// A passenger who connected a social identity in one run signs in with it after the run command
// restarted the stand-in, as before the restart.
TEST(StateFileRestart, ASocialIdentityConnectedInOneRunSignsItsPassengerInAfterARestart) {
    if (simtest::SimProcess::executable().isEmpty()) {
        GTEST_SKIP() << "orvanta-sim is not built next to the tests";
    }
    const QString nils = QStringLiteral("nils.berg@example.se");
    const QString password = QStringLiteral("secret");
    const QByteArray token = "facebook-new-passenger";
    // Starting without a file means the account and its connection exist only through this run.
    QFile::remove(statePath());
    QJsonObject before;
    {
        SimOverStateFile first;
        ASSERT_TRUE(first.isListening());
        const simtest::Response made =
            first.send("POST", "user", {}, {}, {{"Email", nils}, {"Password", password}});
        ASSERT_EQ(made.status, 200) << made.body.toStdString();
        // The identity is connected while signed in with e-mail and password, then used alone to
        // sign in.
        ASSERT_EQ(first
                      .send("POST", "socialconnect", nils, password, {},
                            {{"AccessToken", token}, {"ConnectionType", "Facebook"}})
                      .status,
                  200);
        const simtest::Response signedIn = first.socialSignIn(token);
        ASSERT_EQ(signedIn.status, 200);
        before = QJsonDocument::fromJson(signedIn.body).object();
        ASSERT_EQ(before.value("Username").toString(), nils);
        // The token in the file shows the connection was saved before the first process goes.
        ASSERT_TRUE(savedAccountsOnce(token).has_value()) << "the connection is saved";
    }

    SimOverStateFile second;
    ASSERT_TRUE(second.isListening());
    const simtest::Response signedIn = second.socialSignIn(token);
    EXPECT_EQ(signedIn.status, 200) << signedIn.headers.value("warning").toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(signedIn.body).object(), before) << "answered as before the restart";
    // An identity never connected gets the notconnected warning rather than an account.
    EXPECT_EQ(second
                  .send("POST", "sociallogin", {}, {}, {},
                        {{"AccessToken", "google-new-passenger"}, {"ConnectionType", "Google"}})
                  .headers.value("warning"),
              "notconnected")
        << "an identity never connected stays unconnected";
}
