/*
 * Chooses once per process between the system keychain and an owner-only file, then builds the
 * shared keychain over that store; every item call goes through a SessionKeychainStore wrapper.
 * The system keychain needs a session bus with a known secret service and a probe read that
 * answers within five seconds. When the system keychain wins and keychain.json still exists, its
 * items are handed over before first use.
 */
#include "kit/foundation/Keychain.h"

#include "kit/foundation/Bundle.h"
#include "kit/foundation/KeychainFile.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/QtKeychainJobs.h"
#include "kit/foundation/SessionKeychainStore.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/foundation/SystemKeychain.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFileInfo>
#include <QtDebug>

namespace kit {

namespace {

/// The secret services QtKeychain can use on this platform, by their bus names.
const QStringList kSecretServiceNames = {QStringLiteral("org.freedesktop.secrets"),
                                         QStringLiteral("org.kde.kwalletd6"),
                                         QStringLiteral("org.kde.kwalletd5")};

/// How long the choice waits for the secret service's first answer.
constexpr int kProbeTimeoutMilliseconds = 5000;

// Kept apart from the shared instances. Each member stays empty until backend() or systemJobs()
// first fills it.
struct ProcessKeychain {
    std::optional<Keychain::Backend> backend;
    std::shared_ptr<KeychainJobs> jobs;
};

/// Process-wide, apart from the shared instances: the choice is made once per process.
ProcessKeychain& process() {
    static ProcessKeychain state;
    return state;
}

/// Whether the session bus has (or can start) a secret service; never starts a bus.
bool sessionBusOffersSecretService() {
    // An unset or empty address means there is no session bus, so no connection is attempted.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return false;
    }
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || bus.interface() == nullptr) {
        return false;
    }
    // Services the bus can start on demand also count, so a wallet that starts lazily is still
    // chosen.
    const QStringList activatable = bus.interface()->activatableServiceNames().value();
    for (const QString& name : kSecretServiceNames) {
        if (bus.interface()->isServiceRegistered(name).value() || activatable.contains(name)) {
            return true;
        }
    }
    return false;
}

/// Whether the system keychain answers a read of an item that is never written.
bool systemKeychainAnswers() {
    // Reads an item under the application's namespace that nothing writes. NotFound is as good as
    // Done, because either proves the service replied; any other outcome sends the choice to the
    // file.
    const KeychainJobs::Result probe = SystemKeychain::wait(
        [](KeychainJobs::Finished finished) {
            Keychain::systemJobs()->read(Keychain::systemNamespace() + QStringLiteral("/probe"),
                                         QStringLiteral("probe"), std::move(finished));
        },
        kProbeTimeoutMilliseconds);
    return probe.outcome == KeychainJobs::Outcome::Done || probe.outcome == KeychainJobs::Outcome::NotFound;
}

Keychain::Backend chooseBackend() {
    // The bus check runs first, so the probe, which may wait five seconds, runs only when a
    // service is reachable.
    if (sessionBusOffersSecretService() && systemKeychainAnswers()) {
        qInfo("kit keychain: secrets are kept in the system keychain");
        return Keychain::Backend::System;
    }
    qInfo("kit keychain: no secret service in this session; secrets are kept in the owner-only file "
          "keychain.json under the data root");
    return Keychain::Backend::File;
}

std::unique_ptr<KeychainStore> sharedStore() {
    const QString filePath = Paths::inDataRoot(QStringLiteral("keychain.json"));
    if (Keychain::backend() == Keychain::Backend::File) {
        return std::make_unique<KeychainFile>(filePath);
    }
    auto system = std::make_unique<SystemKeychain>(Keychain::systemJobs(), Keychain::systemNamespace());
    // Opening a broken file moves it aside and writes an empty one, so adoption only ever sees
    // items that parsed.
    if (QFileInfo::exists(filePath)) {
        KeychainFile file(filePath);
        system->adoptItemsOf(file);
    }
    return system;
}

struct SharedKeychain {
    // Built on first use of the shared keychain; this makes the backend choice if nothing made it
    // earlier.
    Keychain keychain{sharedStore()};
};

} // namespace

Keychain& Keychain::sharedKeychain() {
    return shared<SharedKeychain>().keychain;
}

Keychain::Keychain(const QString& filePath) : Keychain(std::make_unique<KeychainFile>(filePath)) {}

// Every store is wrapped, the plain file one too, so refused changes are kept for the session and
// offered again.
Keychain::Keychain(std::unique_ptr<KeychainStore> store)
    : m_store(std::make_unique<SessionKeychainStore>(std::move(store))) {}

Keychain::~Keychain() = default;

Keychain::Backend Keychain::backend() {
    if (!process().backend) {
        // A value from setBackend is kept, and then no probe runs.
        process().backend = chooseBackend();
    }
    return *process().backend;
}

void Keychain::setBackend(Backend backend) {
    process().backend = backend;
}

std::shared_ptr<KeychainJobs> Keychain::systemJobs() {
    if (!process().jobs) {
        process().jobs = std::make_shared<QtKeychainJobs>();
    }
    return process().jobs;
}

void Keychain::setSystemJobs(std::shared_ptr<KeychainJobs> jobs) {
    process().jobs = std::move(jobs);
}

QString Keychain::systemNamespace() {
    const QString identifier = Bundle::mainBundle().bundleIdentifier();
    // An empty bundle identifier falls back to the Qt application name, so items still get a
    // namespace.
    return identifier.isEmpty() ? QCoreApplication::applicationName() : identifier;
}

KeychainStatus Keychain::setPassword(const QByteArray& password, const QString& service,
                                     const QString& account, KeychainAccessibility accessibility) {
    return m_store->setItem(KeychainItem{service, account, password, accessibility});
}

std::optional<KeychainItem> Keychain::itemForService(const QString& service, const QString& account) const {
    return m_store->item(service, account);
}

KeychainStatus Keychain::deletePasswordForService(const QString& service, const QString& account) {
    return m_store->removeItem(service, account);
}

QStringList Keychain::accountsForService(const QString& service) const {
    return m_store->accounts(service);
}

bool Keychain::storeKeptChanges(Moment since) {
    return m_store->storeKeptChanges(since);
}

Keychain::Moment Keychain::lastChange() const {
    return m_store->lastChange();
}

void Keychain::storeKeptChangesOfSharedKeychain(Moment since) {
    // Checks the registry first, so flushing never creates the shared keychain or forces the
    // backend choice.
    if (SharedRegistry::instance().contains<SharedKeychain>()) {
        shared<SharedKeychain>().keychain.storeKeptChanges(since);
    }
}

Keychain::Moment Keychain::lastChangeOfSharedKeychain() {
    return SharedRegistry::instance().contains<SharedKeychain>()
               ? shared<SharedKeychain>().keychain.lastChange()
               : 0;
}

} // namespace kit
