/*
 * Keeps keychain items in memory, loaded once at construction from a JSON object whose "items"
 * array holds service, account, base64 password and accessibility name. Every change builds a new
 * list, writes it whole through JsonFile and only then replaces m_items, so memory never runs
 * ahead of the file. A file not in this format is kept aside and replaced by an empty list.
 */
#include "kit/foundation/KeychainFile.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtDebug>
#include <array>
#include <utility>

namespace kit {

namespace {

const QString kItemsKey = QStringLiteral("items");
const QString kServiceKey = QStringLiteral("service");
const QString kAccountKey = QStringLiteral("account");
const QString kPasswordKey = QStringLiteral("password"); // base64
const QString kAccessibleKey = QStringLiteral("accessible");

// The fixed names each accessibility value is written and read as.
const std::array<std::pair<KeychainAccessibility, QString>, 3> kAccessibilityNames{{
    {KeychainAccessibility::WhenUnlocked, QStringLiteral("whenUnlocked")},
    {KeychainAccessibility::AfterFirstUnlock, QStringLiteral("afterFirstUnlock")},
    {KeychainAccessibility::Always, QStringLiteral("always")},
}};

QString nameOf(KeychainAccessibility accessibility) {
    for (const auto& [value, name] : kAccessibilityNames) {
        if (value == accessibility) {
            return name;
        }
    }
    return {};
}

std::optional<KeychainAccessibility> accessibilityNamed(const QString& name) {
    for (const auto& [value, known] : kAccessibilityNames) {
        if (known == name) {
            return value;
        }
    }
    return std::nullopt;
}

QJsonObject itemJson(const KeychainItem& item) {
    return QJsonObject{{kServiceKey, item.service},
                       {kAccountKey, item.account},
                       {kPasswordKey, QString::fromLatin1(item.password.toBase64())},
                       {kAccessibleKey, nameOf(item.accessibility)}};
}

std::optional<KeychainItem> itemFrom(const QJsonValue& value) {
    const QJsonObject json = value.toObject();
    // AbortOnBase64DecodingErrors makes bad base64 fail instead of silently skipping characters.
    const auto password = QByteArray::fromBase64Encoding(json.value(kPasswordKey).toString().toLatin1(),
                                                         QByteArray::AbortOnBase64DecodingErrors);
    const auto accessibility = accessibilityNamed(json.value(kAccessibleKey).toString());
    // Rejects the item when any field is not a string (a missing key included), the password is
    // not valid base64, or the accessibility name is unknown.
    if (!json.value(kServiceKey).isString() || !json.value(kAccountKey).isString() ||
        !json.value(kPasswordKey).isString() || !password || !accessibility) {
        return std::nullopt;
    }
    return KeychainItem{json.value(kServiceKey).toString(), json.value(kAccountKey).toString(), *password,
                        *accessibility};
}

/// The items of a keychain file; nothing when any of it is not what this keychain writes.
std::optional<QList<KeychainItem>> itemsFrom(const std::optional<QJsonObject>& file) {
    if (!file) {
        return std::nullopt;
    }
    // JsonFile reads a missing file as an empty object, so that case starts an empty keychain
    // instead of counting as broken.
    if (file->isEmpty()) {
        return QList<KeychainItem>();
    }
    if (!file->value(kItemsKey).isArray()) {
        return std::nullopt;
    }
    QList<KeychainItem> items;
    for (const QJsonValue& value : file->value(kItemsKey).toArray()) {
        std::optional<KeychainItem> item = itemFrom(value);
        // One bad item rejects the whole file, so the file is kept aside intact instead of
        // rewritten without that item.
        if (!item) {
            return std::nullopt;
        }
        items.append(*item);
    }
    return items;
}

QJsonObject fileJson(const QList<KeychainItem>& items) {
    QJsonArray array;
    for (const KeychainItem& item : items) {
        array.append(itemJson(item));
    }
    return QJsonObject{{kItemsKey, array}};
}

} // namespace

KeychainFile::KeychainFile(const QString& filePath) : m_file(filePath) {
    std::optional<QList<KeychainItem>> items = itemsFrom(m_file.read());
    if (items) {
        m_items = std::move(*items);
    } else {
        // m_items stays empty. replaceUnusable moves the broken file aside and writes an empty
        // list, logging the loss when it cannot.
        m_file.replaceUnusable(fileJson({}), QStringLiteral("no password or login token can be kept"));
    }
}

// Linear search that returns -1 when the item is absent. setItem replaces on a match, so each
// service and account pair appears once.
qsizetype KeychainFile::indexOf(const QString& service, const QString& account) const {
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items[i].service == service && m_items[i].account == account) {
            return i;
        }
    }
    return -1;
}

KeychainStatus KeychainFile::setItem(const KeychainItem& item) {
    // Works on a copy, so a failed write leaves m_items as it was.
    QList<KeychainItem> items = m_items;
    const qsizetype index = indexOf(item.service, item.account);
    if (index < 0) {
        items.append(item);
    } else {
        items[index] = item;
    }
    return save(items);
}

// Answered from memory. The file is read only at construction, so later changes to it from
// elsewhere are not seen.
std::optional<KeychainItem> KeychainFile::item(const QString& service, const QString& account) {
    const qsizetype index = indexOf(service, account);
    return index < 0 ? std::nullopt : std::optional<KeychainItem>(m_items[index]);
}

KeychainStatus KeychainFile::removeItem(const QString& service, const QString& account) {
    const qsizetype index = indexOf(service, account);
    if (index < 0) {
        return KeychainStatus::ItemNotFound;
    }
    QList<KeychainItem> items = m_items;
    items.removeAt(index);
    return save(items);
}

QStringList KeychainFile::accounts(const QString& service) {
    QStringList accounts;
    for (const KeychainItem& item : std::as_const(m_items)) {
        if (item.service == service) {
            accounts << item.account;
        }
    }
    return accounts;
}

KeychainStatus KeychainFile::save(const QList<KeychainItem>& items) {
    if (!m_file.write(fileJson(items))) {
        qWarning("kit keychain: keychain.json could not be written");
        return KeychainStatus::WriteFailed;
    }
    // Committed only after the write succeeded, which keeps m_items equal to what the file holds.
    m_items = items;
    return KeychainStatus::Success;
}

} // namespace kit
