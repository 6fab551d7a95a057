#include "kit/services/payments/BraintreeWalletViewController.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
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

const WalletTexts kTexts[] = {
    {"en", "Link your PayPal account", "E-mail", "Link", "Cancel"},
    {"sv", "Koppla ditt PayPal-konto", "E-post", "Koppla", "Avbryt"},
    {"nb", "Koble til PayPal-kontoen din", "E-post", "Koble til", "Avbryt"},
    {"fi", "Yhdistä PayPal-tilisi", "Sähköposti", "Yhdistä", "Peruuta"},
    {"nl", "Koppel je PayPal-account", "E-mail", "Koppelen", "Annuleren"},
};

const WalletTexts& textsFor(const QString& locale) {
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
        return Error{BraintreeGateway::WalletErrorDomain, BraintreeGateway::NoWalletConfigurationCode, {}};
    }
    return BraintreeGateway::shared().prepareWallet(*m_client);
}

std::optional<BraintreeWalletConfiguration> BraintreeWalletViewController::walletConfiguration() const {
    if (!m_client || !m_client->isWalletEnabled()) {
        return std::nullopt;
    }
    return BraintreeWalletConfiguration{QStringLiteral("en_US")};
}

bool BraintreeWalletViewController::createSharingView(const BraintreeWalletConfiguration& configuration) {
    if (!m_client || !m_client->isWalletEnabled()) {
        return false;
    }
    m_locale = configuration.locale;
    const WalletTexts& texts = textsFor(m_locale);
    // A plain sheet of its own, whatever lies below it, below the status bar.
    auto* form = new QWidget;
    form->setAutoFillBackground(true);
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, QColor(0x1d, 0x25, 0x2c));
    palette.setColor(QPalette::WindowText, Qt::white);
    form->setPalette(palette);
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(24, 44, 24, 24);
    layout->setSpacing(12);
    auto* title = new QLabel(QString::fromUtf8(texts.title), form);
    title->setTextFormat(Qt::PlainText);
    QFont titleFont = title->font();
    titleFont.setPixelSize(22);
    titleFont.setBold(true);
    title->setFont(titleFont);
    m_email = new QLineEdit(form);
    m_email->setPlaceholderText(QString::fromUtf8(texts.email));
    m_link = new QPushButton(QString::fromUtf8(texts.link), form);
    m_cancel = new QPushButton(QString::fromUtf8(texts.cancel), form);
    layout->addWidget(title);
    layout->addWidget(m_email);
    layout->addWidget(m_link);
    layout->addWidget(m_cancel);
    layout->addStretch();
    connect(m_link, &QPushButton::clicked, this, [this] { link(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_walletDelegate) {
            m_walletDelegate->walletDidCancel();
        }
    });
    m_sharingView = form;
    return true;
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
    if (m_linking || !m_client) {
        return;
    }
    m_linking = true;
    if (m_walletDelegate) {
        m_walletDelegate->walletWillCreateToken();
    }
    BraintreeGateway::shared().linkWallet(
        *m_client, m_email->text().trimmed(), this,
        [this](const std::optional<BraintreePaymentMethod>& account, const std::optional<Error>& error) {
            m_linking = false;
            if (!m_walletDelegate) {
                return;
            }
            if (account) {
                m_walletDelegate->walletDidCreate(*account);
            } else {
                m_walletDelegate->walletDidFail(
                    error.value_or(Error{BraintreeGateway::WalletErrorDomain, 0, {}}));
            }
        });
}

} // namespace kit
