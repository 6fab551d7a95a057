#pragma once

#include "sim/Reply.h"
#include "sim/Request.h"

#include <QDate>
#include <QMap>
#include <QSet>
#include <QString>
#include <QUrl>
#include <optional>

namespace sim {

class BookingService;

/// The stand-ins of the two card processors. Their routes lie under "processors/" and are not
/// the booking service's own, so they need no envelope; each checks the credential it issued.
///
/// - Braintree: the client token the booking service hands out is base64 JSON
///   {"environment": "sandbox", "gatewayAddress": "<root>processors/braintree/",
///   "walletEnabled": true, "authorization": "<secret>"}. POST "processors/braintree/cards"
///   ("number", "expirationMonth", "expirationYear", "cvv" texts, "validate") vaults a card and
///   answers {"nonce", "kind": "card"}; POST "processors/braintree/wallet" ("email") links a
///   wallet account and answers {"nonce", "kind": "wallet", "email"}. Both want
///   "Authorization: Bearer <secret>".
/// - Stripe: the key is "pk_test_…"; POST "processors/stripe/tokens" ("number", "expMonth",
///   "expYear" numbers, "cvc") with "Authorization: Bearer <key>" answers {"id": "tok_…"}.
///
/// Card numbers may carry blanks and dashes between the digits. Refusals are {"error": {"message", "code"}}:
/// 401 for an unknown credential, 400 for a body of the wrong form, 402 "card_declined" for the declined test
/// card 4000 0000 0000 0002, 422 "invalid_number" or "expired_card" for a number failing its check digit or a
/// past expiry.
///
/// A vaulted card is named by its processor's card kinds (`CardBrands`), as the application's
/// rules of that processor name its number. Only the brand, the last four digits, the expiry,
/// the wallet e-mail and whether the code was the rejected test code "200" are kept, under a
/// single-use nonce or token; never a number or a code.
class CardProcessors {
public:
    /// What a nonce or token stands for.
    struct VaultedMethod {
        QString provider;
        QString brand;
        QString lastFour;
        /// The last day the card is valid; invalid for a wallet account.
        QDate validThrough;
        QString email;
        /// The code was the test code that the booking service refuses on save.
        bool rejectedCode = false;
    };

    void install(BookingService& service);

    /// A Braintree client token pointing at `root` (the service's address).
    QString issueBraintreeToken(const QUrl& root);
    /// A Stripe publishable key.
    QString issueStripeKey();

    /// Vaults `method` as its processor would (a test's shortcut) and answers its nonce or token.
    QString addTestMethod(const VaultedMethod& method);

    /// The method behind `nonce` from `provider`, used up; none for an unknown, used or foreign one.
    std::optional<VaultedMethod> take(const QString& nonce, const QString& provider);

    /// `request` as it may be kept in a log. A request to a processor's route has the card
    /// fields ("number", "cvv", "cvc", at any depth of a JSON object or list, or as a form field
    /// or query item such as "card[number]") masked: a number's characters starred but its last
    /// four, a code starred whole. A body of any other form is not kept. Any other request is
    /// unchanged.
    static Request maskedForLog(const Request& request);

    Reply vaultCard(const Request& request);
    Reply linkWallet(const Request& request);
    Reply createStripeToken(const Request& request);

private:
    /// Checks a card's fields and vaults it, answering the nonce or the refusal.
    Reply vault(const QString& provider, const QString& number, int month, int year, const QString& code,
                const QString& nonceKey, const QString& prefix);
    QString newSecret(const QString& prefix);

    QSet<QString> m_braintreeAuthorizations;
    QSet<QString> m_stripeKeys;
    QMap<QString, VaultedMethod> m_vault;
};

} // namespace sim
