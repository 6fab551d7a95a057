/*
 * Checks RequestTarget::decode: a target from the root splits into a path without its leading
 * slash and a query map with percent-decoding applied, while any other target yields no value and
 * a non-empty error.
 */
#include "sim/http/RequestTarget.h"

#include <gtest/gtest.h>

using sim::RequestTarget;

TEST(RequestTarget, DecodesPathAndQuery) {
    QString error;
    // Example: pw=p%26w%3D%2B decodes to p&w=+, so encoded separators stay inside the value; the
    // empty pair between && is dropped and a bare flag maps to an empty string.
    const auto target = RequestTarget::decode(
        "/clientconfig?format=json&apiKey=k3y&u=anna%40brisvane.se&pw=p%26w%3D%2B&&flag", &error);
    ASSERT_TRUE(target.has_value()) << qPrintable(error);
    EXPECT_EQ(target->path, "clientconfig");
    const QMap<QString, QString> expected{
        {"format", "json"}, {"apiKey", "k3y"}, {"u", "anna@brisvane.se"}, {"pw", "p&w=+"}, {"flag", ""}};
    EXPECT_EQ(target->query, expected);

    const auto street = RequestTarget::decode("/addresses/G%C3%B6tgatan%2012/", &error);
    ASSERT_TRUE(street.has_value());
    EXPECT_EQ(street->path, QString::fromUtf8("addresses/Götgatan 12/"));
    EXPECT_EQ(RequestTarget::decode("/", &error)->path, "");
}

TEST(RequestTarget, RejectsTargetsThatAreNotCleanPathsFromTheRoot) {
    const char* targets[] = {
        "clientconfig", "*",        "http://127.0.0.1/x", "/%zz",    "/abc%4",      "/a%00b",
        "/a%0Ab",       "/%ff%fe",  "/../etc/passwd",     "/a/./b",  "/a/%2e%2E/b", "/a%2Fb",
        "/a%5C..%5Cb",  "/x?u=%zz", "/x?%e2%82=1",        "/x#part", "/x?pw=a%0Db",
    };
    for (const char* target : targets) {
        QString error;
        EXPECT_FALSE(RequestTarget::decode(target, &error).has_value()) << target;
        EXPECT_FALSE(error.isEmpty()) << target;
    }
}
