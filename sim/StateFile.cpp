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

namespace sim {

namespace {

constexpr int kVersion = 1;

/// The social identities bound to an account, kept in its entry beside the account's own keys.
const QString kSocialIdentities = QStringLiteral("SocialIdentities");

/// How many times a save judges the path when what it judged changes while it writes.
constexpr int kSaveAttempts = 3;

const char* const kCannotMoveAside = "is not a state file of this stand-in and cannot be moved aside";

/// Why a place on the way was left, in a console line's words.
const char* const kPathChanged =
    "a folder on the way was removed or moved and made again, or a link on the way changed";

/// The console line that says `path`, which is not the stand-in's file for `why`, is left as it
/// is in a run that starts.
QString keptInMemoryLine(const QString& path, const char* why) {
    return QStringLiteral("%1 %2; it is left as it is and the stand-in starts empty, keeping what it "
                          "learns in memory only")
        .arg(path, QLatin1String(why));
}

/// The console line that says `path`, which is not the stand-in's file for `why`, is left as it
/// is in a run that goes on.
QString leftAsItIsLine(const QString& path, const char* why) {
    return QStringLiteral("%1 %2; it is left as it is and the stand-in keeps what it learns in memory only")
        .arg(path, QLatin1String(why));
}

/// The console line that says `path` now leads to `what`, another place than the run's, where
/// nothing is written.
QString notWrittenThereLine(const QString& path, const QString& what) {
    return QStringLiteral("%1 now leads to %2 (%3); nothing is written there, and the stand-in keeps what "
                          "it learns in memory until the path leads to a file it may hold")
        .arg(path, what, QLatin1String(kPathChanged));
}

/// The console line that says the file at `path` is kept as `aside`, and what the stand-in does
/// `then`.
QString keptAsideLine(const QString& path, const QString& aside, const char* then) {
    return QStringLiteral("%1 is not a state file of this stand-in; it is kept as %2 and %3")
        .arg(path, aside, QLatin1String(then));
}

/// The console line that says `path`, judged `found` at the start of a run, is never written in
/// that run.
QString notHeldLine(const QString& path, const StatePath& found) {
    if (found.verdict == StatePath::Verdict::NoFolder) {
        return QStringLiteral("%1 cannot be written: the folder %2 does not exist; the stand-in starts "
                              "empty, keeping what it learns in memory only")
            .arg(path, found.missingFolder);
    }
    return keptInMemoryLine(path, found.refusal);
}

} // namespace

StateFile::StateFile(BookingService& service, QString path, QObject* parent)
    : StateFile(service, path, StatePath::judge(path), nullptr, parent) {}

StateFile::StateFile(BookingService& service, QString path, StatePath start, std::unique_ptr<StateHold> hold,
                     QObject* parent)
    : QObject(parent), m_service(service), m_path(std::move(path)), m_held(std::move(start.entry)),
      m_hold(std::move(hold)) {
    if (!m_held) {
        m_inMemoryOnly = true;
        m_notHeld = notHeldLine(m_path, start);
    }
}

QJsonObject StateFile::capture(BookingService& service) {
    QJsonArray accounts;
    for (const UserAccount& account : service.users().accounts()) {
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
    if (!m_held) {
        say(m_notHeld, Kept::InMemoryOnly);
        return false;
    }
    // Judged again now that the run holds the place: what lies there is as the last holder left
    // it.
    const std::optional<StatePath> judged = judgeAtItsPlace();
    if (!judged) {
        return false;
    }
    const StatePath& found = *judged;
    startFrom(found);
    if (leadsElsewhere(found)) {
        tell(found);
        return false;
    }
    const std::optional<QByteArray> contents = read(found);
    if (!contents) {
        return false;
    }
    const std::optional<QJsonObject> state = stateIn(*contents);
    if (!state) {
        setAside(found);
        return false;
    }
    const QJsonArray accounts = state->value("Accounts").toArray();
    qint64 highestPaymentId = 0;
    for (const QJsonValue& account : accounts) {
        for (const QJsonValue& method : account.toObject().value("PaymentList").toArray()) {
            highestPaymentId = std::max(highestPaymentId, method.toObject().value("Id").toInteger());
        }
    }
    // The accounts the stand-in starts with come back as they were changed, once each.
    const KeptAccounts kept(accounts, [this](qint64 id) -> std::optional<UserAccount> {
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
        const QJsonObject& entry = kept.entries().at(at);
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
    for (const auto& [formerEmail, email] : kept.replacedEmails()) {
        m_service.orders().changeOwner(formerEmail, email);
    }
    // Ids handed out before stay taken, also those of accounts, methods or orders gone since.
    const QJsonObject nextIds = state->value("NextIds").toObject();
    m_service.users().countIdsFrom(nextIds.value("Account").toInteger());
    m_service.orders().countIdsFrom(nextIds.value("Order").toInteger());
    m_service.payments().countIdsFrom(
        std::max(nextIds.value("PaymentMethod").toInteger(), highestPaymentId + 1));
    return true;
}

void StateFile::startFrom(const StatePath& found) {
    // A link to a file not made yet at start leads to the file this run makes: no line when the
    // first save makes it.
    m_verdictLine = found.verdict == StatePath::Verdict::NotMadeYet && !leadsElsewhere(found)
                        ? verdictLine(found)
                        : QString();
}

QString StateFile::verdictLine(const StatePath& found) const {
    if (leadsElsewhere(found)) {
        return notWrittenThereLine(m_path, QStringLiteral("another file than the one this stand-in holds"));
    }
    switch (found.verdict) {
    case StatePath::Verdict::Own:
        return {};
    case StatePath::Verdict::NotMadeYet:
        return found.throughLink ? QStringLiteral("%1 is a symbolic link to %2, a file not made yet; the "
                                                  "stand-in makes it there")
                                       .arg(m_path, found.entry->path())
                                 : QString();
    case StatePath::Verdict::NoFolder:
        return QStringLiteral(
                   "%1 cannot be written: the folder %2 does not exist; the stand-in keeps what it "
                   "learns in memory only")
            .arg(m_path, found.missingFolder);
    case StatePath::Verdict::Refused:
        break;
    }
    return leftAsItIsLine(m_path, found.refusal);
}

bool StateFile::leadsElsewhere(const StatePath& found) const {
    return m_held && found.entry && found.entry->place() != m_held->place();
}

std::optional<QByteArray> StateFile::read(const StatePath& found) {
    if (found.refusal) {
        keepInMemory(found.refusal);
        return std::nullopt;
    }
    if (!found.file) {
        return std::nullopt;
    }
    return found.file->readAll();
}

std::optional<QJsonObject> StateFile::stateIn(const QByteArray& contents) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(contents, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        document.object().value("Version").toInt() != kVersion) {
        return std::nullopt;
    }
    return document.object();
}

void StateFile::keepInMemory(const char* why) {
    m_inMemoryOnly = true;
    say(keptInMemoryLine(m_path, why), Kept::InMemoryOnly);
}

std::optional<QString> StateFile::moveAside(const StatePath& found) const {
    const QString stamp = m_service.now().toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The file judged, in its own folder (behind any link), while it still lies at its name.
    return found.entry->moveAside(QStringLiteral(".unreadable-") + stamp);
}

void StateFile::setAside(const StatePath& found) {
    if (const std::optional<QString> aside = moveAside(found)) {
        say(keptAsideLine(m_path, *aside, "the stand-in starts empty"));
        // The file made in its place is the start's own doing too.
        startFrom(StatePath::judge(m_path));
        return;
    }
    keepInMemory(kCannotMoveAside);
}

std::optional<StatePath> StateFile::judgeAtItsPlace() {
    StatePath found = StatePath::judge(m_path);
    if (!leadsElsewhere(found)) {
        return found;
    }
    if (!moveTo(found)) {
        return std::nullopt;
    }
    found = StatePath::judge(m_path);
    // A link to a file not made yet there leads to the file the run makes: no line for it.
    startFrom(found);
    return found;
}

bool StateFile::moveTo(StatePath& found) {
    auto hold = std::make_unique<StateHold>(found.entry->place());
    switch (hold->outcome()) {
    case StateHold::Outcome::Held:
        break;
    case StateHold::Outcome::HeldElsewhere:
        tell(notWrittenThereLine(
                 m_path,
                 hold->holder() > 0
                     ? QStringLiteral("a file that the stand-in of process %1 holds").arg(hold->holder())
                     : QStringLiteral("a file that another stand-in holds")),
             Kept::InMemoryOnly);
        return false;
    case StateHold::Outcome::Failed:
        tell(notWrittenThereLine(
                 m_path,
                 QStringLiteral("another file, which this stand-in cannot hold (%1)").arg(hold->error())),
             Kept::InMemoryOnly);
        return false;
    }
    // What lies there is never overwritten unless it is a state file, as at start.
    if (found.file && !stateIn(found.file->readAll())) {
        const std::optional<QString> aside = moveAside(found);
        if (!aside) {
            tell(leftAsItIsLine(m_path, kCannotMoveAside), Kept::InMemoryOnly);
            return false;
        }
        say(keptAsideLine(m_path, *aside, "the stand-in makes its own file in its place"));
    }
    say(QStringLiteral("%1 now leads to another file than the one this stand-in held (%2); the stand-in "
                       "holds that one from now on and writes what it learns there")
            .arg(m_path, QLatin1String(kPathChanged)));
    m_held = std::move(found.entry);
    m_hold = std::move(hold);
    return true;
}

bool StateFile::save() {
    return write() == Written::Yes;
}

StateFile::Written StateFile::write() {
    if (m_inMemoryOnly) {
        return Written::Refused;
    }
    const QByteArray contents = QJsonDocument(capture(m_service)).toJson(QJsonDocument::Indented);
    for (int attempt = 0; attempt < kSaveAttempts; ++attempt) {
        // Whatever lies at the path by now is judged as at start: a save replaces only the
        // stand-in's own file, or makes it where nothing lies.
        const std::optional<StatePath> judged = judgeAtItsPlace();
        if (!judged) {
            return Written::Refused;
        }
        const StatePath& found = *judged;
        tell(found);
        if (!found.entry || leadsElsewhere(found)) {
            return Written::Refused;
        }
        if (m_beforeReplacing) {
            m_beforeReplacing();
        }
        switch (found.entry->replaceWith(contents)) {
        case JudgedEntry::Replaced::Yes:
            return Written::Yes;
        case JudgedEntry::Replaced::No:
            return Written::No;
        case JudgedEntry::Replaced::Changed:
            break; // something else lies there by now: judged again
        }
    }
    return Written::No;
}

void StateFile::tell(const StatePath& found) {
    // Only a link to a file not made yet is written: its line says where.
    const bool written = found.verdict == StatePath::Verdict::NotMadeYet && !leadsElsewhere(found);
    tell(verdictLine(found), written ? Kept::InTheFile : Kept::InMemoryOnly);
}

void StateFile::tell(const QString& line, Kept kept) {
    if (!line.isEmpty() && line != m_verdictLine) {
        say(line, kept);
    }
    m_verdictLine = line;
}

void StateFile::say(const QString& line, Kept kept) {
    qWarning("orvanta-sim: %s", qPrintable(line));
    if (kept == Kept::InMemoryOnly) {
        Q_EMIT notSaved(line);
    }
}

void StateFile::saveOnChanges() {
    connect(&m_service, &BookingService::requestReceived, this, [this](const Request& request) {
        if (request.method != QLatin1String("GET") && request.method != QLatin1String("HEAD")) {
            stateChanged();
        }
    });
}

void StateFile::stateChanged() {
    if (m_savePending || m_inMemoryOnly) {
        return;
    }
    m_savePending = true;
    // After the request that changed something has been answered.
    QTimer::singleShot(0, this, [this] {
        if (m_savePending) {
            saveNow();
        }
    });
}

bool StateFile::saveNow() {
    m_savePending = false;
    const Written written = write();
    if (written == Written::No) {
        say(QStringLiteral("cannot write %1").arg(m_path), Kept::InMemoryOnly);
    }
    return written == Written::Yes;
}

void StateFile::saveAsItStops() {
    if (!saveNow()) {
        say(QStringLiteral("the stand-in stops with its last changes not saved: its state file cannot be "
                           "written"),
            Kept::InMemoryOnly);
    }
}

} // namespace sim
