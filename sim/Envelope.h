#pragma once

#include "sim/Reply.h"
#include "sim/Request.h"

#include <QHash>
#include <QStringList>
#include <optional>

namespace sim {

/// What the service asks of every request before it looks at it: a key it issued ("apiKey" in
/// the query), the client's operating system ("deviceos"), and, when the request names a
/// passenger ("u"), that passenger's password ("pw") or login token ("lt").
///
/// Refusals: an unknown or missing key gets 403 with a "Message"; a request without "deviceos"
/// gets 400 with a "Message"; an unknown passenger gets 401 with "Warning" "invalidusername",
/// a wrong or missing password or token 401 with "Warning" "invalidcredentials", both without
/// a body.
class Envelope {
public:
    /// Accepts the keys of the fixture "service.json"; knows no passengers.
    Envelope();

    QStringList APIKeys() const { return m_APIKeys; }
    void setAPIKeys(const QStringList& keys) { m_APIKeys = keys; }

    /// Adds a passenger, or replaces the secrets of the one with that user name (user names
    /// are compared without regard to case).
    void addUser(const QString& username, const QString& password, const QString& loginToken = {});
    void removeUser(const QString& username);
    bool hasUser(const QString& username) const;

    /// Whether requests are checked at all (tests of a bare transport switch it off).
    bool isEnforced() const { return m_enforced; }
    void setEnforced(bool enforced) { m_enforced = enforced; }

    /// The refusal of a request whose envelope is wrong; nothing when it may pass.
    std::optional<Reply> refusal(const Request& request) const;

private:
    struct User {
        QString username;
        QString password;
        QString loginToken;
    };

    const User* findUser(const QString& username) const;

    QStringList m_APIKeys;
    /// By user name, case folded.
    QHash<QString, User> m_users;
    bool m_enforced = true;
};

} // namespace sim
