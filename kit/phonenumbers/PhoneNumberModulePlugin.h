#pragma once

#include "kit/services/phone/PhoneNumberModule.h"

#include <QObject>

namespace kit {

/// The entry of the phone-number module: `PhoneNumberUtil` opens the module's file the first
/// time it is asked about a number, and asks this object.
class PhoneNumberModulePlugin : public QObject, public PhoneNumberModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ORV_PHONE_NUMBER_MODULE_IID)
    Q_INTERFACES(kit::PhoneNumberModule)
public:
    QList<int> supportedCallingCodes() const override;
    QString formatE164(qint32 countryCode, quint64 nationalNumber) const override;
    bool isPossibleMobileNumber(qint32 countryCode, quint64 nationalNumber) const override;
};

} // namespace kit
