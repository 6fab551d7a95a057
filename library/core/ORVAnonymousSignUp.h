#pragma once

#include "core/ORVHTTPRequestOperationManager.h"

#include <functional>
#include <memory>

/// One call of a request that needs a current user (price, closest car, discount redeem,
/// payment client token, the social profile's registration, which makes the new account from
/// it): when there is none, the anonymous account is registered and the request is sent (again).
///
/// The registration happens at most once per call: when it succeeds but still no current user
/// can be read, or when a request sent after it is refused again, the call fails instead of
/// registering once more.
class ORVAnonymousSignUp : public std::enable_shared_from_this<ORVAnonymousSignUp> {
public:
    using Failure = ORVHTTPRequestOperationManager::Failure;
    /// Sends the call's request; its failure callback should be `failureRegisteringOnRefusal()`.
    using Send = std::function<void(const std::shared_ptr<ORVAnonymousSignUp>& call)>;

    static inline const QString ErrorDomain = QStringLiteral("ORVAnonymousSignUp");
    /// The anonymous account was registered, but no current user could be read afterwards.
    static constexpr qint64 NoCurrentUserAfterRegistration = 1;

    /// Sends at once; a refusal (401) while there is no current user registers and sends again.
    static void sendRegisteringOnRefusal(Send send, Failure failure);
    /// Registers first when there is no current user, then sends; a refusal is handled as above.
    static void sendWithCurrentUser(Send send, Failure failure);

    /// The failure callback of the call's request: a 401 while there is no current user
    /// registers the anonymous account and sends again, once per call; anything else goes to the
    /// caller's failure.
    Failure failureRegisteringOnRefusal();

    ORVAnonymousSignUp(Send send, Failure failure);

private:
    void registerThenSend();

    Send m_send;
    Failure m_failure;
    bool m_registered = false;
};
