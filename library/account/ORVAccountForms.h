#pragma once

#include "account/ORVCountryPickerView.h"
#include "kit/foundation/Error.h"
#include "kit/net/HTTPURLResponse.h"
#include "ui/text/ORVTextField.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

class ORVCountryPickerViewDelegate;
class ORVForgotPasswordDelegate;
class ORVNumberCollisionDelegate;

namespace kit {
class TableView;
class View;
class TableViewCell;
class ViewController;
} // namespace kit

/// What the account forms that build a passenger from typed fields share: calling codes, the
/// mobile number's parts, the country picker and the answers to a refused registration.
namespace ORVAccountForms {

/// The calling code to use for `code`: the brand's default for none, an empty text or "0".
QString countryCodeOrDefault(const QString& code);

/// A stored number split for the phone field: the national number (with "0" in front for a code
/// that keeps it; the whole text when no national number came out) and the calling code (0 for
/// none).
struct PhoneParts {
    QString fieldText;
    int countryCode = 0;
};
PhoneParts phonePartsOfNumber(const QString& number);

/// The E.164 number of the typed text with the calling code (only the typed digits count); empty
/// when there is none: no digits, more than 19, or no phone-number library.
QString e164Number(const QString& typed, const QString& countryCode);
/// The one check of a typed mobile number, wherever one is typed: the text is a whole mobile
/// number of the calling code's country (blanks, dashes and brackets may part its digits; a
/// letter, too few or too many digits are refused), which can be written as E.164.
bool isWritablePhoneNumber(const QString& typed, const QString& countryCode);
/// `text` as a number in international form when it is typed as one: as it stands when it begins
/// with "+", with "+" for the "00" it begins with (the international prefix a passenger may dial
/// in its place); empty for any other text.
QString internationalFormOf(const QString& text);
/// The E.164 number of a mobile number typed whole in one field, read as the phone fields with a
/// calling code of their own read theirs: in international form ("+46 70-123 45 67", "0046 70
/// 123 45 67") with its own calling code, otherwise as a national number of the brand's country
/// ("070 123 45 67"). Empty when that is not a whole mobile number (`isWritablePhoneNumber`).
QString e164NumberOfTypedMobileNumber(const QString& text);
/// Tells the passenger that the number in `field` is not a whole mobile number, with the field
/// editing beneath the message.
void showNumberIsNotValid(ORVTextField& field);

/// The phone field holds nothing, or only the brand's prefix.
bool phoneFieldIsEmpty(const ORVTextField& field);

/// First word(s) and last word of a typed name.
QString firstName(const QString& name);
QString lastName(const QString& name);

/// A form's table over the screen's background: clear, without the platform's lines between
/// rows (the forms draw their own) and ending at its last row.
void clearFormTable(kit::TableView& tableView);
/// A cell that shows only its content over the screen's background.
void clearCell(kit::TableViewCell* cell);

/// Sizes a form (the white box of fields above its buttons) across the screen less `inset` at
/// each side and as tall as its contents want at that width, so its layout neither squeezes
/// nor spreads the fields.
void fitFormToScreenWidth(kit::View& form, int inset);
/// A new hidden cell of `parent`, across the screen, that holds `form` at `inset` from its left
/// edge and ends `inset` beneath it, over the screen's background. Once the layouts have placed
/// the fields, a thin line is drawn across `box` under each of `underlined`.
kit::TableViewCell* cellWithForm(QWidget* parent, kit::View& form, kit::View* box,
                                 std::initializer_list<QWidget*> underlined, int inset);

/// The country picker of a form: made on first use, shown over a container and hidden.
class CountryPicker {
public:
    CountryPicker() = default;
    CountryPicker(const CountryPicker&) = delete;
    CountryPicker& operator=(const CountryPicker&) = delete;
    /// The picker goes with its form, shown or not: once hidden it has no parent to take it.
    ~CountryPicker();

    void show(QWidget* container, const std::weak_ptr<ORVCountryPickerViewDelegate>& delegate);
    void hide();
    ORVCountryPickerView* view() const { return m_view; }

private:
    QPointer<ORVCountryPickerView> m_view;
};

/// The refusals of an e-mail or a number that another account holds.
inline const QString DuplicateEmailWarning = QStringLiteral("duplicate-email");
inline const QString DuplicatePhoneWarning = QStringLiteral("duplicate-phone");

/// Asks for the masked e-mail of the account that holds `phoneNumber` and presents the
/// number-collision dialog over `presenter` while it is still there; the shared alert when the
/// look-up fails.
void presentNumberCollision(const std::shared_ptr<kit::ViewController>& presenter,
                            const std::weak_ptr<ORVForgotPasswordDelegate>& forgotPasswordDelegate,
                            const std::weak_ptr<ORVNumberCollisionDelegate>& numberCollisionDelegate,
                            const QString& phoneNumber, bool isInRegistration);

/// A registration refused: "duplicate-email" presents the forgotten-password dialog for the
/// e-mail as an e-mail collision, "duplicate-phone" asks for the masked e-mail of the number's
/// account and presents the number-collision dialog (the shared alert when that fails); any
/// other refusal shows the shared alert. `presenter` presents the dialogs.
void handleRegistrationFailure(const std::shared_ptr<kit::ViewController>& presenter,
                               const std::weak_ptr<ORVForgotPasswordDelegate>& forgotPasswordDelegate,
                               const std::weak_ptr<ORVNumberCollisionDelegate>& numberCollisionDelegate,
                               const QString& email, const QString& phoneNumber,
                               const kit::HTTPURLResponse& response, const std::optional<kit::Error>& error);

} // namespace ORVAccountForms
