/*
 * Checks how the shared API client signs request URLs and which headers its serializer sets.
 * URLStringByAddingCredentials appends format, API key, any user fields and a device OS flag to
 * URL text. requestWithMethod and addUrlCredentialsToRequest build signed kit::URLRequest objects
 * from the client's base URL, API key and current user provider, and the tests pin both the exact
 * text and that the two paths agree. Other tests cover production and stage settings and the
 * OV-DEVICEID header kept in user defaults.
 */
#include "PipelineFixture.h"
#include "core/DeviceUID.h"
#include "core/ORVRequestSerializer.h"
#include "core/OrvantaAPIClient.h"
#include "kit/foundation/UserDefaults.h"

#include <gtest/gtest.h>

namespace {

// Holds '.', '-' and '_', which get percent-encoded in user fields, yet every expected URL shows
// this key unchanged after apiKey=.
const QString kKey = QStringLiteral("k.e-y_1");

// One row of the parameterised test: std::nullopt as user means no user fields at all, and
// expected is the whole URL text that must come back.
struct QueryCase {
    const char* name;
    const char* URLString;
    std::optional<ORVRequestCredentials> user;
    const char* expected;
};

class CredentialsQuery : public testing::TestWithParam<QueryCase> {};

TEST_P(CredentialsQuery, IsAppendedExactlyAsTheServiceExpects) {
    const QueryCase& c = GetParam();
    EXPECT_EQ(
        ORVRequestSerializer::URLStringByAddingCredentials(QString::fromUtf8(c.URLString), kKey, c.user),
        QString::fromUtf8(c.expected));
}

// The token is empty, so the password is what gets sent as pw.
const ORVRequestCredentials kEva{QStringLiteral("eva"), QStringLiteral("pw1"), {}};

// The rows fix the appended order as format, apiKey, u, then lt if the third field is set or else
// pw if the password is, with deviceos=ios last. The first separator is '&' when the text already
// has a query and '?' otherwise, decided from the text alone because the helper gets no method.
// User fields encode all but ASCII letters and digits in upper-case hex: '.' gives %2E, a space
// %20, 'ö' %C3%B6. gtest requires each returned name to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CredentialsQuery,
    testing::Values(
        QueryCase{"GetContinuesWithAmpersand", "http://h/addresses?q=a", kEva,
                  "http://h/addresses?q=a&format=json&apiKey=k.e-y_1&u=eva&pw=pw1&deviceos=ios"},
        QueryCase{"PostStartsWithQuestionMark", "http://h/tripcalculation", kEva,
                  "http://h/tripcalculation?format=json&apiKey=k.e-y_1&u=eva&pw=pw1&deviceos=ios"},
        QueryCase{"TokenBeatsPassword", "http://h/user",
                  ORVRequestCredentials{QStringLiteral("eva"), QStringLiteral("pw1"), QStringLiteral("t0k")},
                  "http://h/user?format=json&apiKey=k.e-y_1&u=eva&lt=t0k&deviceos=ios"},
        QueryCase{"NeitherTokenNorPasswordSendsTheNameAlone", "http://h/user",
                  ORVRequestCredentials{QStringLiteral("eva"), {}, {}},
                  "http://h/user?format=json&apiKey=k.e-y_1&u=eva&deviceos=ios"},
        QueryCase{"NoUserSendsNoCredentials", "http://h/user", std::nullopt,
                  "http://h/user?format=json&apiKey=k.e-y_1&deviceos=ios"},
        QueryCase{"EncodesAllButLettersAndDigits", "http://h/user",
                  ORVRequestCredentials{QStringLiteral("a&b=c.d@x"), QStringLiteral("ö-_~ Z9"), {}},
                  "http://h/"
                  "user?format=json&apiKey=k.e-y_1&u=a%26b%3Dc%2Ed%40x&pw=%C3%B6%2D%5F%7E%20Z9&deviceos=ios"},
        QueryCase{"EncodesTheToken", "http://h/user",
                  ORVRequestCredentials{QStringLiteral("e"), {}, QStringLiteral("a/b+c")},
                  "http://h/user?format=json&apiKey=k.e-y_1&u=e&lt=a%2Fb%2Bc&deviceos=ios"}),
    [](const testing::TestParamInfo<QueryCase>& info) { return std::string(info.param.name); });

// The installed TestUser supplies the kEva name and password to requests built without explicit
// credentials.
TEST(RequestSerializer, SignsWithTheCurrentUserAndGivesThirtySeconds) {
    OrvantaAPIClient& client = OrvantaAPIClient::sharedClient();
    client.setBaseURL(QUrl(QStringLiteral("http://127.0.0.1:9/")));
    client.setAPIKey(kKey);
    auto user = std::make_shared<pipelinetest::TestUser>();
    user->user = kEva;
    client.setCurrentUserProvider(user);

    // GET parameters go into the query before the credentials, so id=7 comes ahead of format=json.
    const kit::URLRequest get = client.requestSerializer().requestWithMethod(
        QStringLiteral("GET"), client.URLStringForPath(QStringLiteral("streetnumbers")),
        QJsonObject{{"id", 7}});
    EXPECT_EQ(
        get.url().toString(QUrl::FullyEncoded),
        QStringLiteral(
            "http://127.0.0.1:9/streetnumbers?id=7&format=json&apiKey=k.e-y_1&u=eva&pw=pw1&deviceos=ios"));
    EXPECT_EQ(get.timeoutInterval(), 30);

    // The extra std::nullopt argument leaves out u and pw although a current user is installed,
    // and the empty POST body adds nothing to the query.
    const kit::URLRequest asNobody = client.requestSerializer().requestWithMethod(
        QStringLiteral("POST"), client.URLStringForPath(QStringLiteral("user")), std::nullopt, QJsonObject{});
    EXPECT_EQ(asNobody.url().toString(QUrl::FullyEncoded),
              QStringLiteral("http://127.0.0.1:9/user?format=json&apiKey=k.e-y_1&deviceos=ios"));
}

// A signed request's URL is exactly its URL text with the credentials appended, read as a URL.
TEST(RequestSerializer, SignedURLIsTheSignedTextReadAsAURL) {
    OrvantaAPIClient& client = OrvantaAPIClient::sharedClient();
    // Covers an existing, a missing and an empty query, raw spaces with an invalid escape, text
    // already encoded, non-ASCII characters, an encoded '?' in the path, a fragment and a relative
    // URL.
    const char* const urls[] = {
        "http://h/addresses?q=Stor",
        "http://h/user",
        "http://h/user?",
        "http://h/a b?x=1 2&y=%zz",
        "http://h/p?x=%41%2f&r=[1]",
        "http://h/%E2%82%AC?q=\u00e9",
        "http://h/p%3Fq?a=?b",
        "http://h/p?x=1#frag",
        "addresses?q=Stor",
    };
    // Keys with a space, '&' or '#' check that, whatever the helper does with such characters, the
    // request's URL still equals the helper's text parsed by QUrl.
    for (const QString& key : {kKey, QStringLiteral("k y&z"), QStringLiteral("k#f")}) {
        client.setAPIKey(key);
        for (const char* text : urls) {
            const QUrl url(QString::fromUtf8(text));
            const kit::URLRequest request =
                client.requestSerializer().addUrlCredentialsToRequest(kit::URLRequest(url), kEva);
            // The helper is given the FullyEncoded form of the parsed URL, not the raw text.
            const QUrl expected(ORVRequestSerializer::URLStringByAddingCredentials(
                url.toString(QUrl::FullyEncoded), key, kEva));
            EXPECT_EQ(request.url().toString(QUrl::FullyEncoded), expected.toString(QUrl::FullyEncoded))
                << text << " " << key.toStdString();
        }
    }
    // The loop leaves "k#f" as the shared client's key, so kKey is put back.
    client.setAPIKey(kKey);
}

TEST(RequestSerializer, SetsTheClientHeaders) {
    const ORVRequestSerializer& serializer = OrvantaAPIClient::sharedClient().requestSerializer();
    // Compared exactly; User-Agent below is only required to be non-empty.
    const std::pair<const char*, const char*> expected[] = {
        {"Accept", "application/json"}, {"API-CLIENT-VERSION", "4"}, {"APP-CLIENT", "se.brisvane.taxi"},
        {"APP-VERSION", "4.2.0"},       {"APP-PLATFORM", "iphone"},
    };
    for (const auto& [field, value] : expected) {
        EXPECT_EQ(serializer.valueForHTTPHeaderField(QString::fromLatin1(field)), QString::fromLatin1(value))
            << field;
    }
    EXPECT_FALSE(serializer.valueForHTTPHeaderField(QStringLiteral("User-Agent")).isEmpty());
}

} // namespace

namespace {

// Turning production off switches both the base URL and the key used for signing; turning it back
// on restores the production base URL.
TEST(OrvantaAPIClient, SwitchesBetweenProductionAndStage) {
    OrvantaAPIClient& client = OrvantaAPIClient::sharedClient();
    EXPECT_TRUE(client.useProduction());
    EXPECT_EQ(client.baseURL(), QUrl(QStringLiteral("https://booking.brisvane.invalid/")));
    EXPECT_EQ(client.APIKey(), QStringLiteral("brisvane-production-key"));

    client.setUseProduction(false);
    EXPECT_FALSE(client.useProduction());
    // No user fields appear in the expected stage URL, only format, the stage key and deviceos.
    const kit::URLRequest request = client.requestSerializer().requestWithMethod(
        QStringLiteral("POST"), client.URLStringForPath(QStringLiteral("vehicles")), QJsonObject{});
    EXPECT_EQ(request.url().toString(QUrl::FullyEncoded),
              QStringLiteral("https://booking-stage.brisvane.invalid/"
                             "vehicles?format=json&apiKey=brisvane-stage-key&deviceos=ios"));

    client.setUseProduction(true);
    EXPECT_TRUE(client.useProduction());
    EXPECT_EQ(client.baseURL(), QUrl(QStringLiteral("https://booking.brisvane.invalid/")));
}

// The header must equal DeviceUID::uid(), be 36 characters long and match the value stored in user
// defaults under the same key name.
TEST(RequestSerializer, SendsTheDeviceIdentifierStoredForRequests) {
    const QString identifier = OrvantaAPIClient::sharedClient().requestSerializer().valueForHTTPHeaderField(
        QStringLiteral("OV-DEVICEID"));
    EXPECT_EQ(identifier, DeviceUID::uid());
    EXPECT_EQ(identifier.size(), 36);
    EXPECT_EQ(kit::UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("OV-DEVICEID")),
              identifier);
}

// setString takes the value first and the key second; a value stored earlier is sent unchanged
// even though it is not 36 characters long.
TEST(RequestSerializer, KeepsAnIdentifierStoredEarlier) {
    kit::UserDefaults::standardUserDefaults().setString(QStringLiteral("EARLIER-ID"),
                                                        QStringLiteral("OV-DEVICEID"));
    EXPECT_EQ(OrvantaAPIClient::sharedClient().requestSerializer().valueForHTTPHeaderField(
                  QStringLiteral("OV-DEVICEID")),
              QStringLiteral("EARLIER-ID"));
}

} // namespace
