/*
 * Sends a request that needs a current user and, when needed, registers the anonymous account once
 * and sends it again. Each call object is owned by a shared pointer that the callbacks capture, so
 * it lives until the last callback has run. Callers start through `sendRegisteringOnRefusal` or
 * `sendWithCurrentUser`. The `Send` they pass must attach `failureRegisteringOnRefusal()`, which
 * routes a 401 into `registerThenSend`. `m_registered` is the one piece of state shared across
 * these steps, and it limits each call to a single registration.
 */
#include "core/ORVAnonymousSignUp.h"

#include "core/ORVUserManager.h"

namespace {

constexpr int kUnauthorized = 401;

} // namespace

ORVAnonymousSignUp::ORVAnonymousSignUp(Send send, Failure failure)
    : m_send(std::move(send)), m_failure(std::move(failure)) {}

void ORVAnonymousSignUp::sendRegisteringOnRefusal(Send send, Failure failure) {
    // The call must be owned by a shared pointer before anything runs, because
    // `failureRegisteringOnRefusal` and `registerThenSend` use `shared_from_this`.
    auto call = std::make_shared<ORVAnonymousSignUp>(std::move(send), std::move(failure));
    // The call is handed to `Send` so it can attach `call->failureRegisteringOnRefusal()` to the
    // request it starts.
    call->m_send(call);
}

void ORVAnonymousSignUp::sendWithCurrentUser(Send send, Failure failure) {
    auto call = std::make_shared<ORVAnonymousSignUp>(std::move(send), std::move(failure));
    if (ORVUserManager::sharedManager().currentUser()) {
        call->m_send(call);
    } else {
        call->registerThenSend();
    }
}

ORVAnonymousSignUp::Failure ORVAnonymousSignUp::failureRegisteringOnRefusal() {
    return [call = shared_from_this()](kit::HTTPRequestOperation& operation,
                                       const std::optional<kit::Error>& error) {
        // Example: a 401 with no current user and no registration yet registers; a second 401
        // after registering, or any 500, goes to the caller's failure.
        const bool refused = operation.response().statusCode() == kUnauthorized;
        if (refused && !call->m_registered && !ORVUserManager::sharedManager().currentUser()) {
            call->registerThenSend();
        } else if (call->m_failure) {
            call->m_failure(operation, error);
        }
    };
}

void ORVAnonymousSignUp::registerThenSend() {
    // This is set before registering, so a refusal of the request sent afterwards reaches the
    // caller's failure instead of registering again.
    m_registered = true;
    ORVUserManager::sharedManager().registerAnonymousUserWithOperation(
        [call = shared_from_this()](const std::shared_ptr<ORVUser>&, kit::HTTPRequestOperation& operation) {
            // The returned user is not relied on; success only counts when the user manager now
            // reports a current user.
            if (ORVUserManager::sharedManager().currentUser()) {
                call->m_send(call);
            } else if (call->m_failure) {
                call->m_failure(operation,
                                kit::Error{ErrorDomain,
                                           NoCurrentUserAfterRegistration,
                                           {{kit::Error::LocalizedDescriptionKey,
                                             QStringLiteral("The anonymous account could not be stored.")}}});
            }
        },
        [call = shared_from_this()](kit::HTTPRequestOperation& operation,
                                    const std::optional<kit::Error>& error) {
            // A failed registration reports the registration's own operation and error, not the
            // original request's.
            if (call->m_failure) {
                call->m_failure(operation, error);
            }
        });
}
