/*
 * Tests JSONRequestSerializer's static form encoder and its request building. Parameters of GET,
 * HEAD and DELETE go into the URL query, while other methods send them as a JSON body with a
 * Content-Type. The tests also cover default and custom headers, the 30-second timeout, and the
 * weighted Accept-Language list.
 */
#include "kit/net/JSONRequestSerializer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// The helper returns an empty object if the text is not valid JSON or is not an object.
QJsonObject json(const char* text) {
    return QJsonDocument::fromJson(text).object();
}

struct FormCase {
    const char* parameters;
    const char* query;
};

class FormEncoding : public testing::TestWithParam<FormCase> {};

TEST_P(FormEncoding, SortsKeysNamesNestedEntriesAndEscapesValues) {
    EXPECT_EQ(kit::JSONRequestSerializer::queryStringFromParameters(json(GetParam().parameters)),
              QString::fromUtf8(GetParam().query));
}

// Keys are sorted, nested keys become a[x], and array entries become list[], all with escaped
// brackets. A space becomes %20, while "~" stays as it is. Non-ASCII text is written as
// percent-escaped UTF-8. null gives the key alone, and numbers and booleans appear as their text.
// An empty object gives an empty string.
INSTANTIATE_TEST_SUITE_P(Cases, FormEncoding,
                         testing::Values(FormCase{R"({"b": "2", "a": "1"})", "a=1&b=2"},
                                         FormCase{R"({"a": {"y": "2", "x": "1"}})", "a%5Bx%5D=1&a%5By%5D=2"},
                                         FormCase{R"({"list": ["1", "2"]})", "list%5B%5D=1&list%5B%5D=2"},
                                         FormCase{R"({"q": "a b&c=d/ö~"})", "q=a%20b%26c%3Dd%2F%C3%B6~"},
                                         FormCase{R"({"n": 1.5, "i": 3, "t": true, "z": null})",
                                                  "i=3&n=1.5&t=true&z"},
                                         FormCase{R"({})", ""}));

TEST(JSONRequestSerializer, PutsParametersOfGetHeadAndDeleteIntoTheQuery) {
    kit::JSONRequestSerializer serializer;
    for (const char* method : {"GET", "HEAD", "DELETE"}) {
        const kit::URLRequest request = serializer.requestWithMethod(
            QString::fromLatin1(method), QStringLiteral("http://127.0.0.1:1/addresses?x=1"),
            json(R"({"q": "a"})"));
        // The URL's existing query (x=1) is kept, and the parameters are appended after it.
        EXPECT_EQ(request.url().toString(QUrl::FullyEncoded),
                  QStringLiteral("http://127.0.0.1:1/addresses?x=1&q=a"))
            << method;
        EXPECT_TRUE(request.HTTPBody().isEmpty()) << method;
        EXPECT_EQ(request.HTTPMethod(), QString::fromLatin1(method));
    }
}

TEST(JSONRequestSerializer, SendsParametersOfOtherMethodsAsAJSONBody) {
    kit::JSONRequestSerializer serializer;
    const kit::URLRequest post = serializer.requestWithMethod(
        QStringLiteral("POST"), QStringLiteral("http://h/a"), json(R"({"b": [1, {"c": "ö"}]})"));
    EXPECT_EQ(post.url().toString(), QStringLiteral("http://h/a"));
    EXPECT_EQ(QJsonDocument::fromJson(post.HTTPBody()).object(), json(R"({"b": [1, {"c": "ö"}]})"));
    EXPECT_EQ(post.valueForHTTPHeaderField(QStringLiteral("content-type")),
              QStringLiteral("application/json"));

    const kit::URLRequest put =
        serializer.requestWithMethod(QStringLiteral("PUT"), QStringLiteral("http://h/a"), QJsonArray{1, 2});
    EXPECT_EQ(put.HTTPBody(), QByteArray("[1,2]"));

    // With no parameters, the serializer adds neither a body nor a Content-Type header.
    const kit::URLRequest bare =
        serializer.requestWithMethod(QStringLiteral("POST"), QStringLiteral("http://h/a"), {});
    EXPECT_TRUE(bare.HTTPBody().isEmpty());
    EXPECT_TRUE(bare.valueForHTTPHeaderField(QStringLiteral("Content-Type")).isEmpty());
}

TEST(JSONRequestSerializer, GivesEveryRequestItsDefaultHeadersAndTimeout) {
    kit::JSONRequestSerializer serializer;
    EXPECT_FALSE(serializer.valueForHTTPHeaderField(QStringLiteral("User-Agent")).isEmpty());
    // Header names are matched without regard to case, so the later "da" replaces "sv". Setting an
    // empty value removes X-Extra.
    serializer.setValue(QStringLiteral("sv"), QStringLiteral("Accept-Language"));
    serializer.setValue(QStringLiteral("da"), QStringLiteral("accept-language"));
    serializer.setValue(QStringLiteral("1"), QStringLiteral("X-Extra"));
    serializer.setValue({}, QStringLiteral("X-Extra"));

    const kit::URLRequest request =
        serializer.requestWithMethod(QStringLiteral("GET"), QStringLiteral("http://h/a"), {});
    EXPECT_EQ(request.valueForHTTPHeaderField(QStringLiteral("Accept-Language")), QStringLiteral("da"));
    EXPECT_TRUE(request.valueForHTTPHeaderField(QStringLiteral("X-Extra")).isEmpty());
    EXPECT_EQ(request.valueForHTTPHeaderField(QStringLiteral("User-Agent")),
              serializer.valueForHTTPHeaderField(QStringLiteral("User-Agent")));
    // A request that sets no timeout of its own gets 30 seconds.
    EXPECT_EQ(request.timeoutInterval(), 30);
}

TEST(JSONRequestSerializer, WeighsThePreferredLanguages) {
    // The entries are separated by ", ". The first is weighted q=1 and the second q=0.9, with at
    // most six entries.
    const QStringList languages =
        kit::JSONRequestSerializer::defaultAcceptLanguage().split(QStringLiteral(", "));
    ASSERT_FALSE(languages.isEmpty());
    EXPECT_LE(languages.size(), 6);
    EXPECT_TRUE(languages.first().endsWith(QStringLiteral(";q=1")));
    if (languages.size() > 1) {
        EXPECT_TRUE(languages.at(1).endsWith(QStringLiteral(";q=0.9")));
    }
}

} // namespace
