#include "kit/foundation/PrivateFiles.h"

#include "kit/foundation/FileAside.h"
#include "kit/foundation/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QtDebug>

namespace kit {

namespace {

constexpr QFileDevice::Permissions kOthersAndGroup = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                     QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                     QFileDevice::WriteOther | QFileDevice::ExeOther;

/// The permissions an owner keeps: QFile reports the owner's bits twice (as "owner" and as
/// "user" for the running user), and only the owner's are set.
QFileDevice::Permissions ownerPart(QFileDevice::Permissions permissions) {
    return permissions & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

bool PrivateFiles::ensureFolder(const QString& path) {
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    QStringList missing;
    for (QString folder = absolute; !QFileInfo::exists(folder); folder = QFileInfo(folder).absolutePath()) {
        missing.prepend(folder);
        if (QFileInfo(folder).absolutePath() == folder) {
            break; // the root itself is missing: nothing can be made
        }
    }
    for (const QString& folder : missing) {
        // mkdir honours the umask; the mode is set again below in any case.
        if (!QDir().mkdir(folder, FolderMode) && !QFileInfo(folder).isDir()) {
            return false;
        }
        QFile::setPermissions(folder, FolderMode);
    }
    narrow(absolute);
    return QFileInfo(absolute).isDir();
}

bool PrivateFiles::narrow(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || info.isSymLink()) {
        return true; // a link is left alone: narrowing would reach what it points to
    }
    const QFileDevice::Permissions permissions = info.permissions();
    if (!(permissions & kOthersAndGroup)) {
        return true;
    }
    return QFile::setPermissions(path, ownerPart(permissions));
}

namespace {

bool holdsDataRoot(const QString& path) {
    const QString folder = QFileInfo(path).canonicalFilePath();
    const QString root = QFileInfo(Paths::dataRoot()).canonicalFilePath();
    if (folder.isEmpty() || root.isEmpty()) {
        return false;
    }
    return root == folder || root.startsWith(folder + QLatin1Char('/')) ||
           QFileInfo(Paths::documentsDirectory()).canonicalFilePath() == folder;
}

} // namespace

bool PrivateFiles::isBlocked(const QString& path) {
    const QFileInfo info(path);
    return (info.exists() || info.isSymLink()) && !info.isFile();
}

bool PrivateFiles::clearBlockedPath(const QString& path) {
    if (!isBlocked(path)) {
        return true;
    }
    if (holdsDataRoot(path)) {
        // The data root or a folder holding it is never something in the way of a file:
        // moving it aside would take every stored file with it.
        return false;
    }
    const QString aside = FileAside::moveAside(path);
    if (aside.isEmpty()) {
        return false;
    }
    qWarning().noquote() << "kit:" << path << "was not a file; it was kept as" << aside;
    return true;
}

std::optional<QByteArray> PrivateFiles::read(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return std::nullopt;
    }
    narrow(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

bool PrivateFiles::write(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty() || !clearBlockedPath(path)) {
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // Set before anything is written, so the content is never readable by others; the rename
    // then replaces a wider file that was there.
    if (!file.setPermissions(FileMode)) {
        file.cancelWriting();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace kit
