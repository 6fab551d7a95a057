/*
 * Checks the envelope of each request: the API keys, read once from the fixture when the object is
 * built, and the passengers, held in a hash keyed by their case-folded user name. refusal runs the
 * checks in order and returns the first failure.
 */
#include "sim/Envelope.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace sim {

namespace {

QStringList fixtureAPIKeys() {
    QFile file(QStringLiteral(":/sim/fixtures/service.json"));
    // A missing fixture leaves no keys, so every request is refused with 403 while checks are
    // enforced.
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("orvanta-sim: fixture service.json is missing");
        return {};
    }
    QStringList keys;
    for (const QJsonValue& key :
         QJsonDocument::fromJson(file.readAll()).object().value("APIKeys").toArray()) {
        keys << key.toString();
    }
    return keys;
}

Reply unauthorized(const QByteArray& warning) {
    return Reply::empty(401).withHeader(WarningHeader, warning);
}

} // namespace

Envelope::Envelope() : m_APIKeys(fixtureAPIKeys()) {}

void Envelope::addUser(const QString& username, const QString& password, const QString& loginToken) {
    // Insert replaces any entry under the same folded name, so "Anna" and "anna" share one entry.
    m_users.insert(username.toCaseFolded(), {username, password, loginToken});
}

void Envelope::removeUser(const QString& username) {
    m_users.remove(username.toCaseFolded());
}

bool Envelope::hasUser(const QString& username) const {
    return findUser(username) != nullptr;
}

const Envelope::User* Envelope::findUser(const QString& username) const {
    const auto found = m_users.constFind(username.toCaseFolded());
    // The pointer points into the hash and stays usable only until the hash is next changed.
    return found == m_users.constEnd() ? nullptr : &*found;
}

std::optional<Reply> Envelope::refusal(const Request& request) const {
    if (!m_enforced) {
        return std::nullopt;
    }
    const QString key = request.query.value(QStringLiteral("apiKey"));
    if (key.isEmpty() || !m_APIKeys.contains(key)) {
        return Reply::message(403, QStringLiteral("The API key is missing or unknown."));
    }
    if (request.query.value(QStringLiteral("deviceos")).isEmpty()) {
        return Reply::message(400,
                              QStringLiteral("The request does not name the device's operating system."));
    }

    const QString username = request.query.value(QStringLiteral("u"));
    const QString password = request.query.value(QStringLiteral("pw"));
    const QString loginToken = request.query.value(QStringLiteral("lt"));
    // A request naming no passenger and carrying no secrets passes as anonymous.
    if (username.isEmpty() && password.isEmpty() && loginToken.isEmpty()) {
        return std::nullopt;
    }
    if (username.isEmpty()) {
        return unauthorized("invalidcredentials");
    }
    const User* user = findUser(username);
    if (!user) {
        return unauthorized("invalidusername");
    }
    // A login token, when sent, decides alone and the password is ignored. An empty stored token
    // or password never matches.
    const bool valid = loginToken.isEmpty() ? !password.isEmpty() && password == user->password
                                            : !user->loginToken.isEmpty() && loginToken == user->loginToken;
    return valid ? std::nullopt : std::optional<Reply>(unauthorized("invalidcredentials"));
}

} // namespace sim
