#pragma once

#include "kit/foundation/Error.h"
#include "kit/net/HTTPURLResponse.h"

#include <QString>
#include <memory>
#include <optional>

class ORVRetryRequestHandler;

/// The standard alerts: the failure of a booking-service request, and plain alerts with one
/// close button. Texts are shown as plain text; alerts appear one at a time, in order.
namespace UIAlertView_OrvantaLibrary {

/// The failure alert without a retry.
void showConnectionAlertWithResponse(const kit::HTTPURLResponse& response,
                                     const std::optional<kit::Error>& error);
/// The failure alert: nothing for invalid credentials (the forced sign-out takes over); the
/// handler's "ok" / "retry" alert for a network failure when a handler is given; otherwise the
/// error message helper's title and message with "ok".
void showConnectionAlertWithResponse(const kit::HTTPURLResponse& response,
                                     const std::optional<kit::Error>& error,
                                     const std::shared_ptr<ORVRetryRequestHandler>& retryRequestHandler);
/// An alert with one close button; nothing when the message or the close text is empty.
void showSimpleAlertWithTitle(const QString& title, const QString& message, const QString& closeButtonText);
void showSimpleAlertWithMessage(const QString& message, const QString& closeButtonText);
/// The connection texts with the button "OK".
void showNetworkErrorAlert();

} // namespace UIAlertView_OrvantaLibrary
