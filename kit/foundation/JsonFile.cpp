/*
 * Reads and writes one JSON object file through PrivateFiles, and moves a broken file aside
 * through FileAside instead of overwriting it. keepAside sets a flag when the rename fails, and
 * write checks that flag. So replaceUnusable writes only after the old file has been moved away.
 */
#include "kit/foundation/JsonFile.h"

#include "kit/foundation/FileAside.h"
#include "kit/foundation/PrivateFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QtDebug>

namespace kit {

JsonFile::JsonFile(QString path) : m_path(std::move(path)) {}

std::optional<QJsonObject> JsonFile::read() const {
    const QFileInfo info(m_path);
    // A dangling symlink reports that it does not exist, so it is checked as well. Only a path
    // with nothing at all reads as an empty object.
    if (!info.exists() && !info.isSymLink()) {
        return QJsonObject();
    }
    const std::optional<QByteArray> bytes = PrivateFiles::read(m_path);
    if (!bytes) {
        return std::nullopt;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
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
    // What was moved may not be a regular file, for example a directory. Such entries are narrowed
    // through PrivateFiles instead of getting a plain permission change.
    if (QFileInfo(aside).isFile()) {
        QFile::setPermissions(aside, PrivateFiles::FileMode);
    } else {
        PrivateFiles::narrow(aside);
    }
    qWarning() << "kit: the unreadable file" << m_path << "was kept as" << aside;
    return aside;
}

bool JsonFile::replaceUnusable(const QJsonObject& object, const QString& loss) {
    keepAside();
    if (write(object)) {
        return true;
    }
    qWarning().noquote() << "kit: cannot make" << m_path + ";" << loss;
    return false;
}

bool JsonFile::write(const QJsonObject& object) const {
    if (m_writesRefused) {
        return false;
    }
    return PrivateFiles::write(m_path, QJsonDocument(object).toJson(QJsonDocument::Indented));
}

} // namespace kit
