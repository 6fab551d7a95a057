/*
 * Tests a notification center that calls handlers registered per observer QObject and notification
 * name. Handlers run synchronously in registration order and receive the posted name, sender
 * object and userInfo map. The tests share the default center and use stack observers, and a
 * destroyed observer is forgotten, so each test's handlers end with that test.
 */
#include "kit/foundation/NotificationCenter.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

using kit::Notification;
using kit::NotificationCenter;

TEST(NotificationCenter, DeliversSynchronouslyInRegistrationOrderWithUserInfo) {
    auto& center = NotificationCenter::defaultCenter();
    QObject first, second;
    QStringList calls;
    // Second is registered first, and the expected order follows registration, not the order in
    // which the observers are declared.
    center.addObserver(&second, "orderWasPlaced", [&](const Notification& n) {
        calls << "second:" + n.userInfo.value("id").toString();
    });
    center.addObserver(&first, "orderWasPlaced",
                       [&](const Notification& n) { calls << "first:" + n.userInfo.value("id").toString(); });
    // The post returns only after both handlers have run, so calls can be checked straight away.
    center.postNotification("orderWasPlaced", {}, {{"id", "42"}});
    EXPECT_EQ(calls, QStringList({"second:42", "first:42"}));
}

TEST(NotificationCenter, FiltersBySenderOrTakesAny) {
    auto& center = NotificationCenter::defaultCenter();
    QObject observer, senderA, senderB;
    int fromA = 0, fromAny = 0;
    center.addObserver(
        &observer, "x", [&](const Notification&) { ++fromA; }, NotificationCenter::objectValue(&senderA));
    center.addObserver(&observer, "x", [&](const Notification&) { ++fromAny; });
    center.postNotification("x", NotificationCenter::objectValue(&senderA));
    center.postNotification("x", NotificationCenter::objectValue(&senderB));
    center.postNotification("x", QVariant(QStringLiteral("payment-7")));
    center.postNotification("y", NotificationCenter::objectValue(&senderA));
    // Worked counts: of the three posts named x, only the one from senderA passes the filter, so
    // fromA is 1. The unfiltered handler gets all 3, including the one with a string object, and
    // the post named y reaches neither.
    EXPECT_EQ(fromA, 1);
    EXPECT_EQ(fromAny, 3);
}

TEST(NotificationCenter, ObserverDestroyedIsForgotten) {
    auto& center = NotificationCenter::defaultCenter();
    int calls = 0;
    auto observer = std::make_unique<QObject>();
    center.addObserver(observer.get(), "languagechange", [&](const Notification&) { ++calls; });
    EXPECT_EQ(center.observerCount("languagechange"), 1);
    observer.reset();
    center.postNotification("languagechange");
    EXPECT_EQ(calls, 0);
    // After the observer is destroyed, posting calls nothing and the count for the name drops to
    // zero.
    EXPECT_EQ(center.observerCount("languagechange"), 0);
}

TEST(NotificationCenter, HandlersMayRemoveObserversWhileDelivering) {
    auto& center = NotificationCenter::defaultCenter();
    QObject first, second;
    QStringList calls;
    center.addObserver(&first, "n", [&](const Notification&) {
        calls << "first";
        // Removing an observer during delivery takes effect at once: second, registered after
        // first, is skipped even in the current post.
        center.removeObserver(&second);
    });
    center.addObserver(&second, "n", [&](const Notification&) { calls << "second"; });
    center.postNotification("n");
    center.postNotification("n");
    EXPECT_EQ(calls, QStringList({"first", "first"}));
}

TEST(NotificationCenter, RemoveByNameKeepsOtherNames) {
    auto& center = NotificationCenter::defaultCenter();
    QObject observer;
    QStringList calls;
    center.addObserver(&observer, "a", [&](const Notification& n) { calls << n.name; });
    center.addObserver(&observer, "b", [&](const Notification& n) { calls << n.name; });
    // Removing with a name drops only that registration; the observer's handler for b stays.
    center.removeObserver(&observer, "a");
    center.postNotification("a");
    center.postNotification("b");
    EXPECT_EQ(calls, QStringList({"b"}));
}
