#pragma once

#include <QString>

/// The kinds of token a processor hands out, also the kinds of entry screen the adapters build.
enum ORVPaymentTokenType : unsigned {
    ORVPaymentTokenTypeCard = 0,
    /// An online-wallet (PayPal) account.
    ORVPaymentTokenTypeWallet = 1,
};

/// What a card processor returned for a card or a wallet account: the value the booking service
/// gets as "Token", its kind, and the wallet account's e-mail (none for cards).
class ORVPaymentToken {
public:
    QString tokenId() const { return m_tokenId; }
    void setTokenId(const QString& tokenId) { m_tokenId = tokenId; }
    unsigned type() const { return m_type; }
    void setType(unsigned type) { m_type = type; }
    QString email() const { return m_email; }
    void setEmail(const QString& email) { m_email = email; }

private:
    QString m_tokenId;
    unsigned m_type = ORVPaymentTokenTypeCard;
    QString m_email;
};
