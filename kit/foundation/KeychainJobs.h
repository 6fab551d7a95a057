#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace kit {

/// The system keychain's jobs as the keychain uses them: each reads, writes or removes one item
/// by service and key and finishes later, on the main thread, with one result.
/// `QtKeychainJobs` runs them through QtKeychain; tests use a fake.
class KeychainJobs {
public:
    enum class Outcome {
        Done,
        NotFound,
        /// No secret service answers (none running, or none this library can use).
        Unavailable,
        Failed,
    };
    struct Result {
        Outcome outcome = Outcome::Failed;
        QByteArray data; ///< what a read found
    };
    using Finished = std::function<void(const Result& result)>;

    virtual ~KeychainJobs() = default;

    virtual void read(const QString& service, const QString& key, Finished finished) = 0;
    virtual void write(const QString& service, const QString& key, const QByteArray& data,
                       Finished finished) = 0;
    virtual void remove(const QString& service, const QString& key, Finished finished) = 0;
};

} // namespace kit
