/*
 * Keeps the booking service's accounts, orders, social bindings and id counters in one JSON file
 * across runs. `restore` reads the file once at start after judging the place again.
 * `saveOnChanges` schedules a save after each request that is not a read, and `saveAsItStops`
 * saves at the end. `write` judges the path before each replacement and tries again when it
 * changed meanwhile. When the file cannot be used, `m_neverWritten` holds the reason and every
 * later save is skipped, while `report` logs a trouble only when it differs from the last one.
 */
#include "sim/StateFile.h"

#include "sim/BookingService.h"
#include "sim/DemoAccounts.h"
#include "sim/KeptAccounts.h"
#include "sim/StatePath.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace sim {

namespace {

// `stateIn` refuses a file whose "Version" differs from this value, and `restore` then moves that
// file aside.
constexpr int kVersion = 1;

/// The social identities bound to an account, kept in its entry beside the account's own keys.
const QString kSocialIdentities = QStringLiteral("SocialIdentities");

/// How many times a save judges the path when what it judged changes while it writes.
constexpr int kSaveAttempts = 3;

} // namespace

StateFile::StateFile(BookingService& service, QString path, QObject* parent)
    : StateFile(service, path, StatePath::judge(path), nullptr, parent) {}

StateFile::StateFile(BookingService& service, QString path, StatePath start, std::unique_ptr<StateHold> hold,
                     QObject* parent)
    : QObject(parent), m_service(service), m_path(path), m_neverWritten(StatePlace::whyNotWritten(start)),
      m_place(
          std::move(path), std::move(start), std::move(hold), [this](const QString& line) { say(line); },
          [&service] { return service.now(); }) {}

QJsonObject StateFile::capture(BookingService& service) {
    QJsonArray accounts;
    for (const UserAccount& account : service.users().accounts()) {
        // Each account entry holds the account's own state plus the identities bound to it, so
        // bindings travel with accounts by e-mail.
        QJsonObject kept = account.state();
        kept.insert(kSocialIdentities, service.socialLogin().identitiesBoundTo(account.email));
        accounts.append(kept);
    }
    return QJsonObject{{"Version", kVersion},
                       {"Accounts", accounts},
                       {"Orders", service.orders().state()},
                       {"NextIds", QJsonObject{{"Account", service.users().nextId()},
                                               {"Order", service.orders().nextId()},
                                               {"PaymentMethod", service.payments().nextId()}}}};
}

bool StateFile::restore() {
    // A path judged unusable at construction is reported here, and the run keeps everything in
    // memory.
    if (!m_neverWritten.isEmpty()) {
        keepInMemoryOnly(m_neverWritten);
        return false;
    }
    // Judged again now that the run holds the place: what lies there is as the last holder left
    // it, and the run's own, to read and replace.
    const StatePlace::Judged judged = m_place.judge();
    if (!judged.trouble.isEmpty()) {
        report(judged.trouble);
        return false;
    }
    // With no file yet, the run starts empty and saving stays enabled.
    if (!judged.found.file) {
        return false;
    }
    const std::optional<QJsonObject> state = stateIn(judged.found.file->readAll());
    if (!state) {
        // An unparseable file or one of another version is renamed with ".unreadable" rather than
        // overwritten by the next save. If the rename fails, saving is turned off so the file
        // stays as it is.
        if (const std::optional<QString> aside =
                m_place.moveAside(judged.found, QStringLiteral(".unreadable"))) {
            say(QStringLiteral("%1 is not a state file of this stand-in; it is kept as %2 and the stand-in "
                               "starts empty")
                    .arg(m_path, *aside));
        } else {
            keepInMemoryOnly(
                QStringLiteral("is not a state file of this stand-in and cannot be moved aside, and is "
                               "left as it is"));
        }
        return false;
    }
    const QJsonArray accounts = state->value("Accounts").toArray();
    // Tracks the highest payment method id seen in accounts here and in orders below, so new ids
    // start above all of them.
    qint64 highestPaymentId = 0;
    for (const QJsonValue& account : accounts) {
        for (const QJsonValue& method : account.toObject().value("PaymentList").toArray()) {
            highestPaymentId = std::max(highestPaymentId, method.toObject().value("Id").toInteger());
        }
    }
    // The accounts the stand-in starts with come back as they were changed, once each.
    const KeptAccounts kept(accounts, [this](qint64 id) -> std::optional<UserAccount> {
        // For an id, the account the service already holds comes first, then the demo account with
        // that id; with neither there is no base account.
        if (const UserAccount* builtIn = m_service.users().accountWithId(id)) {
            return *builtIn;
        }
        return DemoAccounts::withId(id);
    });
    for (const UserAccount& account : kept.accounts()) {
        m_service.users().keepAccount(account);
    }
    // The social identities bound to each account come back with it. A file of an older build
    // keeps none: the identities the stand-in starts with bound stay so.
    for (qsizetype at = 0; at < kept.accounts().size(); ++at) {
        // Reads `entries()` and `accounts()` at the same index, which relies on the two lists
        // pairing up by position.
        const QJsonObject& entry = kept.entries().at(at);
        // A missing key leaves the bindings as they are, while an empty array unbinds every
        // identity of that account.
        if (entry.contains(kSocialIdentities)) {
            m_service.socialLogin().bindOnly(kept.accounts().at(at).email,
                                             entry.value(kSocialIdentities).toArray());
        }
    }
    const QJsonArray orders = state->value("Orders").toArray();
    // An order still shows the payment method it was placed with, also one deleted since.
    for (const QJsonValue& order : orders) {
        const QJsonObject paidWith =
            order.toObject().value("Order").toObject().value("PaymentType").toObject();
        highestPaymentId = std::max(highestPaymentId, paidWith.value("Id").toInteger());
    }
    m_service.orders().restore(orders);
    // Orders are restored before the owners are renamed, so each order of an account whose e-mail
    // was replaced moves to the new e-mail.
    for (const auto& [formerEmail, email] : kept.replacedEmails()) {
        m_service.orders().changeOwner(formerEmail, email);
    }
    // Ids handed out before stay taken, also those of accounts, methods or orders gone since.
    const QJsonObject nextIds = state->value("NextIds").toObject();
    m_service.users().countIdsFrom(nextIds.value("Account").toInteger());
    m_service.orders().countIdsFrom(nextIds.value("Order").toInteger());
    // Example: a saved next id of 5 with a highest seen id of 9 counts from 10; a missing entry
    // reads as 0 and the highest seen id still wins.
    m_service.payments().countIdsFrom(
        std::max(nextIds.value("PaymentMethod").toInteger(), highestPaymentId + 1));
    return true;
}

std::optional<QJsonObject> StateFile::stateIn(const QByteArray& contents) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(contents, &error);
    // toInt gives 0 when "Version" is missing or not a number, so such a file is refused like any
    // other version.
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        document.object().value("Version").toInt() != kVersion) {
        return std::nullopt;
    }
    return document.object();
}

void StateFile::keepInMemoryOnly(const QString& why) {
    // Kept for the rest of the run: from now on `save` and `stateChanged` return at once.
    m_neverWritten = why;
    say(QStringLiteral("%1 %2; the stand-in starts empty, keeping what it learns in memory only")
            .arg(m_path, why));
}

bool StateFile::save() {
    if (!m_neverWritten.isEmpty()) {
        return false;
    }
    const QString trouble = write();
    report(trouble);
    return trouble.isEmpty();
}

QString StateFile::write() {
    // The contents are captured once; each retry only judges the path again and writes the same
    // bytes.
    const QByteArray contents = QJsonDocument(capture(m_service)).toJson(QJsonDocument::Indented);
    for (int attempt = 0; attempt < kSaveAttempts; ++attempt) {
        const StatePlace::Judged judged = m_place.judge();
        if (!judged.trouble.isEmpty()) {
            return judged.trouble;
        }
        // The optional hook runs after the judgement and before the replacement.
        if (m_beforeReplacing) {
            m_beforeReplacing();
        }
        FileDescriptor written;
        switch (judged.found.entry->replaceWith(contents, written)) {
        case JudgedEntry::Replaced::Yes:
            // Ownership of the written descriptor passes to the place.
            m_place.wrote(std::move(written));
            return {};
        case JudgedEntry::Replaced::No:
            return QStringLiteral("cannot be written (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
        case JudgedEntry::Replaced::Changed:
            break; // something else lies there by now: judged again
        }
    }
    // After kSaveAttempts (3) judgements that each changed, the save gives up with this trouble.
    return QStringLiteral("changed each time it was about to be written");
}

void StateFile::report(const QString& why) {
    // Only a change of trouble is logged. Repeated failures stay quiet, and the first success
    // after a failure announces that the file is written again.
    if (why == m_trouble) {
        return;
    }
    say(why.isEmpty()
            ? QStringLiteral("%1 is written again: what the stand-in learns is saved there").arg(m_path)
            : QStringLiteral("%1 %2; the stand-in keeps what it learns in memory only until a save "
                             "can write it")
                  .arg(m_path, why));
    m_trouble = why;
}

void StateFile::say(const QString& line) {
    qWarning("orvanta-sim: %s", qPrintable(line));
    Q_EMIT said(line);
}

void StateFile::saveOnChanges() {
    connect(&m_service, &BookingService::requestReceived, this, [this](const Request& request) {
        // GET and HEAD count as reads; any other method schedules a save, even one that changed
        // nothing or failed.
        if (request.method != QLatin1String("GET") && request.method != QLatin1String("HEAD")) {
            stateChanged();
        }
    });
}

void StateFile::stateChanged() {
    // One pending save covers any number of changes made before it runs; with saving off, nothing
    // is scheduled.
    if (m_savePending || !m_neverWritten.isEmpty()) {
        return;
    }
    m_savePending = true;
    // After the request that changed something has been answered.
    QTimer::singleShot(0, this, [this] {
        // `saveNow` clears the flag, so when a save already ran in between, this queued call does
        // nothing.
        if (m_savePending) {
            saveNow();
        }
    });
}

bool StateFile::saveNow() {
    m_savePending = false;
    return save();
}

void StateFile::saveAsItStops() {
    // A save skipped because saving is off also counts as not saved here.
    if (!saveNow()) {
        say(QStringLiteral("the stand-in stops with its last changes not saved: its state file cannot be "
                           "written"));
    }
}

} // namespace sim
