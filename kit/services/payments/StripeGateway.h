#pragma once

#include "kit/foundation/Error.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace kit {

/// A card as the Stripe processor takes it.
struct StripeCardParams {
    QString number;
    int expMonth = 0;
    int expYear = 0;
    QString cvc;
};

/// The Stripe card processor as the payment adapter uses it: one publishable key for the
/// process, and token creation with it. Callbacks run on the main thread, and not at all once
/// their context object is gone.
class StripeGateway {
public:
    using Completion =
        std::function<void(const std::optional<QString>& tokenId, const std::optional<Error>& error)>;

    static inline const QString ErrorDomain = QStringLiteral("kit.stripe");
    /// No publishable key is installed (code of `ErrorDomain`).
    static constexpr qint64 NoPublishableKeyCode = 1;

    virtual ~StripeGateway() = default;

    /// The process's gateway: the stand-in, unless a test installed another.
    static StripeGateway& shared();

    QString defaultPublishableKey() const { return m_publishableKey; }
    virtual void setDefaultPublishableKey(const QString& key) { m_publishableKey = key; }

    /// Creates a token for the card with the default publishable key.
    virtual void createTokenWithCard(const StripeCardParams& card, QObject* context,
                                     Completion completion) = 0;

private:
    QString m_publishableKey;
};

/// The gateway as a stand-in talking HTTP ("tokens" under its address). Its address is the bundle
/// setting "StripeGateway" / "URL", resolved against the booking service's "OrvantaAPI" /
/// "API-URL" when relative; card data goes only to an https or loopback address.
class StripeGatewayStandIn : public StripeGateway {
public:
    StripeGatewayStandIn();
    explicit StripeGatewayStandIn(QUrl address) : m_address(std::move(address)) {}

    QUrl address() const { return m_address; }
    void setAddress(const QUrl& address) { m_address = address; }

    void createTokenWithCard(const StripeCardParams& card, QObject* context, Completion completion) override;

private:
    QUrl m_address;
};

/// A gateway whose answers a test scripts; it answers at once and counts what it was asked.
class ScriptedStripeGateway : public StripeGateway {
public:
    void setDefaultPublishableKey(const QString& key) override;
    void createTokenWithCard(const StripeCardParams& card, QObject* context, Completion completion) override;

    /// The answer of every token creation; "tok_scripted_<n>" when not set.
    std::optional<QString> tokenId;
    std::optional<Error> error;
    /// The keys installed, in order.
    QStringList installedKeys;
    int tokens = 0;
    /// The expiry of the last card, as it arrived.
    int lastExpMonth = 0;
    int lastExpYear = 0;
};

} // namespace kit
