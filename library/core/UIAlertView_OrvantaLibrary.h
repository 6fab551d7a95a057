#pragma once

#include "kit/foundation/Error.h"
#include "kit/net/HTTPURLResponse.h"
#include "kit/ui/text/TextInputTraits.h"

#include <QString>
#include <memory>
#include <optional>

class ORVRetryRequestHandler;
class QLineEdit;

namespace kit {
class AlertView;
class TextField;
} // namespace kit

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
/// An alert with one close button that tells what is wrong with what `field` holds: the field
/// edits first (its form brings it into view above the keyboard), so once the alert is closed
/// the keys go on to it.
void showSimpleAlertAboutField(kit::TextField& field, const QString& message, const QString& closeButtonText);
/// The connection texts with the button "OK".
void showNetworkErrorAlert();

// ---- an alert with one text field ----

/// The tag of the alert's text field (its "tag" property).
constexpr int TextFieldTag = 99;

/// Switches `alert` to the text-input style and sets its field up: system font of 16 points,
/// no autocorrection, `keyboardType`, tag 99; the field then takes the focus.
void addTextFieldWithKeyboardType(kit::AlertView& alert, kit::TextInputTraits::KeyboardType keyboardType);
/// The same with the default keyboard.
void addTextField(kit::AlertView& alert);
/// The alert's text field; null while the alert has none.
QLineEdit* textField(kit::AlertView& alert);
/// The text of the alert's text field; empty while it has none.
QString textFieldText(kit::AlertView& alert);
void setTextFieldText(kit::AlertView& alert, const QString& text);

} // namespace UIAlertView_OrvantaLibrary
