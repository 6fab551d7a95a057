#include "sim/StatePath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sim {

namespace {

StatePath refused(const char* why) {
    StatePath judged;
    judged.refusal = why;
    return judged;
}

} // namespace

StatePath StatePath::judge(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // Follows a symbolic link: a link to a file not made yet is a file not made yet, which a save
    // makes through the link.
    struct stat status = {};
    if (::stat(name.constData(), &status) != 0) {
        if (errno == ENOENT) {
            return {};
        }
        return refused(errno == ELOOP ? "is a symbolic link that leads nowhere (its links loop)"
                                      : "cannot be reached");
    }
    // A folder, a named pipe or a device is no file of the stand-in's: never opened, moved nor
    // written.
    if (!S_ISREG(status.st_mode)) {
        return refused("is not a regular file");
    }
    // Judged on the file opened, whatever the path names by then (never blocking on a pipe).
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        return refused("cannot be read");
    }
    auto file = std::make_unique<QFile>();
    if (!file->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return refused("cannot be read");
    }
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        return refused("is not a regular file");
    }
    // Only a file of its own that it may write is the stand-in's to replace or to move aside.
    if (status.st_uid != ::geteuid()) {
        return refused("belongs to another user");
    }
    if ((status.st_mode & S_IWUSR) == 0) {
        return refused("is read-only");
    }
    StatePath judged;
    judged.file = std::move(file);
    return judged;
}

} // namespace sim
