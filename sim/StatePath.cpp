#include "sim/StatePath.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sim {

namespace {

/// As many links as the system itself follows in one path before it says they loop.
constexpr int kMostLinks = 40;

const char* const kLoops = "is a symbolic link that leads nowhere (its links loop)";
const char* const kUnreachable = "cannot be reached";
const char* const kNotRegular = "is not a regular file";

StatePath refused(const char* why) {
    StatePath judged;
    judged.refusal = why;
    return judged;
}

StatePath noFolder(QString folder) {
    StatePath judged;
    judged.verdict = StatePath::Verdict::NoFolder;
    judged.missingFolder = std::move(folder);
    return judged;
}

/// The folder part of `path` ("." when it has none) and the name after its last slash.
std::pair<QByteArray, QByteArray> split(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) {
        return {QByteArrayLiteral("."), path};
    }
    return {slash == 0 ? QByteArrayLiteral("/") : path.left(slash), path.mid(slash + 1)};
}

/// The folder part of a path as the console names it.
QString folderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
}

/// What the link `name` in `folder` leads to; nothing when it is no link by now (errno EINVAL or
/// ENOENT) or cannot be read.
std::optional<QByteArray> linkTarget(int folder, const QByteArray& name) {
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t length =
        ::readlinkat(folder, name.constData(), target.data(), static_cast<size_t>(target.size()));
    if (length < 0) {
        return std::nullopt;
    }
    if (length >= target.size()) {
        errno = ENAMETOOLONG;
        return std::nullopt;
    }
    target.truncate(length);
    return target;
}

/// What a path that ends in a folder's own name ("", "." or "..") names.
StatePath judgeFolderName(int from, const QByteArray& path, const QString& shown) {
    struct stat status = {};
    if (::fstatat(from, path.constData(), &status, 0) == 0) {
        return refused(kNotRegular);
    }
    if (errno == ENOENT) {
        return noFolder(shown);
    }
    return refused(errno == ELOOP ? kLoops : kUnreachable);
}

} // namespace

StatePath StatePath::judge(const QString& path) {
    // The name looked at next, relative to `from` (the working folder at first, then the folder of
    // the link that led there), and the path the console names it by.
    QByteArray name = QFile::encodeName(path);
    QString shown = path;
    FileDescriptor from;
    bool throughLink = false;
    for (int step = 0; step <= kMostLinks; ++step) {
        const int start = from.isOpen() ? from.get() : AT_FDCWD;
        const auto [folderName, entryName] = split(name);
        if (entryName.isEmpty() || entryName == "." || entryName == "..") {
            return judgeFolderName(start, name, shown);
        }
        FileDescriptor folder(::openat(start, folderName.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!folder.isOpen()) {
            if (errno == ENOENT) {
                return noFolder(folderOf(shown));
            }
            return refused(errno == ELOOP ? kLoops : kUnreachable);
        }
        struct stat status = {};
        if (::fstatat(folder.get(), entryName.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                return refused(kUnreachable);
            }
            StatePath judged;
            judged.verdict = Verdict::NotMadeYet;
            judged.throughLink = throughLink;
            judged.entry.emplace(std::move(folder), entryName, shown, std::nullopt);
            return judged;
        }
        if (S_ISLNK(status.st_mode)) {
            const std::optional<QByteArray> target = linkTarget(folder.get(), entryName);
            if (target) {
                const QString targetShown = QFile::decodeName(*target);
                shown = target->startsWith('/') || !shown.contains(QLatin1Char('/'))
                            ? targetShown
                            : shown.left(shown.lastIndexOf(QLatin1Char('/')) + 1) + targetShown;
                name = *target;
                throughLink = true;
            } else if (errno == EINVAL || errno == ENOENT) {
                name = entryName; // no link by now: looked at again
            } else {
                return refused(kUnreachable);
            }
            from = std::move(folder);
            continue;
        }
        // A folder, a named pipe or a device is no file of the stand-in's: never opened, moved nor
        // written.
        if (!S_ISREG(status.st_mode)) {
            return refused(kNotRegular);
        }
        // Judged on the file opened, never through a link swapped in since (never blocking on a
        // pipe).
        const int descriptor = ::openat(folder.get(), entryName.constData(),
                                        O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
        if (descriptor < 0) {
            if (errno == ELOOP || errno == ENOENT) {
                // Swapped or removed since it was looked at: looked at again.
                name = entryName;
                from = std::move(folder);
                continue;
            }
            return refused("cannot be read");
        }
        auto file = std::make_unique<QFile>();
        if (!file->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(descriptor);
            return refused("cannot be read");
        }
        if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
            return refused(kNotRegular);
        }
        // Only a file of its own that it may write is the stand-in's to replace or to move aside.
        if (status.st_uid != ::geteuid()) {
            return refused("belongs to another user");
        }
        if ((status.st_mode & S_IWUSR) == 0) {
            return refused("is read-only");
        }
        StatePath judged;
        judged.verdict = Verdict::Own;
        judged.file = std::move(file);
        judged.throughLink = throughLink;
        judged.entry.emplace(std::move(folder), entryName, shown, FileIdentity{status.st_dev, status.st_ino});
        return judged;
    }
    return refused(kLoops);
}

} // namespace sim
