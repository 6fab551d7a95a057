#pragma once

#include "kit/foundation/KeychainJobs.h"

namespace kit {

/// Keychain jobs through QtKeychain (Secret Service or KWallet). Never falls back to an
/// unencrypted store of its own.
class QtKeychainJobs final : public KeychainJobs {
public:
    void read(const QString& service, const QString& key, Finished finished) override;
    void write(const QString& service, const QString& key, const QByteArray& data,
               Finished finished) override;
    void remove(const QString& service, const QString& key, Finished finished) override;
};

} // namespace kit
