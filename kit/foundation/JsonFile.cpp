#include "kit/foundation/JsonFile.h"

#include "kit/foundation/FileAside.h"

#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <QtDebug>

namespace kit {

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

JsonFile::JsonFile(QString path, Access access) : m_path(std::move(path)), m_access(access) {}

std::optional<QJsonObject> JsonFile::read() const {
    QFile file(m_path);
    if (!file.exists()) {
        return QJsonObject();
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    return document.object();
}

QString JsonFile::keepAside() {
    const QString aside = FileAside::moveAside(m_path);
    if (aside.isEmpty()) {
        m_writesRefused = true;
        qWarning() << "kit: cannot move the unreadable file" << m_path << "aside; it is left as it is";
        return {};
    }
    if (m_access == Access::OwnerOnly) {
        QFile::setPermissions(aside, kOwnerOnly);
    }
    qWarning() << "kit: the unreadable file" << m_path << "was kept as" << aside;
    return aside;
}

bool JsonFile::write(const QJsonObject& object) const {
    if (m_writesRefused) {
        return false;
    }
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // Set before anything is written, so the content is never readable by others.
    if (m_access == Access::OwnerOnly && !file.setPermissions(kOwnerOnly)) {
        file.cancelWriting();
        return false;
    }
    const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Indented);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace kit
