/*
 * Runs the HTTP request-operation manager end to end. Each test asks the manager's serializer for
 * a request, enqueues an operation whose success and failure callbacks fill a shared Outcome, then
 * polls or advances virtual time until that outcome is finished. A local scripted booking service
 * answers most tests with chosen replies; one test uses a loopback port with nothing listening.
 * Afterwards the tests check the error domain and code, the HTTP status carried in the error, and
 * the manager's operations() list, which must be empty once every request has ended.
 */
#include "kit/net/HTTPRequestOperationManager.h"
#include "kit/net/NetworkActivityIndicator.h"
#include "kit/net/PassengerChanges.h"
#include "kit/net/URLError.h"
#include "sim/BookingService.h"
#include "support/LoopbackPort.h"
#include "support/TestSupport.h"

#include <QJsonArray>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace {

// The callbacks fill this: both set finished, only success sets succeeded and body, and only
// failure sets error. Both lambdas capture it by shared_ptr value, so it stays valid for as long
// as the operation holds the callbacks.
struct Outcome {
    bool finished = false;
    bool succeeded = false;
    QJsonValue body;
    std::optional<kit::Error> error;
};

class Transport : public testing::Test {
protected:
    // Returns as soon as the operation is enqueued, before any reply, so callers must wait with
    // finish() or advance time before reading the Outcome. The default parameters are an undefined
    // QJsonValue.
    std::shared_ptr<Outcome> send(kit::HTTPRequestOperationManager& manager, const QString& method,
                                  const QString& path, const QJsonValue& parameters = {}) {
        auto outcome = std::make_shared<Outcome>();
        const kit::URLRequest request =
            manager.requestSerializer().requestWithMethod(method, manager.URLStringForPath(path), parameters);
        manager.enqueueOperation(manager.HTTPRequestOperationWithRequest(
            request,
            [outcome](kit::HTTPRequestOperation&, const QJsonValue& body) {
                // The chained assignment sets succeeded and then finished to true.
                outcome->finished = outcome->succeeded = true;
                outcome->body = body;
            },
            [outcome](kit::HTTPRequestOperation&, const kit::Error& error) {
                outcome->finished = true;
                outcome->error = error;
            }));
        return outcome;
    }

    // Passes on waitFor's result, and tests ASSERT on it so that a request that never ends stops
    // the test before unset fields are read.
    static bool finish(const std::shared_ptr<Outcome>& outcome) {
        return testsupport::waitFor([&] { return outcome->finished; });
    }
};

// The port comes from closedLoopbackPort(), and the test expects the connection to fail with
// CannotConnectToHost.
TEST_F(Transport, ARefusedConnectionCannotConnectToHost) {
    kit::HTTPRequestOperationManager manager(
        QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(testsupport::closedLoopbackPort())));
    // The shared indicator is switched on so that its visibility and activity count can be checked
    // around the request.
    kit::NetworkActivityIndicator::sharedManager().setEnabled(true);

    const auto outcome = send(manager, QStringLiteral("GET"), QStringLiteral("clientconfig"));
    // The operation is listed the moment it is enqueued, before the connection attempt resolves.
    EXPECT_EQ(manager.operations().size(), 1);
    EXPECT_TRUE(kit::NetworkActivityIndicator::sharedManager().isNetworkActivityIndicatorVisible());

    ASSERT_TRUE(finish(outcome));
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->domain, kit::URLError::Domain);
    EXPECT_EQ(outcome->error->code, kit::URLError::CannotConnectToHost);
    // The text shown to the user must not contain the host it tried to reach.
    EXPECT_FALSE(outcome->error->localizedDescription().contains(QStringLiteral("127.0.0.1")));
    // Once the failure is delivered, the operation leaves the list and the shared activity count
    // returns to zero.
    EXPECT_TRUE(manager.operations().isEmpty());
    EXPECT_EQ(kit::NetworkActivityIndicator::sharedManager().activityCount(), 0);
}

// The transport alone against the stand-in, which then asks no key of it.
class TransportAgainstService : public Transport {
protected:
    void SetUp() override {
        // listen() returns nonzero on success, and the test stops here if the service could not
        // bind.
        ASSERT_NE(service.listen(), 0);
        // With the envelope not enforced, the service accepts the bare transport's requests as
        // they are.
        service.envelope().setEnforced(false);
        manager = std::make_unique<kit::HTTPRequestOperationManager>(service.baseUrl());
    }

    sim::BookingService service;
    std::unique_ptr<kit::HTTPRequestOperationManager> manager;
};

// code 0 means the reply must succeed and its body, re-encoded compactly, must equal body. Any
// other value is the URLError code expected, and body is then unused.
struct ReplyCase {
    const char* name;
    sim::Reply reply;
    int code; // 0: success
    const char* body;
};

/// A JSON list longer than what is decoded on the interface thread.
const QByteArray& longList() {
    // Built once: "[" followed by 40000 copies of "1234567," and a final "0]". That gives 40001
    // numbers and 1 + 320000 + 2 = 320003 bytes.
    static const QByteArray list = "[" + QByteArray("1234567,").repeated(40000) + "0]";
    return list;
}

class ReplyValidation : public TransportAgainstService, public testing::WithParamInterface<ReplyCase> {};

TEST_P(ReplyValidation, AcceptsOnlyJSONRepliesWithASuccessStatus) {
    service.script(QStringLiteral("GET"), QStringLiteral("thing"), GetParam().reply);
    const auto outcome = send(*manager, QStringLiteral("GET"), QStringLiteral("thing"));
    ASSERT_TRUE(finish(outcome));
    if (GetParam().code == 0) {
        ASSERT_TRUE(outcome->succeeded) << outcome->error->code;
        // The body is re-encoded as compact JSON so it can be compared byte for byte with the
        // expected text.
        EXPECT_EQ(QJsonDocument::fromVariant(outcome->body.toVariant()).toJson(QJsonDocument::Compact),
                  QByteArray(GetParam().body));
    } else {
        ASSERT_TRUE(outcome->error);
        EXPECT_EQ(outcome->error->domain, kit::URLError::Domain);
        EXPECT_EQ(outcome->error->code, GetParam().code);
        // A failed reply carries its HTTP status in userInfo under StatusCodeKey, so a 500 yields
        // 500 here.
        EXPECT_EQ(outcome->error->userInfo.value(kit::URLError::StatusCodeKey).toInt(),
                  GetParam().reply.status);
    }
}

// Success covers JSON objects and arrays sent as application/json, text/javascript or text/json,
// status 201, and an empty 204. HTML fails with CannotDecodeContentData and unparsable JSON with
// CannotParseResponse. LongBrokenJSON is longList() without its closing "]". Statuses 304, 400 and
// 500 all fail with BadServerResponse. Each case's name becomes its test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplyValidation,
    testing::Values(ReplyCase{"JSONObject", sim::Reply::json(QJsonObject{{"a", 1}}), 0, R"({"a":1})"},
                    ReplyCase{"TextJavascriptArray",
                              sim::Reply::raw("[1,2]", "text/javascript; charset=utf-8", 201), 0, "[1,2]"},
                    ReplyCase{"TextJSON", sim::Reply::raw(R"({"b":true})", "text/json"), 0, R"({"b":true})"},
                    ReplyCase{"EmptyBody", sim::Reply::empty(204), 0, ""},
                    ReplyCase{"HTMLBody", sim::Reply::raw("<html></html>", "text/html"),
                              kit::URLError::CannotDecodeContentData, ""},
                    ReplyCase{"BrokenJSON", sim::Reply::raw(R"({"a": )", "application/json"),
                              kit::URLError::CannotParseResponse, ""},
                    ReplyCase{"LongJSON", sim::Reply::raw(longList(), "application/json"), 0,
                              longList().constData()},
                    ReplyCase{"LongBrokenJSON", sim::Reply::raw(longList().chopped(1), "application/json"),
                              kit::URLError::CannotParseResponse, ""},
                    ReplyCase{"ServerError", sim::Reply::raw("<html>oops</html>", "text/html", 500),
                              kit::URLError::BadServerResponse, ""},
                    ReplyCase{"ClientError", sim::Reply::message(400, QStringLiteral("No.")),
                              kit::URLError::BadServerResponse, ""},
                    ReplyCase{"NotModified", sim::Reply::empty(304), kit::URLError::BadServerResponse, ""}),
    [](const testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

// toOtherOrigin picks whether the Location points at the second service, which listens on its own
// port, or back at the first.
struct RedirectCase {
    const char* name;
    const char* method;
    const char* path;
    int status;
    bool toOtherOrigin;
};

// A redirect may lead only to the origin the request went to: a body (a password among it)
// never goes to another host, and another host's answer is never taken for the service's.
class Redirects : public TransportAgainstService, public testing::WithParamInterface<RedirectCase> {
protected:
    void SetUp() override {
        TransportAgainstService::SetUp();
        // The second service listens separately, so its base URL differs from the first's in port
        // and is another origin.
        ASSERT_NE(elsewhere.listen(), 0);
        elsewhere.envelope().setEnforced(false);
    }

    sim::BookingService elsewhere;
};

TEST_P(Redirects, AreFollowedWithinTheOriginOnly) {
    const RedirectCase& redirect = GetParam();
    const QString method = QString::fromLatin1(redirect.method);
    const QString path = QString::fromLatin1(redirect.path);
    // The redirect target is "landing" resolved against whichever service the case names.
    const QUrl target = (redirect.toOtherOrigin ? elsewhere.baseUrl() : service.baseUrl())
                            .resolved(QUrl(QStringLiteral("landing")));
    // The original path answers only with an empty reply carrying the case's status and a Location
    // header.
    service.script(method, path,
                   sim::Reply::empty(redirect.status).withHeader("Location", target.toEncoded()));
    // Both services answer "landing" for the request's method and also for GET, since some
    // redirect statuses may turn the request into a GET. Repeat::Always keeps the answer standing
    // however often it is asked, so only the client's choice decides which host is reached.
    for (sim::BookingService* host : {&service, &elsewhere}) {
        host->script(method, QStringLiteral("landing"), sim::Reply::json(QJsonObject{{"UserName", "other"}}),
                     sim::Repeat::Always);
        host->script(QStringLiteral("GET"), QStringLiteral("landing"),
                     sim::Reply::json(QJsonObject{{"UserName", "other"}}), sim::Repeat::Always);
    }

    const auto outcome = send(*manager, method, path, QJsonObject{{"Password", "secret"}});
    ASSERT_TRUE(finish(outcome));
    // In every case, including same-origin ones, the second service must not have received a
    // single request.
    EXPECT_TRUE(elsewhere.requests().isEmpty());
    if (redirect.toOtherOrigin) {
        ASSERT_TRUE(outcome->error);
        EXPECT_EQ(outcome->error->domain, kit::URLError::Domain);
        // A refused cross-origin redirect hands no body to the caller.
        EXPECT_TRUE(outcome->body.isUndefined() || outcome->body.isNull());
    } else {
        ASSERT_TRUE(outcome->succeeded) << outcome->error->code;
        // Within the origin, the redirect is followed and the landing reply's body is delivered.
        EXPECT_EQ(outcome->body.toObject().value(QStringLiteral("UserName")), QStringLiteral("other"));
    }
}

// Five cross-origin cases cover 301, 302, 303, 307 and 308. Two same-origin cases check that 302
// on a GET and 307 on a POST are still followed.
INSTANTIATE_TEST_SUITE_P(
    Cases, Redirects,
    testing::Values(RedirectCase{"PostUserTemporaryElsewhere", "POST", "user", 307, true},
                    RedirectCase{"PostUserPermanentElsewhere", "POST", "user", 308, true},
                    RedirectCase{"GetUserFoundElsewhere", "GET", "user/anna", 302, true},
                    RedirectCase{"GetUserMovedElsewhere", "GET", "user/anna", 301, true},
                    RedirectCase{"GetUserSeeOtherElsewhere", "GET", "user/anna", 303, true},
                    RedirectCase{"GetFoundWithinTheService", "GET", "user/anna", 302, false},
                    RedirectCase{"PostTemporaryWithinTheService", "POST", "user", 307, false}),
    [](const testing::TestParamInfo<RedirectCase>& info) { return std::string(info.param.name); });

// A redirect status with no Location header is a bad server response, and the error still carries
// the 302.
TEST_F(TransportAgainstService, ARedirectWithoutATargetFails) {
    service.script(QStringLiteral("GET"), QStringLiteral("user/anna"), sim::Reply::empty(302));
    const auto outcome = send(*manager, QStringLiteral("GET"), QStringLiteral("user/anna"));
    ASSERT_TRUE(finish(outcome));
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->code, kit::URLError::BadServerResponse);
    EXPECT_EQ(outcome->error->userInfo.value(kit::URLError::StatusCodeKey).toInt(), 302);
}

TEST_F(TransportAgainstService, ExposesTheRequestAndTheReply) {
    service.script(QStringLiteral("POST"), QStringLiteral("thing"),
                   sim::Reply::json(QJsonObject{{"ok", true}}).withHeader("Orvanta-Alert", "Some_Key"));
    // The path carries its own query ("x=1"), which must survive next to the POST's JSON body.
    kit::URLRequest request = manager->requestSerializer().requestWithMethod(
        QStringLiteral("POST"), manager->URLStringForPath(QStringLiteral("thing?x=1")),
        QJsonObject{{"n", 2}});
    // setValue takes the value first and the header name second.
    request.setValue(QStringLiteral("yes"), QStringLiteral("X-Test"));
    request.setCachePolicy(kit::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData);
    std::optional<kit::HTTPURLResponse> response;
    QString text;
    // The failure callback is null, so a failed request leaves response unset and the waitFor
    // below fails.
    manager->enqueueOperation(manager->HTTPRequestOperationWithRequest(
        request,
        [&](kit::HTTPRequestOperation& operation, const QJsonValue&) {
            response = operation.response();
            text = operation.responseString();
            EXPECT_EQ(operation.request().HTTPMethod(), QStringLiteral("POST"));
        },
        nullptr));
    ASSERT_TRUE(testsupport::waitFor([&] { return response.has_value(); }));
    EXPECT_EQ(response->statusCode(), 200);
    // The reply's header is looked up here with a differently cased name, so the lookup must
    // ignore case.
    EXPECT_EQ(response->valueForHTTPHeaderField(QStringLiteral("orvanta-alert")), QStringLiteral("Some_Key"));
    EXPECT_EQ(response->MIMEType(), QStringLiteral("application/json"));
    // responseString() returns the reply's raw text, not a re-encoded form of the decoded JSON.
    EXPECT_EQ(text, QStringLiteral(R"({"ok":true})"));

    const auto received = service.lastRequest(QStringLiteral("POST"), QStringLiteral("thing"));
    ASSERT_TRUE(received);
    // On the service side, the query keeps x=1, the custom header arrives, and the body is the
    // serialized JSON object.
    EXPECT_EQ(received->query.value(QStringLiteral("x")), QStringLiteral("1"));
    EXPECT_EQ(received->header("x-test"), "yes");
    EXPECT_EQ(received->header("content-type"), "application/json");
    EXPECT_EQ(received->jsonObject(), (QJsonObject{{"n", 2}}));
}

TEST_F(TransportAgainstService, TimesOutOnTheSharedSchedulerAfterThirtySeconds) {
    // Reply::hold() leaves the request unanswered, so only the timeout can end it.
    service.script(QStringLiteral("GET"), QStringLiteral("slow"), sim::Reply::hold());
    const auto outcome = send(*manager, QStringLiteral("GET"), QStringLiteral("slow"));
    // Virtual time is advanced only after the request has reached the service, so the whole
    // interval counts against a request in flight.
    ASSERT_TRUE(testsupport::waitFor(
        [&] { return service.lastRequest(QStringLiteral("GET"), QStringLiteral("slow")).has_value(); }));
    testsupport::advance(29.9);
    EXPECT_FALSE(outcome->finished);
    testsupport::advance(0.1);
    ASSERT_TRUE(outcome->finished);
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->code, kit::URLError::TimedOut);
    EXPECT_TRUE(manager->operations().isEmpty());
}

TEST_F(TransportAgainstService, AReplyThatArrivedInTimeDoesNotTimeOutWhileItWaitsForAWorker) {
    // Every worker of the shared pool is busy until the test lets it go.
    QThreadPool& pool = *QThreadPool::globalInstance();
    // One blocking task per worker leaves the global pool with no free thread. Each task releases
    // busy when it starts and then waits on letGo.
    const int workers = pool.maxThreadCount();
    QSemaphore busy;
    QSemaphore letGo;
    for (int worker = 0; worker < workers; ++worker) {
        pool.start([&] {
            busy.release();
            letGo.acquire();
        });
    }
    // This returns only once every worker is running its blocking task.
    busy.acquire(workers);
    bool released = false;
    // If an ASSERT leaves the test early, the guard still lets the workers go and waits for the
    // pool. Without it, the pool would stay blocked for later tests.
    const auto freeWorkers = qScopeGuard([&] {
        if (!released) {
            letGo.release(workers);
        }
        pool.waitForDone();
    });

    service.script(QStringLiteral("GET"), QStringLiteral("history"),
                   sim::Reply::raw(longList(), "application/json"));
    const auto outcome = send(*manager, QStringLiteral("GET"), QStringLiteral("history"));
    // This is the only operation enqueued, so it is at index 0.
    const auto operation = manager->operations().value(0);
    ASSERT_NE(operation, nullptr);
    // The long reply is decoded on a pool worker. Here the test waits until every byte has been
    // received, even though no worker is free to decode it.
    ASSERT_TRUE(testsupport::waitFor([&] { return operation->responseData().size() == longList().size(); }))
        << "the whole reply arrived";
    // Time passes the default timeout by one second. A reply that arrived in time must not fail
    // merely because its decoding is still queued.
    testsupport::advance(kit::URLRequest::DefaultTimeoutIntervalSeconds + 1);
    EXPECT_FALSE(outcome->finished) << "its decoding still waits for a worker";

    letGo.release(workers);
    // The flag keeps the scope guard from releasing the workers a second time.
    released = true;
    ASSERT_TRUE(finish(outcome));
    ASSERT_TRUE(outcome->succeeded) << outcome->error->code;
    // The decoded array holds the 40001 numbers that longList() contains.
    EXPECT_EQ(outcome->body.toArray().size(), 40001);
}

TEST_F(TransportAgainstService, CancelsByMethodAndPathOnly) {
    // Every path is held, so all four requests stay open until they are cancelled.
    service.script(QStringLiteral("GET"), QStringLiteral("a"), sim::Reply::hold(), sim::Repeat::Always);
    service.script(QStringLiteral("POST"), QStringLiteral("a"), sim::Reply::hold(), sim::Repeat::Always);
    service.script(QStringLiteral("GET"), QStringLiteral("a/b"), sim::Reply::hold(), sim::Repeat::Always);
    const auto first = send(*manager, QStringLiteral("GET"), QStringLiteral("a"), QJsonObject{{"q", "1"}});
    const auto second = send(*manager, QStringLiteral("GET"), QStringLiteral("a"));
    const auto otherMethod = send(*manager, QStringLiteral("POST"), QStringLiteral("a"));
    const auto otherPath = send(*manager, QStringLiteral("GET"), QStringLiteral("a/b"));
    // Cancellation is tried only after all four requests have reached the service.
    ASSERT_TRUE(testsupport::waitFor([&] { return service.requests().size() == 4; }));
    // This is a snapshot in enqueue order; the indices below rely on that order (first, second,
    // otherMethod, otherPath).
    const auto operations = manager->operations();

    // "/a" with a leading slash matches both GET requests to "a", whatever their parameters, but
    // neither the POST to "a" nor the GET to "a/b".
    manager->cancelOperations(QStringLiteral("GET"), QStringLiteral("/a"));
    // Cancellation delivers Cancelled to the failure callbacks before cancelOperations returns,
    // and removes those two operations from the list.
    EXPECT_TRUE(first->finished && second->finished);
    EXPECT_EQ(first->error->code, kit::URLError::Cancelled);
    EXPECT_TRUE(operations.at(0)->isCancelled() && operations.at(1)->isCancelled());
    EXPECT_FALSE(operations.at(2)->isCancelled() || operations.at(3)->isCancelled());
    EXPECT_EQ(manager->operations().size(), 2);
    EXPECT_FALSE(otherMethod->finished || otherPath->finished);
}

TEST_F(TransportAgainstService, DuringTheEndOnlyARequestThatCarriesAPassengersChangeIsSent) {
    std::shared_ptr<Outcome> change;
    std::shared_ptr<Outcome> other;
    {
        kit::PassengerChanges::Ending ending;
        {
            // A request sent while a Scope exists is marked as carrying a passenger change.
            const kit::PassengerChanges::Scope scope;
            change = send(*manager, QStringLiteral("POST"), QStringLiteral("change"));
        }
        // This request starts after the Scope has closed but while the Ending is still open.
        other = send(*manager, QStringLiteral("POST"), QStringLiteral("other"));
        // finish() must report true within five seconds.
        EXPECT_TRUE(ending.finish(std::chrono::seconds(5)));
    }
    EXPECT_TRUE(change->finished);
    // Whatever was sent during the end has reached the stand-in by the time a later answer is back.
    ASSERT_TRUE(finish(send(*manager, QStringLiteral("GET"), QStringLiteral("later"))));
    QStringList paths;
    for (const sim::Request& request : service.requests()) {
        paths << request.path;
    }
    // The service saw the change and the later request, but never "other".
    EXPECT_EQ(paths, (QStringList{QStringLiteral("change"), QStringLiteral("later")}));
    // The request that carried no change is neither sent nor completed, yet it is still removed
    // from the manager's list.
    EXPECT_FALSE(other->finished);
    EXPECT_TRUE(manager->operations().isEmpty());
}

} // namespace

TEST_F(TransportAgainstService, AReplyOverTheRequestsMaximumFailsWithItsOwnCode) {
    struct Case {
        const char* what;
        qsizetype bodyBytes;
        qint64 maximum;
        bool taken;
    };
    // Exactly the cap passes and one byte more fails. A request whose own maximum is three times
    // the cap accepts twice the cap.
    const qint64 cap = kit::URLRequest::DefaultMaximumResponseBytes;
    const Case cases[] = {
        {"20 MB under the default cap", 20 * 1024 * 1024, cap, false},
        {"one byte over the default cap", cap + 1, cap, false},
        {"exactly the default cap", cap, cap, true},
        {"2 MiB where the request takes more", 2 * cap, 3 * cap, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A JSON object of exactly `bodyBytes` bytes.
        const QByteArray frame = "{\"padding\":\"\"}";
        // frame is the JSON text with empty padding, 14 bytes long, so padding with bodyBytes − 14
        // 'x's makes the body exactly bodyBytes long. For example, 100 bytes gives 86 'x's.
        const QByteArray body = "{\"padding\":\"" + QByteArray(c.bodyBytes - frame.size(), 'x') + "\"}";
        ASSERT_EQ(body.size(), c.bodyBytes);
        // The reply is scripted again in each iteration, for that case's body.
        service.script("GET", "big", sim::Reply::raw(body, "application/json"));

        kit::URLRequest request = manager->requestSerializer().requestWithMethod(
            QStringLiteral("GET"), manager->URLStringForPath(QStringLiteral("big")), QJsonValue());
        request.setMaximumResponseBytes(c.maximum);
        auto outcome = std::make_shared<Outcome>();
        // The operation is kept in the test so its response and data can still be examined after
        // it fails.
        std::shared_ptr<kit::HTTPRequestOperation> operation = manager->HTTPRequestOperationWithRequest(
            request,
            [outcome](kit::HTTPRequestOperation&, const QJsonValue&) {
                outcome->finished = outcome->succeeded = true;
            },
            [outcome](kit::HTTPRequestOperation&, const kit::Error& error) {
                outcome->finished = true;
                outcome->error = error;
            });
        manager->enqueueOperation(operation);
        ASSERT_TRUE(finish(outcome));

        EXPECT_EQ(outcome->succeeded, c.taken);
        if (!c.taken) {
            ASSERT_TRUE(outcome->error);
            EXPECT_EQ(outcome->error->domain, kit::URLError::Domain);
            EXPECT_EQ(outcome->error->code, kit::URLError::DataLengthExceedsMaximum);
            // The status line arrived as 200, but the oversized data is not kept.
            EXPECT_EQ(operation->response().statusCode(), 200);
            EXPECT_TRUE(operation->responseData().isEmpty());
        }
    }
}
