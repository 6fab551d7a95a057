#include "sim/ConsoleFile.h"

#include "sim/JudgedEntry.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sim {

namespace {

/// How many times the name is looked at when what lies there changes while it is.
constexpr int kAttempts = 16;

ConsoleFile refused(const QString& why) {
    ConsoleFile console;
    console.refusal = why;
    return console;
}

ConsoleFile leftAsItIs(const char* what) {
    return refused(QLatin1String(what) + QLatin1String("; it is left as it is"));
}

ConsoleFile cannotBeWritten(int error) {
    return refused(
        QStringLiteral("cannot be written (%1)").arg(QString::fromLocal8Bit(std::strerror(error))));
}

/// Why what `status` tells of is not the stand-in's own file to write; null when it is.
const char* notItsOwn(const struct stat& status) {
    if (S_ISLNK(status.st_mode)) {
        return "is a symbolic link";
    }
    if (!S_ISREG(status.st_mode)) {
        return "is not a regular file";
    }
    if (status.st_uid != ::geteuid()) {
        return "belongs to another user";
    }
    if ((status.st_mode & S_IWUSR) == 0) {
        return "is read-only";
    }
    return nullptr;
}

} // namespace

ConsoleFile ConsoleFile::open(const QString& path) {
    const QByteArray spelled = QFile::encodeName(path);
    const qsizetype slash = spelled.lastIndexOf('/');
    const QByteArray folderName = slash < 0    ? QByteArrayLiteral(".")
                                  : slash == 0 ? QByteArrayLiteral("/")
                                               : spelled.left(slash);
    const QByteArray name = spelled.mid(slash + 1);
    const FileDescriptor folder(::openat(AT_FDCWD, folderName.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen()) {
        return cannotBeWritten(errno);
    }
    if (name.isEmpty() || name == "." || name == "..") {
        return leftAsItIs("is not a regular file");
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        struct stat status = {};
        if (::fstatat(folder.get(), name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                return cannotBeWritten(errno);
            }
            ConsoleFile made;
            made.file = FileDescriptor(
                ::openat(folder.get(), name.constData(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, S_IRUSR | S_IWUSR));
            if (made.file.isOpen()) {
                return made;
            }
            if (errno != EEXIST) {
                return cannotBeWritten(errno);
            }
            continue; // made by another since
        }
        // Judged before it is opened: nothing but its own file is ever opened (a device or a pipe
        // may answer an open).
        if (const char* why = notItsOwn(status)) {
            return leftAsItIs(why);
        }
        // A file that has other names is emptied under them too: a new one takes this name, and
        // the file stays as it was under the others.
        if (status.st_nlink > 1) {
            const JudgedEntry entry(FileDescriptor(::fcntl(folder.get(), F_DUPFD_CLOEXEC, 0)), name, path,
                                    FileIdentity{status.st_dev, status.st_ino});
            ConsoleFile made;
            switch (entry.replaceWithNewFile(made.file)) {
            case JudgedEntry::Replaced::Yes:
                return made;
            case JudgedEntry::Replaced::Changed:
                continue; // swapped since it was judged
            case JudgedEntry::Replaced::No:
                return cannotBeWritten(errno);
            }
        }
        // Opened as judged, never through a link nor into a pipe swapped in since.
        ConsoleFile opened;
        opened.file = FileDescriptor(::openat(folder.get(), name.constData(),
                                              O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!opened.file.isOpen()) {
            if (errno == ELOOP || errno == ENOENT || errno == ENXIO) {
                continue;
            }
            return cannotBeWritten(errno);
        }
        struct stat now = {};
        if (::fstat(opened.file.get(), &now) != 0) {
            return cannotBeWritten(errno);
        }
        if (now.st_dev != status.st_dev || now.st_ino != status.st_ino || notItsOwn(now) ||
            now.st_nlink > 1) {
            continue; // swapped, or given another name, since it was judged
        }
        const int flags = ::fcntl(opened.file.get(), F_GETFL);
        if (::ftruncate(opened.file.get(), 0) != 0 || flags < 0 ||
            ::fcntl(opened.file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
            return cannotBeWritten(errno);
        }
        return opened;
    }
    return refused(QStringLiteral("keeps changing while it is looked at"));
}

} // namespace sim
