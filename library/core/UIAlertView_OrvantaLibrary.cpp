/*
 * Provides free helpers for alerts. A connection alert is built from an HTTP response and error
 * through ORVErrorMessageHelper, which decides whether anything is shown and with which title and
 * message; an optional retry handler may take the message over instead. Every simple alert ends in
 * showSimpleAlertWithTitle. The remaining helpers add, read and fill the alert's single text field
 * at index 0.
 */
#include "core/UIAlertView_OrvantaLibrary.h"

#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVErrorMessageHelper.h"
#include "core/ORVRetryRequestHandler.h"
#include "core/ORVTextKeys.h"
#include "core/ORVTexts.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Font.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/text/TextField.h"

#include <QLineEdit>

namespace UIAlertView_OrvantaLibrary {

void showConnectionAlertWithResponse(const kit::HTTPURLResponse& response,
                                     const std::optional<kit::Error>& error) {
    // With no retry handler, the helper's text can only appear as a plain alert.
    showConnectionAlertWithResponse(response, error, nullptr);
}

void showConnectionAlertWithResponse(const kit::HTTPURLResponse& response,
                                     const std::optional<kit::Error>& error,
                                     const std::shared_ptr<ORVRetryRequestHandler>& retryRequestHandler) {
    const ORVErrorMessageHelper helper =
        ORVErrorMessageHelper::errorMessageHelperForResponse(response, error);
    if (!helper.shouldShowAlert()) {
        return;
    }
    // The retry handler gets the first chance, and when it takes the message, no simple alert is
    // shown.
    if (retryRequestHandler && retryRequestHandler->shouldHandleErrorMessage(&helper)) {
        retryRequestHandler->handleErrorMessageHelper(helper);
        return;
    }
    showSimpleAlertWithTitle(helper.title(), helper.message(), ORVTexts::text(ORVTextKeys::Ok));
}

void showSimpleAlertWithTitle(const QString& title, const QString& message, const QString& closeButtonText) {
    // An empty message or empty close text shows nothing, while an empty title is allowed.
    if (NSString_OrvantaLibrary::isNullOrEmpty(message) ||
        NSString_OrvantaLibrary::isNullOrEmpty(closeButtonText)) {
        return;
    }
    // The delegate is empty, so nobody is told which button was pressed.
    kit::makeShared<kit::AlertView>(title, message, std::weak_ptr<kit::AlertViewDelegate>(), closeButtonText)
        ->show();
}

void showSimpleAlertWithMessage(const QString& message, const QString& closeButtonText) {
    showSimpleAlertWithTitle(QString(), message, closeButtonText);
}

void showSimpleAlertAboutField(kit::TextField& field, const QString& message,
                               const QString& closeButtonText) {
    field.becomeFirstResponder();
    showSimpleAlertWithMessage(message, closeButtonText);
}

void showNetworkErrorAlert() {
    // The close button uses the literal "OK", not the translated Ok text used for connection
    // alerts.
    showSimpleAlertWithTitle(ORVTexts::text(ORVTextKeys::ConnectionProblemHeader),
                             ORVTexts::text(ORVTextKeys::ErrorApiNoConnection), QStringLiteral("OK"));
}

void addTextFieldWithKeyboardType(kit::AlertView& alert, kit::TextInputTraits::KeyboardType keyboardType) {
    // Setting the style first is what creates the text field. If the alert still has none, the
    // function returns before any setup.
    alert.setAlertViewStyle(kit::AlertView::Style::PlainTextInput);
    QLineEdit* field = textField(alert);
    if (!field) {
        return;
    }
    kit::TextInputTraits traits;
    traits.keyboardType = keyboardType;
    traits.autocorrectionType = kit::TextInputTraits::AutocorrectionType::No;
    field->setFont(kit::Font::systemFontOfSize(16));
    field->setInputMethodHints(traits.inputMethodHints());
    field->setProperty("tag", TextFieldTag);
    field->updateGeometry();
    field->setFocus();
}

void addTextField(kit::AlertView& alert) {
    addTextFieldWithKeyboardType(alert, kit::TextInputTraits::KeyboardType::Default);
}

// Only the first text field is ever used by these helpers.
QLineEdit* textField(kit::AlertView& alert) {
    return alert.textFieldAtIndex(0);
}

QString textFieldText(kit::AlertView& alert) {
    const QLineEdit* field = textField(alert);
    return field ? field->text() : QString();
}

void setTextFieldText(kit::AlertView& alert, const QString& text) {
    if (QLineEdit* field = textField(alert)) {
        field->setText(text);
    }
}

} // namespace UIAlertView_OrvantaLibrary
