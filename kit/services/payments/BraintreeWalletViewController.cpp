/*
 * Builds and runs a wallet-linking form. walletConfiguration gives a configuration only for a
 * wallet-enabled client; createSharingView uses it to build the bar, heading, e-mail field and
 * link button with the screen's style and the texts of its locale, and loadView then hosts that
 * form. The link button sends the trimmed e-mail through the shared gateway's linkWallet and
 * reports the outcome to the delegate, while the bar's close button only tells the delegate of the
 * cancel. The style must be set and the form made before the view loads; a view loaded earlier
 * stays empty.
 */
#include "kit/services/payments/BraintreeWalletViewController.h"

#include "kit/net/PassengerChanges.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/BarButtonView.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Image.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/text/TextField.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kit {

namespace {

/// The screen's own texts by language: title, e-mail placeholder, link, cancel.
struct WalletTexts {
    const char* language;
    const char* title;
    const char* email;
    const char* link;
    const char* cancel;
};

// The first entry is English and doubles as the fallback for any unlisted language.
const WalletTexts kTexts[] = {
    {"en", "Link your PayPal account", "E-mail", "Link", "Cancel"},
    {"sv", "Koppla ditt PayPal-konto", "E-post", "Koppla", "Avbryt"},
    {"nb", "Koble til PayPal-kontoen din", "E-post", "Koble til", "Avbryt"},
    {"fi", "Yhdistä PayPal-tilisi", "Sähköposti", "Yhdistä", "Peruuta"},
    {"nl", "Koppel je PayPal-account", "E-mail", "Koppelen", "Annuleren"},
};

/// The wallet's own name, its page's title in every language.
const char* const kWalletName = "PayPal";

constexpr int kSideMargin = 24;
constexpr int kTopMargin = 32;
constexpr int kSpacing = 16;
constexpr int kControlHeight = 48;
constexpr int kFieldInset = 12;
constexpr qreal kBoxCornerRadius = 5;
// darker(120) divides the colour's value by 1.2, so a value of 255 becomes about 212 in the
// pressed state.
constexpr int kHighlightDarkening = 120;

// A one-pixel image of the colour, used as the button's background for one state.
QImage filled(const QColor& color) {
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

const WalletTexts& textsFor(const QString& locale) {
    // The part before the first underscore: nb_NO gives nb, a plain sv stays sv, and de_DE falls
    // back to English.
    const QString language = locale.section(QLatin1Char('_'), 0, 0);
    for (const WalletTexts& texts : kTexts) {
        if (language == QLatin1String(texts.language)) {
            return texts;
        }
    }
    return kTexts[0];
}

} // namespace

BraintreeWalletViewController::BraintreeWalletViewController(std::shared_ptr<BraintreeClient> client)
    : m_client(std::move(client)) {}

std::optional<Error> BraintreeWalletViewController::prepareWalletSupport() {
    if (!m_client) {
        // Without a client the error carries no description.
        return Error{BraintreeGateway::WalletErrorDomain, BraintreeGateway::NoWalletConfigurationCode, {}};
    }
    return BraintreeGateway::shared().prepareWallet(*m_client);
}

std::optional<BraintreeWalletConfiguration> BraintreeWalletViewController::walletConfiguration() const {
    if (!m_client || !m_client->isWalletEnabled()) {
        return std::nullopt;
    }
    // The locale is fixed, so unless a caller passes its own configuration the form's texts are
    // English.
    return BraintreeWalletConfiguration{QStringLiteral("en_US")};
}

bool BraintreeWalletViewController::createSharingView(const BraintreeWalletConfiguration& configuration) {
    if (!m_client || !m_client->isWalletEnabled()) {
        return false;
    }
    m_locale = configuration.locale;
    const WalletTexts& texts = textsFor(m_locale);
    // A sheet of its own over whatever lies below it: the wallet's bar, then the form.
    auto* form = new View;
    form->setBackgroundColor(m_style.backgroundColor);
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_bar = new NavigationBar(form);
    m_bar->setFixedHeight(NavigationBar::kHeight);
    navigationItem().setTitle(QString::fromLatin1(kWalletName));
    // A close picture in the style replaces the cancel text; either way the button calls cancel.
    const auto close =
        m_style.closeImage.isNull()
            ? makeShared<BarButtonItem>(QString::fromUtf8(texts.cancel), BarButtonItem::Style::Plain, this,
                                        [this] { cancel(); })
            : makeShared<BarButtonItem>(m_style.closeImage, BarButtonItem::Style::Plain, this,
                                        [this] { cancel(); });
    navigationItem().setLeftBarButtonItem(close);
    m_bar->setItems(&navigationItem(), nullptr);
    layout->addWidget(m_bar);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(kSideMargin, kTopMargin, kSideMargin, kSideMargin);
    body->setSpacing(kSpacing);
    auto* heading = new Label(form);
    heading->setFont(m_style.headingFont);
    heading->setTextColor(m_style.headingColor);
    heading->setAlignment(Qt::AlignCenter);
    heading->setNumberOfLines(0);
    heading->setText(QString::fromUtf8(texts.title));
    body->addWidget(heading);

    auto* box = new View(form);
    box->setCornerRadius(kBoxCornerRadius);
    box->setBorderWidth(1);
    box->setBorderColor(m_style.fieldBorderColor);
    box->setFixedHeight(kControlHeight);
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(kFieldInset, 0, kFieldInset, 0);
    m_email = new TextField(box);
    m_email->setFont(m_style.fieldFont);
    m_email->setTextColor(m_style.fieldTextColor);
    m_email->setPlaceholder(QString::fromUtf8(texts.email));
    m_email->setKeyboardType(TextInputTraits::KeyboardType::EmailAddress);
    m_email->setAutocapitalizationType(TextInputTraits::AutocapitalizationType::None);
    m_email->setAutocorrectionType(TextInputTraits::AutocorrectionType::No);
    boxLayout->addWidget(m_email);
    body->addWidget(box);

    m_link = new Button(form);
    m_link->setFont(m_style.buttonFont);
    const QString linkTitle = QString::fromUtf8(texts.link);
    m_link->setTitle(m_style.buttonTitleInCapitals ? linkTitle.toUpper() : linkTitle, Control::Normal);
    m_link->setTitleColor(m_style.buttonTitleColor, Control::Normal);
    m_link->setBackgroundImage(Image(filled(m_style.buttonColor)), Control::Normal);
    m_link->setBackgroundImage(Image(filled(m_style.buttonColor.darker(kHighlightDarkening))),
                               Control::Highlighted);
    m_link->setFixedHeight(kControlHeight);
    // Half the control height as radius rounds both ends fully, 24 for a height of 48; clipping
    // keeps the background image inside that shape.
    m_link->setCornerRadius(kControlHeight / 2.0);
    m_link->setClipsToBounds(true);
    body->addWidget(m_link);
    body->addStretch();
    layout->addLayout(body);

    // With this as context, the connection goes away once the screen is gone.
    connect(m_link, &Control::touchUpInside, this, [this] { link(); });
    m_sharingView = form;
    return true;
}

QAbstractButton* BraintreeWalletViewController::cancelButton() const {
    // Null until the form has made the bar.
    return m_bar ? m_bar->leftButton() : nullptr;
}

void BraintreeWalletViewController::cancel() {
    // Cancel only informs the delegate; the screen does not close itself here.
    if (m_walletDelegate) {
        m_walletDelegate->walletDidCancel();
    }
}

void BraintreeWalletViewController::loadView() {
    auto* view = new QWidget;
    if (m_sharingView) {
        auto* layout = new QVBoxLayout(view);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_sharingView);
    }
    setView(view);
}

void BraintreeWalletViewController::link() {
    // m_linking blocks a second tap until the processor answers; without a client nothing is sent.
    if (m_linking || !m_client) {
        return;
    }
    m_linking = true;
    if (m_walletDelegate) {
        m_walletDelegate->walletWillCreateToken();
    }
    // The wallet linked here is the first part of the passenger's change: the method made of it
    // is sent to the booking service once the processor answers.
    const PassengerChanges::Scope change;
    // Leading and trailing spaces of the e-mail are dropped before sending; the screen is the
    // context, so the answer is dropped once the screen is gone.
    BraintreeGateway::shared().linkWallet(
        *m_client, m_email->text().trimmed(), this,
        [this](const std::optional<BraintreePaymentMethod>& account, const std::optional<Error>& error) {
            // The flag is cleared first, so a later tap works even with no delegate left.
            m_linking = false;
            if (!m_walletDelegate) {
                return;
            }
            if (account) {
                m_walletDelegate->walletDidCreate(*account);
            } else {
                // With neither an account nor an error, the delegate still gets a failure, code 0
                // in WalletErrorDomain.
                m_walletDelegate->walletDidFail(
                    error.value_or(Error{BraintreeGateway::WalletErrorDomain, 0, {}}));
            }
        });
}

} // namespace kit
