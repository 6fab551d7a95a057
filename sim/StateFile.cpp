#include "sim/StateFile.h"

#include "sim/BookingService.h"
#include "sim/DemoAccounts.h"
#include "sim/KeptAccounts.h"
#include "sim/StatePath.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>
#include <QTimer>
#include <algorithm>

namespace sim {

namespace {

constexpr int kVersion = 1;

/// The social identities bound to an account, kept in its entry beside the account's own keys.
const QString kSocialIdentities = QStringLiteral("SocialIdentities");

} // namespace

StateFile::StateFile(BookingService& service, QString path, QObject* parent)
    : QObject(parent), m_service(service), m_path(std::move(path)) {}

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
    const std::optional<QByteArray> contents = read();
    if (!contents) {
        return false;
    }
    const std::optional<QJsonObject> state = stateIn(*contents);
    if (!state) {
        setAside();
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

std::optional<QByteArray> StateFile::read() {
    const StatePath found = StatePath::judge(m_path);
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
    qWarning("orvanta-sim: %s %s; it is left as it is and the stand-in starts empty, keeping what it "
             "learns in memory only",
             qPrintable(m_path), why);
}

void StateFile::setAside() {
    const QString stamp = m_service.now().toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = m_path + QStringLiteral(".unreadable-") + stamp;
    QString aside = base;
    for (int attempt = 1; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++attempt) {
        aside = base + QLatin1Char('-') + QString::number(attempt);
    }
    if (QFile::rename(m_path, aside)) {
        qWarning("orvanta-sim: %s is not a state file of this stand-in; it is kept as %s and the "
                 "stand-in starts empty",
                 qPrintable(m_path), qPrintable(aside));
        return;
    }
    keepInMemory("is not a state file of this stand-in and cannot be moved aside");
}

bool StateFile::save() {
    return write() == Written::Yes;
}

StateFile::Written StateFile::write() {
    if (m_inMemoryOnly) {
        return Written::Refused;
    }
    // Whatever lies at the path by now is judged as at start: a save replaces only the
    // stand-in's own file.
    const StatePath found = StatePath::judge(m_path);
    if (found.refusal) {
        if (m_refusal != found.refusal) {
            qWarning("orvanta-sim: %s %s; it is left as it is and the stand-in keeps what it learns in "
                     "memory only",
                     qPrintable(m_path), found.refusal);
        }
        m_refusal = found.refusal;
        return Written::Refused;
    }
    m_refusal.clear();
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        return Written::No;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(capture(m_service)).toJson(QJsonDocument::Indented));
    return file.commit() ? Written::Yes : Written::No;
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

void StateFile::saveNow() {
    m_savePending = false;
    if (write() == Written::No) {
        qWarning("orvanta-sim: cannot write %s", qPrintable(m_path));
    }
}

} // namespace sim
