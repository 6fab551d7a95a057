// bench_pipeline: the same small GET and POST to the booking-service stand-in on loopback, sent
// through the shared booking-service client and through a bare QNetworkAccessManager, in
// alternation, one at a time and ten in flight at once (a sample is then the time until all ten
// answered). Prints the median and the 95th percentile of each and the ratios of the client to
// the bare request. Goal: at most 1.1x at the median (on a quiet machine) and 1.2x at the 95th
// percentile.
#include "core/OrvantaAPIClient.h"
#include "kit/foundation/Paths.h"
#include "sim/BookingService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString kGetPath = QStringLiteral("addresses");
const QString kPostPath = QStringLiteral("tripcalculation");
const QJsonObject kPostBody{
    {"From", QJsonObject{{"Street", "Storgatan"}, {"Number", "12"}, {"City", "Brisvane"}}},
    {"Passengers", 2}};
const QJsonObject kReply{{"Price", 245}, {"Currency", "SEK"}, {"Addresses", QJsonArray{"Storgatan 12"}}};

using Send = std::function<void(const std::function<void()>& done)>;

/// Microseconds from sending `inFlight` requests at once to the last of their callbacks.
double timeOne(const Send& send, int inFlight) {
    // Counts callbacks and quits the loop at the last one. The clock covers both sending and
    // waiting, so with 10 in flight a sample is the time from the first send to the tenth answer.
    QEventLoop loop;
    int finished = 0;
    QElapsedTimer timer;
    timer.start();
    for (int request = 0; request < inFlight; ++request) {
        send([&] {
            if (++finished == inFlight) {
                loop.quit();
            }
        });
    }
    // If every callback already ran inside send, quit was called before the loop started, and exec
    // would then wait with nothing left to end it; so the loop is entered only while answers are
    // still outstanding.
    if (finished < inFlight) {
        loop.exec();
    }
    // nsecsElapsed divided by 1000 gives microseconds, the unit of every sample and of the printed
    // table.
    return static_cast<double>(timer.nsecsElapsed()) / 1000.0;
}

struct Figures {
    double median = 0;
    double p95 = 0;
};

// Sorts a copy and picks index floor(fraction × size), held below size. With 2000 samples the
// median is index 1000 and the 95th percentile index 1900; one sample gives index 0 for both. The
// vector must not be empty, which main keeps by taking at least one run.
Figures figuresOf(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double fraction) {
        return samples[std::min(samples.size() - 1, static_cast<std::size_t>(fraction * samples.size()))];
    };
    return {at(0.5), at(0.95)};
}

Send throughClient(const QString& method) {
    return [method](const std::function<void()>& done) {
        OrvantaAPIClient& client = OrvantaAPIClient::sharedClient();
        const auto success = [done](kit::HTTPRequestOperation&, const QJsonValue&) { done(); };
        // A failure also calls done, so timeOne still ends; the failed request still counts as a
        // sample, and only the message on standard error tells it apart.
        const auto failure = [done](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) {
            std::fprintf(stderr, "bench_pipeline: a request through the client failed\n");
            done();
        };
        if (method == QLatin1String("GET")) {
            client.GET(kGetPath, QJsonObject{{"q", "Stor"}}, success, failure);
        } else {
            client.POST(kPostPath, kPostBody, success, failure);
        }
    };
}

Send throughBareManager(QNetworkAccessManager& manager, const QUrl& base, const QString& method) {
    // The query envelope, both URLs, the body and the headers are built once here, outside the
    // timed lambda, so a bare sample holds only building the request, sending it and handling the
    // reply.
    const QString envelope =
        QStringLiteral("format=json&apiKey=%1&deviceos=ios").arg(OrvantaAPIClient::sharedClient().APIKey());
    const QUrl getURL = base.resolved(QUrl(kGetPath + QStringLiteral("?q=Stor&") + envelope));
    const QUrl postURL = base.resolved(QUrl(kPostPath + QStringLiteral("?") + envelope));
    const QByteArray body = QJsonDocument(kPostBody).toJson(QJsonDocument::Compact);
    // The same header fields as the client's, so both put the same request on the wire.
    QList<QPair<QByteArray, QByteArray>> headers;
    for (const auto& [field, value] :
         OrvantaAPIClient::sharedClient().requestSerializer().HTTPRequestHeaders()) {
        headers.append({field.toUtf8(), value.toUtf8()});
    }
    // The manager is captured by reference and must outlive every returned Send; main's manager
    // lives until the program ends.
    return [&manager, method, getURL, postURL, body, headers](const std::function<void()>& done) {
        QNetworkRequest request(method == QLatin1String("GET") ? getURL : postURL);
        for (const auto& [field, value] : headers) {
            request.setRawHeader(field, value);
        }
        QNetworkReply* reply = nullptr;
        if (method == QLatin1String("GET")) {
            reply = manager.get(request);
        } else {
            // Only the POST carries a body, so only it is given the JSON content type.
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
            reply = manager.post(request, body);
        }
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done] {
            // The reply is read and parsed as JSON although the result is thrown away, so the bare
            // side does the parsing work as well; an error or an unparsable body is reported but
            // still ends with done.
            if (reply->error() != QNetworkReply::NoError ||
                QJsonDocument::fromJson(reply->readAll()).isNull()) {
                std::fprintf(stderr, "bench_pipeline: a bare request failed\n");
            }
            // deleteLater rather than delete, since the reply is the sender of the signal being
            // handled.
            reply->deleteLater();
            done();
        });
    };
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption runsOption(QStringLiteral("runs"),
                                        QStringLiteral("Measured runs of each request."),
                                        QStringLiteral("count"), QStringLiteral("2000"));
    parser.addOption(runsOption);
    parser.process(application);
    const int runs = std::max(1, parser.value(runsOption).toInt());

    QTemporaryDir dataRoot;
    // The data root goes to a temporary folder, removed when dataRoot goes out of scope, and is
    // set before the shared client is first used.
    kit::Paths::setDataRoot(dataRoot.path());

    sim::BookingService service;
    if (service.listen() == 0) {
        std::fprintf(stderr, "bench_pipeline: the stand-in cannot listen\n");
        return 1;
    }
    service.script(QStringLiteral("GET"), kGetPath, sim::Reply::json(kReply), sim::Repeat::Always);
    service.script(QStringLiteral("POST"), kPostPath, sim::Reply::json(kReply), sim::Repeat::Always);
    OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());
    QNetworkAccessManager bareManager;

    struct Series {
        const char* name;
        int inFlight;
        Send pipeline;
        Send bare;
        std::vector<double> pipelineSamples;
        std::vector<double> bareSamples;
    };
    std::vector<Series> series;
    // Four series in this order: GET and POST with one in flight, then GET and POST with ten; name
    // holds the method.
    for (const int inFlight : {1, 10}) {
        for (const char* method : {"GET", "POST"}) {
            series.push_back({method,
                              inFlight,
                              throughClient(QString::fromLatin1(method)),
                              throughBareManager(bareManager, service.baseUrl(), QString::fromLatin1(method)),
                              {},
                              {}});
        }
    }

    // Up to 100 warm-up rounds run first, with negative run numbers; they are timed like the
    // others but dropped before any sample is kept. With --runs 50 there are 50 warm-up rounds.
    const int warmUp = std::min(100, runs);
    for (int run = -warmUp; run < runs; ++run) {
        for (Series& s : series) {
            // Alternate which goes first, so neither always finds the connection warmer.
            const bool pipelineFirst = run % 2 == 0;
            const double first = timeOne(pipelineFirst ? s.pipeline : s.bare, s.inFlight);
            const double second = timeOne(pipelineFirst ? s.bare : s.pipeline, s.inFlight);
            // Called after each pair, outside both timed spans.
            service.clearRequests();
            if (run < 0) {
                continue;
            }
            s.pipelineSamples.push_back(pipelineFirst ? first : second);
            s.bareSamples.push_back(pipelineFirst ? second : first);
        }
    }

    bool medianMet = true;
    bool p95Met = true;
    std::printf("%-5s %9s %8s %12s %12s %12s %12s %9s %9s\n", "", "in flight", "runs", "client p50",
                "client p95", "bare p50", "bare p95", "ratio p50", "ratio p95");
    for (const Series& s : series) {
        const Figures pipeline = figuresOf(s.pipelineSamples);
        const Figures bare = figuresOf(s.bareSamples);
        // Ratios are taken per series, of the medians and of the 95th percentiles, not as medians
        // of per-run ratios; each goal is met only when all four series meet it.
        const double ratio = pipeline.median / bare.median;
        const double ratio95 = pipeline.p95 / bare.p95;
        medianMet = medianMet && ratio <= 1.1;
        p95Met = p95Met && ratio95 <= 1.2;
        std::printf("%-5s %9d %8d %10.1fus %10.1fus %10.1fus %10.1fus %9.2f %9.2f\n", s.name, s.inFlight,
                    runs, pipeline.median, pipeline.p95, bare.median, bare.p95, ratio, ratio95);
    }
    std::printf("goal: client at most 1.1x bare at the median (on a quiet machine): %s; at most 1.2x at "
                "the 95th percentile: %s\n",
                medianMet ? "met" : "missed", p95Met ? "met" : "missed");
    return 0;
}
