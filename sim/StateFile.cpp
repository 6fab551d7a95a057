#include "sim/StateFile.h"

#include "sim/BookingService.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTimer>

namespace sim {

namespace {

constexpr int kVersion = 1;

} // namespace

StateFile::StateFile(BookingService& service, QString path, QObject* parent)
    : QObject(parent), m_service(service), m_path(std::move(path)) {}

QJsonObject StateFile::capture(BookingService& service) {
    QJsonArray accounts;
    for (const UserAccount& account : service.users().accounts()) {
        accounts.append(account.state());
    }
    return QJsonObject{{"Version", kVersion}, {"Accounts", accounts}, {"Orders", service.orders().state()}};
}

bool StateFile::restore() {
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QJsonObject state = QJsonDocument::fromJson(file.readAll()).object();
    if (state.value("Version").toInt() != kVersion) {
        qWarning("orvanta-sim: %s is not a state file of this stand-in; starting afresh", qPrintable(m_path));
        return false;
    }
    for (const QJsonValue& account : state.value("Accounts").toArray()) {
        const UserAccount kept = UserAccount::fromState(account.toObject());
        if (!kept.email.isEmpty() && !m_service.users().account(kept.email)) {
            m_service.users().addAccount(kept);
        }
    }
    m_service.orders().restore(state.value("Orders").toArray());
    return true;
}

bool StateFile::save() const {
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(capture(m_service)).toJson(QJsonDocument::Indented));
    return file.commit();
}

void StateFile::saveOnChanges() {
    connect(&m_service, &BookingService::requestReceived, this, [this](const Request& request) {
        if (request.method != QLatin1String("GET") && request.method != QLatin1String("HEAD")) {
            stateChanged();
        }
    });
}

void StateFile::stateChanged() {
    if (m_savePending) {
        return;
    }
    m_savePending = true;
    // After the request that changed something has been answered.
    QTimer::singleShot(0, this, [this] {
        m_savePending = false;
        if (!save()) {
            qWarning("orvanta-sim: cannot write %s", qPrintable(m_path));
        }
    });
}

} // namespace sim
