#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

/// One card processor as the payment service uses it: an adapter per processor, registered
/// under its identifier.
class ORVPaymentPlatformInterface {
public:
    virtual ~ORVPaymentPlatformInterface() = default;

    /// The adapter's identifier, the lower-case name the client configuration uses for it
    /// ("CreditCardPaymentsProvider"); empty for an adapter that must not be registered.
    virtual QString UID() const = 0;
    /// The processor's picture of a card brand, as the booking service names it, for lists; a
    /// brand the processor has no picture for gets its generic card picture.
    virtual QImage logoFromBrandName(const QString& brandName, const QSizeF& size) const = 0;
};
