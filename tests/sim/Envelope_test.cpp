/*
 * Runs one GET of clientconfig per table row against a listening booking service whose envelope
 * knows two users. Each row checks the status and the warning header that the envelope gives for
 * that query's key, device OS and credential parameters. Every row also checks that a 401 carries
 * no body, and that the service logged exactly one request, so refused requests are still
 * recorded. A second test turns enforcement off and expects an unknown key to pass.
 */
#include "SimClient.h"

#include "sim/BookingService.h"

#include <gtest/gtest.h>

namespace {

// One table row: name becomes the gtest case name, query follows "clientconfig?", and warning is
// the expected warning header, left empty when the answer should carry none.
struct EnvelopeCase {
    const char* name;
    const char* query;
    int status;
    const char* warning;
};

class Envelope : public testing::TestWithParam<EnvelopeCase> {
protected:
    void SetUp() override {
        // Port 0 asks for any free port; a result of 0 counts as failure and stops the case before
        // any request.
        ASSERT_NE(service.listen(0), 0);
        // The first user has a mixed-case name, a password holding an ampersand, and a token. So
        // the Password row, which sends a lowercase name with %40, %2E and %26 escapes, exercises
        // both name matching and percent-decoding. The second user has only a password.
        service.envelope().addUser(QStringLiteral("Anna@Brisvane.se"), QStringLiteral("pw&1"),
                                   QStringLiteral("tok"));
        service.envelope().addUser(QStringLiteral("bo@brisvane.se"), QStringLiteral("pw2"));
    }

    sim::BookingService service;
};

TEST_P(Envelope, IsCheckedBeforeTheRequestIsAnswered) {
    simtest::HttpClient client(service.baseUrl());
    const simtest::Response response =
        client.exchange("GET", QStringLiteral("clientconfig?") + QString::fromLatin1(GetParam().query));
    EXPECT_EQ(response.status, GetParam().status);
    EXPECT_EQ(response.headers.value("warning"), QByteArray(GetParam().warning));
    // Only credential refusals are required to come back without a body.
    if (response.status == 401) {
        EXPECT_TRUE(response.body.isEmpty());
    }
    // Every row, refused or not, must appear as exactly one recorded request.
    EXPECT_EQ(service.requests().size(), 1);
}

// The name lambda makes each row's name its test name, so names must be unique and usable as
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, Envelope,
    testing::Values(
        EnvelopeCase{"NoPassenger", "format=json&apiKey=brisvane-production-key&deviceos=ios", 200, ""},
        EnvelopeCase{"StageKey", "format=json&apiKey=brisvane-stage-key&deviceos=ios", 200, ""},
        EnvelopeCase{"Password",
                     "apiKey=brisvane-production-key&u=anna%40brisvane%2Ese&pw=pw%261&deviceos=ios", 200, ""},
        EnvelopeCase{"Token", "apiKey=brisvane-production-key&u=anna%40brisvane.se&lt=tok&deviceos=ios", 200,
                     ""},
        EnvelopeCase{"TokenWinsOverAWrongPassword",
                     "apiKey=brisvane-production-key&u=anna%40brisvane.se&lt=tok&pw=x&deviceos=ios", 200, ""},
        EnvelopeCase{"WrongKey", "apiKey=other&deviceos=ios", 403, ""},
        EnvelopeCase{"MissingKey", "format=json&deviceos=ios", 403, ""},
        EnvelopeCase{"MissingDeviceOS", "apiKey=brisvane-production-key", 400, ""},
        EnvelopeCase{"WrongPassword", "apiKey=brisvane-production-key&u=bo%40brisvane.se&pw=pw3&deviceos=ios",
                     401, "invalidcredentials"},
        EnvelopeCase{"TokenOfNobody", "apiKey=brisvane-production-key&u=bo%40brisvane.se&lt=tok&deviceos=ios",
                     401, "invalidcredentials"},
        EnvelopeCase{"NameAlone", "apiKey=brisvane-production-key&u=bo%40brisvane.se&deviceos=ios", 401,
                     "invalidcredentials"},
        EnvelopeCase{"PasswordWithoutName", "apiKey=brisvane-production-key&pw=pw2&deviceos=ios", 401,
                     "invalidcredentials"},
        EnvelopeCase{"UnknownPassenger",
                     "apiKey=brisvane-production-key&u=cy%40brisvane.se&pw=x&deviceos=ios", 401,
                     "invalidusername"}),
    [](const testing::TestParamInfo<EnvelopeCase>& info) { return std::string(info.param.name); });

TEST(EnvelopeOff, LetsEverythingThrough) {
    sim::BookingService service;
    ASSERT_NE(service.listen(0), 0);
    // With enforcement off, a key that the table refuses with 403 gets 200, even though no
    // deviceos is sent.
    service.envelope().setEnforced(false);
    simtest::HttpClient client(service.baseUrl());
    EXPECT_EQ(client.exchange("GET", QStringLiteral("clientconfig?apiKey=other")).status, 200);
}

} // namespace
