#pragma once

#include "kit/foundation/JsonFile.h"
#include "kit/foundation/KeychainStore.h"

#include <QList>

namespace kit {

/// The keychain's items in one owner-only JSON file ("keychain.json" under the data root),
/// replaced atomically on every change. A change that cannot be written (a read-only data
/// folder, a full disk) is reported as `WriteFailed` and told in one console line (never with
/// the secret); the items stay as the file has them (`Keychain` keeps the change for the
/// session). Used where the session offers no system keychain (headless machines, CI, tests).
///
/// A file that cannot be read (damaged, empty, not a file) is moved aside
/// ("keychain.json.corrupt-<time>", owner-only) and an empty keychain file is made at once. An
/// existing file readable by others is narrowed to its owner when it is opened.
class KeychainFile final : public KeychainStore {
public:
    explicit KeychainFile(const QString& filePath);

    KeychainStatus setItem(const KeychainItem& item) override;
    std::optional<KeychainItem> item(const QString& service, const QString& account) override;
    KeychainStatus removeItem(const QString& service, const QString& account) override;
    QStringList accounts(const QString& service) override;

    /// Every item in the file, in the order they were added.
    const QList<KeychainItem>& items() const { return m_items; }

private:
    qsizetype indexOf(const QString& service, const QString& account) const;
    KeychainStatus save(const QList<KeychainItem>& items);

    JsonFile m_file;
    QList<KeychainItem> m_items;
};

} // namespace kit
