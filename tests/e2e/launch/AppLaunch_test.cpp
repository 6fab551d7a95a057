// The brand's application launched against the stand-in, as `brisvane` starts it.
#include "AppDelegate.h"
#include "booking/DbOrder.h"
#include "booking/ORVBookingViewController.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/ORVLocalStoreStack.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaAPIClient.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/ORVRootViewController.h"
#include "sim/BookingService.h"
#include "support/TestSupport.h"

#include "kit/foundation/Paths.h"
#include "kit/services/phone/PhoneNumberUtil.h"
#include "kit/store/ManagedObjectContext.h"
#include "kit/store/PersistentStoreCoordinator.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"
#include "kit/ui/web/WebEngineLoader.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

/// Launches the brand's application and makes it active, as its entry point does.
void launchApplication() {
    // The delegate is set before launch because launch hands control to it, and the launched
    // application is then made active as its entry point does.
    kit::Application& application = kit::Application::sharedApplication();
    application.setDelegate(std::make_shared<AppDelegate>());
    ASSERT_TRUE(application.launch());
    application.becomeActive();
}

} // namespace

// A fresh launch should end with an anonymous current user, with the client config and strings
// fetched, and with the booking screen on top of a visible window.
TEST(AppLaunch, AFreshInstallRegistersTheAnonymousAccountAndShowsTheBookingScreen) {
    sim::BookingService service;
    // A zero result from listen is treated as failure, and the test stops before the client is
    // pointed at the service.
    ASSERT_NE(service.listen(), 0);
    // The base URL is set before launch so that the very first requests the application makes
    // reach this service.
    OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());

    launchApplication();

    // The wait checks that the user is anonymous and not only that one exists, because an
    // anonymous account is what a fresh install registers.
    ASSERT_TRUE(testsupport::waitFor([] {
        const auto user = ORVUserManager::sharedManager().currentUser();
        return user && user->isAnonymous();
    }));
    // Only the paths are collected, so the order and number of the config requests go unchecked;
    // each one only has to appear at least once.
    QStringList paths;
    for (const sim::Request& request : service.requests()) {
        paths << request.path;
    }
    EXPECT_TRUE(paths.contains("clientconfig"));
    EXPECT_TRUE(paths.contains("strings"));

    ORVAppDelegate* shell = ORVAppDelegate::sharedAppDelegate();
    ASSERT_NE(shell, nullptr);
    EXPECT_TRUE(shell->window()->isVisible());
    const auto root = shell->rootViewController();
    // The booking screen has to be the top of the navigation stack, not just somewhere in it.
    EXPECT_EQ(root->rootNavigationController()->topViewController(), root->bookViewController());
    EXPECT_TRUE(root->bookViewController()->isAppearedOrAppearing());

    // The booking screen asked for the trips before there was an account: asked again, once
    // there is one.
    const QString name = ORVUserManager::sharedManager().currentUser()->username();
    // The wait holds until a GET booking request carries the current username in its u query,
    // which shows the trips were asked for again once the account existed.
    EXPECT_TRUE(testsupport::waitFor([&service, &name] {
        const auto list = service.lastRequest("GET", "booking");
        return list && list->query.value("u") == name;
    }));
}

// Every file and directory that the first launch creates must grant no permission to group or
// others.
TEST(AppLaunch, AfterAFirstLaunchEverythingUnderTheDataRootIsTheOwnersAlone) {
    // A separate subdirectory keeps entries left by other tests out of the walk. setDataRoot comes
    // before launch so that the application writes beneath it.
    const QString root = QDir(testsupport::dataRoot()).filePath("first-launch");
    kit::Paths::setDataRoot(root);
    sim::BookingService service;
    ASSERT_NE(service.listen(), 0);
    OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());

    launchApplication();
    // The wait also requires no pending client operations, so files written from the answers, such
    // as the client config, exist before the walk starts.
    ASSERT_TRUE(testsupport::waitFor([] {
        return ORVUserManager::sharedManager().currentUser() &&
               OrvantaAPIClient::sharedClient().operations().isEmpty();
    }));
    // The store is opened here, which creates the SQLite file, so that file's permissions are
    // checked as well.
    ORVAppDelegate::sharedAppDelegate()->managedObjectContext(); // the store is opened on first use

    // This mask covers every group and other bit. An entry passes only when ANDing its permissions
    // with the mask gives zero. For example, owner read-write alone passes, but adding ReadGroup
    // fails.
    constexpr auto kGroupAndOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                     QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                     QFileDevice::WriteOther | QFileDevice::ExeOther;
    QStringList seen;
    // Hidden is included so dot-files are checked too. Subdirectories walks the whole tree, and
    // NoDotAndDotDot keeps the parent out of the walk.
    QDirIterator entries(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        // Relative paths let the expected names below be written independently of where the root
        // lies.
        seen << QDir(root).relativeFilePath(entry.filePath());
        EXPECT_EQ(entry.permissions() & kGroupAndOthers, 0) << entry.filePath().toStdString();
    }
    // The iterator does not list the root itself, so the root is checked on its own.
    EXPECT_EQ(QFile::permissions(root) & kGroupAndOthers, 0);
    // The expected entries make sure the walk actually saw the files. An empty tree would
    // otherwise pass the permission loop without checking anything.
    for (const char* expected : {"defaults.json", "keychain.json", "Documents", "Documents/clientConfig.json",
                                 "Documents/OrvantaModel.sqlite"}) {
        EXPECT_TRUE(seen.contains(QString::fromLatin1(expected)))
            << expected << " in " << seen.join(", ").toStdString();
    }
}

// Starting up on a phone must leave the web engine and the phone-number libraries unloaded.
TEST(AppLaunch, APhoneLaunchMapsNeitherTheWebEngineNorThePhoneNumberLibrary) {
    sim::BookingService service;
    ASSERT_NE(service.listen(), 0);
    OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());

    launchApplication();
    ASSERT_TRUE(testsupport::waitFor([] {
        const auto user = ORVUserManager::sharedManager().currentUser();
        return user && user->isAnonymous();
    }));
    // Pending events run first, so any load that startup defers would already appear in the
    // mapping list.
    testsupport::processEvents();

    // The Linux procfs file lists every file mapped into this process, shared libraries included.
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    // This guards the negative checks below: if the listing named no libraries at all, those
    // checks would pass on nothing.
    ASSERT_TRUE(mapped.contains("libQt6Widgets")) << "the process's libraries are listed";
    EXPECT_FALSE(mapped.contains("WebEngine")) << "the web engine is mapped only for a web page";
    // Both the process mapping and the loader's own flag are checked, so a load counts whichever
    // way it happened.
    EXPECT_FALSE(kit::WebEngineLoader::isLoaded());
    for (const char* library : {"libphonenumber", "libprotobuf"}) {
        EXPECT_FALSE(mapped.contains(library)) << library << " is mapped only when a number is asked about";
    }
    EXPECT_FALSE(kit::PhoneNumberUtil::isModuleLoaded());
}

// Trips are asked for only after the account exists, and exactly once. Orders stored without an
// owner are deleted, while an owned order is kept.
TEST(AppLaunch, TheOrderListIsAskedOnlyWithAnAccountAndOrdersWithoutOwnerGo) {
    sim::BookingService service;
    ASSERT_NE(service.listen(), 0);
    OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());
    // What an earlier version left: orders stored for no one, beside someone's order.
    auto& context = NSManagedObjectContext_OrvantaLibrary::sharedContext();
    // The three owners are a null value, an empty string and one real address. The test expects
    // only the real address to count as an owner.
    for (const QVariant& owner :
         {QVariant(), QVariant(QStringLiteral("")), QVariant(QStringLiteral("eva@x.se"))}) {
        context.insertNewObject<DbOrder>()->setValue(owner, DbOrder::Key::ownerEmail);
    }
    // The orders are saved before launch so that the launch finds them already stored.
    ASSERT_TRUE(context.save());

    launchApplication();
    // The wait requires both the anonymous account and an empty operation queue, so the launch's
    // own requests have all finished.
    ASSERT_TRUE(testsupport::waitFor([] {
        const auto user = ORVUserManager::sharedManager().currentUser();
        return user && user->isAnonymous() && OrvantaAPIClient::sharedClient().operations().isEmpty();
    }));
    // What asks for the list once the account exists: the menu's badge.
    ORVAppDelegate::sharedAppDelegate()->rootViewController()->toggleMenu();
    ASSERT_TRUE(testsupport::waitFor([] { return OrvantaAPIClient::sharedClient().operations().isEmpty(); }));

    QStringList sent;
    bool registered = false;
    int listAsks = 0;
    // Requests are scanned in arrival order. The registered flag flips at the first POST user, so
    // any GET booking seen before it fails the check.
    for (const sim::Request& request : service.requests()) {
        sent << request.method + QLatin1Char(' ') + request.path;
        registered = registered || (request.method == "POST" && request.path == "user");
        if (request.method == "GET" && request.path == "booking") {
            ++listAsks;
            EXPECT_TRUE(registered) << "asked before the account existed: " << sent.join(", ").toStdString();
            EXPECT_EQ(request.query.value("u"), ORVUserManager::sharedManager().currentUser()->username());
        }
    }
    // Exactly one ask: neither an early one before the account nor a repeated one.
    EXPECT_EQ(listAsks, 1) << sent.join(", ").toStdString();

    // An empty predicate fetches every stored order.
    const auto left = NSManagedObjectContext_OrvantaLibrary::fetchAllEntitiesWithName(
        context, DbOrder::entityName(), kit::Predicate());
    ASSERT_TRUE(left.has_value());
    // Only the owned order is left; both the null owner and the empty owner were removed.
    ASSERT_EQ(left->size(), 1);
    EXPECT_EQ(std::static_pointer_cast<DbOrder>(left->first())->ownerEmail(), "eva@x.se");
}

// The store must not be touched by the launch until it is first used, and orders without an owner
// must already be gone by the first read.
TEST(AppLaunch, TheStoreIsOpenedAtItsFirstUseAndOrdersWithoutOwnerGoBeforeTheFirstRead) {
    sim::BookingService service;
    ASSERT_NE(service.listen(), 0);
    OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());
    // What an earlier version left in the store file: orders stored for no one, beside someone's.
    {
        auto coordinator =
            std::make_shared<kit::PersistentStoreCoordinator>(ORVLocalStoreStack::newManagedObjectModel());
        ASSERT_TRUE(coordinator->addSQLiteStore(ORVLocalStoreStack::storeFilePath()));
        kit::ManagedObjectContext earlier(coordinator);
        for (const QVariant& owner :
             {QVariant(), QVariant(QStringLiteral("")), QVariant(QStringLiteral("eva@x.se"))}) {
            earlier.insertNewObject<DbOrder>()->setValue(owner, DbOrder::Key::ownerEmail);
        }
        ASSERT_TRUE(earlier.save());
    }
    // A byte snapshot of the store file, compared after the launch to show the file was left
    // unchanged.
    QFile storeFile(ORVLocalStoreStack::storeFilePath());
    ASSERT_TRUE(storeFile.open(QIODevice::ReadOnly));
    const QByteArray storedBefore = storeFile.readAll();
    storeFile.close();

    // Once the account is known the launch asks for the trips, which uses the store: the
    // account's read is held, so the launch up to there can be looked at.
    service.script("GET", "user/<name>", sim::Reply::hold());
    launchApplication();
    // The wait holds until the held request has arrived, which means the launch is paused at that
    // point.
    ASSERT_TRUE(testsupport::waitFor([&service] {
        const QList<sim::Request>& requests = service.requests();
        return std::any_of(requests.begin(), requests.end(), [](const sim::Request& request) {
            return request.method == "GET" && request.path.startsWith("user/");
        });
    }));
    testsupport::processEvents();
    ASSERT_TRUE(storeFile.open(QIODevice::ReadOnly));
    // The file is byte-for-byte unchanged, so the launch up to the held read did not write to the
    // store.
    EXPECT_EQ(storeFile.readAll(), storedBefore) << "the launch changed the store";

    // Fetching through the shared context is the store's first use. It already returns only the
    // owned order, so the orders without an owner were deleted before this read produced any
    // result.
    const auto orders = NSManagedObjectContext_OrvantaLibrary::fetchAllEntitiesWithName(
        NSManagedObjectContext_OrvantaLibrary::sharedContext(), DbOrder::entityName(), kit::Predicate());
    ASSERT_TRUE(orders.has_value());
    ASSERT_EQ(orders->size(), 1);
    EXPECT_EQ(std::static_pointer_cast<DbOrder>(orders->first())->ownerEmail(), "eva@x.se");
    // Clearing the scripts releases the held reply, so the client can finish its pending
    // operations before the test ends.
    service.clearScripts();
    EXPECT_TRUE(testsupport::waitFor([] { return OrvantaAPIClient::sharedClient().operations().isEmpty(); }));
}
