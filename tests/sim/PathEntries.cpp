/*
 * Filesystem probes for tests: entryAt records what a path names without following a link,
 * entriesOf lists every name in a folder, and makeAnotherUsersFile writes a file and hands it to
 * uid 65534.
 */
#include "PathEntries.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace simtest {

Entry entryAt(const QString& path) {
    struct stat status = {};
    // lstat leaves a final link unfollowed, so a link is judged as itself; when lstat fails a
    // default Entry comes back.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        return {};
    }
    return {status.st_dev, status.st_ino, status.st_mode, status.st_uid};
}

std::string entriesOf(const QString& folder) {
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)
        .join(' ')
        .toStdString();
}

bool makeAnotherUsersFile(const QString& path, const QByteArray& bytes) {
    const uid_t nobody = 65534;
    return testsupport::writeFile(path, bytes) &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                           QFile::ReadOther) &&
           ::chown(QFile::encodeName(path).constData(), nobody, nobody) == 0;
}

} // namespace simtest
