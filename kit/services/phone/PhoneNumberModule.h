#pragma once

#include <QList>
#include <QString>
#include <QtPlugin>

namespace kit {

/// What the phone-number module offers: the calling codes and the E.164 writing of
/// libphonenumber. The module is a shared library of our own that links libphonenumber (and the
/// protocol-buffer runtime it brings), so only a process that works with phone numbers loads it.
class PhoneNumberModule {
public:
    virtual ~PhoneNumberModule() = default;

    /// Every calling code the library knows.
    virtual QList<int> supportedCallingCodes() const = 0;
    /// `nationalNumber` of `countryCode` as the library writes it in E.164.
    virtual QString formatE164(qint32 countryCode, quint64 nationalNumber) const = 0;
    /// Whether `nationalNumber` has as many digits as a mobile number of `countryCode` has.
    virtual bool isPossibleMobileNumber(qint32 countryCode, quint64 nationalNumber) const = 0;
};

} // namespace kit

#define ORV_PHONE_NUMBER_MODULE_IID "org.orvanta.kit.PhoneNumberModule/2"
Q_DECLARE_INTERFACE(kit::PhoneNumberModule, ORV_PHONE_NUMBER_MODULE_IID)
