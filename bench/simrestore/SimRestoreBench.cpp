// Restores a state file of the booking-service stand-in that holds many passenger accounts
// (each with a number, a card and a favourite), as orvanta-sim does before it listens:
// the file read, every account taken back, the demonstration accounts added when untaken.
// Prints the time for 5,000, 10,000 and 20,000 accounts (or the one size --accounts names),
// median of --runs. Goal: restoring grows in step with the accounts: an account takes at most
// 3x as long at 20,000 accounts as at 5,000 (a restore that grew with their square took 3.7x),
// and 20,000 accounts are restored within 1 s (that one took over 10 s).
//
//   bench_simrestore [--runs N] [--accounts N]
#include "sim/BookingService.h"
#include "sim/DemoAccounts.h"
#include "sim/StateFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double kTargetGrowth = 3;
constexpr double kTargetMs = 1000;
constexpr int kSizes[] = {5000, 10000, 20000};

sim::UserAccount passenger(int index) {
    sim::UserAccount account;
    account.email = QStringLiteral("passenger%1@example.se").arg(index);
    account.password = QStringLiteral("secret%1").arg(index);
    account.firstName = QStringLiteral("Anna");
    account.lastName = QStringLiteral("Svensson %1").arg(index);
    account.mobilePhoneNumber = QStringLiteral("+4670%1").arg(index, 7, 10, QLatin1Char('0'));
    const qint64 card = 500000 + index;
    account.paymentList =
        QJsonArray{QJsonObject{{"Id", card}, {"Type", "external"}, {"Brand", "Visa"}, {"LastFour", "4242"}}};
    account.cardValidThrough.insert(card, QDate(2030, 12, 31));
    account.defaultPaymentId = card;
    account.addressList = QJsonArray{QJsonObject{{"StreetName", "Storgatan"}, {"StreetNumber", "12"}}};
    return account;
}

/// Writes a state file with `accounts` passengers at `path`.
void writeState(const QString& path, int accounts) {
    sim::BookingService service;
    for (int index = 0; index < accounts; ++index) {
        service.users().addAccount(passenger(index));
    }
    if (!sim::StateFile(service, path).save()) {
        std::fprintf(stderr, "bench_simrestore: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

/// One restore as the stand-in starts, in milliseconds.
double restoreOnce(const QString& path, int accounts) {
    sim::BookingService service;
    QElapsedTimer timer;
    timer.start();
    sim::StateFile state(service, path);
    if (!state.restore()) {
        std::fprintf(stderr, "bench_simrestore: cannot restore %s\n", qPrintable(path));
        std::exit(1);
    }
    sim::DemoAccounts::addUntaken(service.users());
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (service.users().accounts().size() < accounts) {
        std::fprintf(stderr, "bench_simrestore: accounts were lost\n");
        std::exit(1);
    }
    return ms;
}

/// The median time to restore the state file at `path`.
double measure(const QString& path, int accounts, int runs) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        times.push_back(restoreOnce(path, accounts));
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("%6d accounts: %8.1f ms (%.1f us an account), median of %d runs\n", accounts, median,
                median * 1000 / accounts, runs);
    return median;
}

int argument(const QStringList& arguments, const char* name, int fallback) {
    const qsizetype at = arguments.indexOf(QLatin1String(name));
    return at >= 0 && at + 1 < arguments.size() ? std::max(1, arguments[at + 1].toInt()) : fallback;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int runs = argument(arguments, "--runs", 5);
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "bench_simrestore: no temporary folder\n");
        return 1;
    }
    const auto pathFor = [&](int accounts) {
        return QDir(folder.path()).filePath(QStringLiteral("orvanta-sim-state-%1.json").arg(accounts));
    };
    if (arguments.contains(QStringLiteral("--accounts"))) {
        const int accounts = argument(arguments, "--accounts", 20000);
        writeState(pathFor(accounts), accounts);
        measure(pathFor(accounts), accounts, runs);
        return 0;
    }
    // Every file first, so each restore starts from the same heap.
    for (const int accounts : kSizes) {
        writeState(pathFor(accounts), accounts);
    }
    std::vector<double> times;
    for (const int accounts : kSizes) {
        times.push_back(measure(pathFor(accounts), accounts, runs));
    }
    const double growth = (times.back() / kSizes[2]) / (times.front() / kSizes[0]);
    const bool met = growth <= kTargetGrowth && times.back() <= kTargetMs;
    std::printf("goal: an account at most %.1fx as long at 20,000 as at 5,000 (%.2fx), 20,000 within %.0f ms "
                "(%.0f ms): %s\n",
                kTargetGrowth, growth, kTargetMs, times.back(), met ? "met" : "missed");
    return 0;
}
