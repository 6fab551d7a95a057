/*
 * Replaces or moves aside a file at a name inside a folder held open, acting only while that entry
 * still holds what was judged to lie there. replaceWith and replaceWithNewFile both make an
 * owner-only file under a random name beside the target through makeBeside, then hand it to
 * renameOver, which checks stillAsJudged and renames it over the name or removes it. Where a file
 * was judged the rename replaces it; where nothing was, renameWithoutReplacing refuses to
 * overwrite whatever appeared since. Each name is resolved against the held folder descriptor,
 * never through a path.
 */
#include "sim/JudgedEntry.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sim {

namespace {

/// How many names are tried for a new file beside the name before the folder counts as one that
/// cannot be written.
constexpr int kTemporaryNames = 16;
/// How many "<name><suffix>-<n>" are tried for a file moved aside.
constexpr int kAsideNames = 1000;

/// Renames `from` to `to` in `folder` unless something lies at `to` (false, with errno EEXIST).
bool renameWithoutReplacing(int folder, const char* from, const char* to) {
    if (::renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0) {
        return true;
    }
    // Only the errors that mean the no-replace flag is unsupported fall through to the link path;
    // any other failure, EEXIST included, returns with errno as renameat2 set it.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        return false;
    }
    // A file system whose renames cannot refuse to replace: a second name, which is never made
    // over another, then the first name removed.
    if (::linkat(folder, from, folder, to, 0) != 0) {
        // A failing link leaves errno as linkat set it, EEXIST when the name is taken, which
        // callers test.
        return false;
    }
    ::unlinkat(folder, from, 0);
    return true;
}

// Loops because write may take fewer bytes than asked: for 10 bytes taken as 6 then 4, next moves
// on by 6 and left goes 10, 4, 0. EINTR retries; any other error or a zero count fails.
bool writeAll(int descriptor, const QByteArray& contents) {
    const char* next = contents.constData();
    qsizetype left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, next, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        next += written;
        left -= written;
    }
    return true;
}

} // namespace

JudgedEntry::JudgedEntry(FileDescriptor folder, QByteArray name, QString path,
                         std::optional<FileIdentity> file)
    : m_folder(std::move(folder)), m_name(std::move(name)), m_path(std::move(path)), m_file(file) {
    // The folder's device and inode give place() an identity that does not depend on its path; if
    // fstat fails, place().folder keeps its default value.
    struct stat status = {};
    if (::fstat(m_folder.get(), &status) == 0) {
        m_place.folder = FileIdentity{status.st_dev, status.st_ino};
    }
    m_place.name = m_name;
}

FileDescriptor JudgedEntry::makeBeside(QByteArray& temporary) const {
    // O_EXCL makes a taken name fail with EEXIST, which only draws another random name; any other
    // error stops at once with errno set. Afterwards `temporary` holds the last name tried.
    for (int attempt = 0; attempt < kTemporaryNames; ++attempt) {
        // For a name "trips.json" and a random 0x1a2b this gives "trips.json.saving-1a2b".
        temporary = m_name + ".saving-" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        FileDescriptor file(::openat(m_folder.get(), temporary.constData(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                     S_IRUSR | S_IWUSR));
        if (file.isOpen()) {
            // Its owner's only, whatever the umask.
            if (::fchmod(file.get(), S_IRUSR | S_IWUSR) != 0) {
                // discard keeps fchmod's errno, so the caller still sees why it failed.
                discard(temporary);
                return {};
            }
            return file;
        }
        if (errno != EEXIST) {
            return {};
        }
    }
    return {};
}

JudgedEntry::Replaced JudgedEntry::renameOver(const QByteArray& temporary) const {
    // The check comes before the rename, and on Changed or No the temporary file is removed here,
    // so callers never clean it up themselves.
    Replaced outcome = Replaced::Yes;
    if (!stillAsJudged()) {
        outcome = Replaced::Changed;
    } else if (m_file ? ::renameat(m_folder.get(), temporary.constData(), m_folder.get(),
                                   m_name.constData()) != 0
                      : !renameWithoutReplacing(m_folder.get(), temporary.constData(), m_name.constData())) {
        // EEXIST, as the no-replace path reports a name taken since the check, counts as Changed;
        // other errors mean the folder refused the write.
        outcome = errno == EEXIST ? Replaced::Changed : Replaced::No;
    }
    if (outcome != Replaced::Yes) {
        discard(temporary);
    }
    return outcome;
}

void JudgedEntry::discard(const QByteArray& temporary) const {
    // unlinkat would overwrite errno, and callers of replaceWith read it after No.
    const int error = errno;
    ::unlinkat(m_folder.get(), temporary.constData(), 0);
    errno = error;
}

JudgedEntry::Replaced JudgedEntry::replaceWith(const QByteArray& contents, FileDescriptor& written) const {
    QByteArray temporary;
    FileDescriptor file = makeBeside(temporary);
    if (!file.isOpen()) {
        return Replaced::No;
    }
    // On the disk before it takes the name, so the name never holds a file cut short.
    if (!writeAll(file.get(), contents) || ::fsync(file.get()) != 0) {
        // A short write or failed flush removes the half-made file before anything reaches the
        // name.
        discard(temporary);
        return Replaced::No;
    }
    const Replaced outcome = renameOver(temporary);
    if (outcome == Replaced::Yes) {
        // Handed over only on Yes; otherwise `file` closes as it leaves scope.
        written = std::move(file);
    }
    return outcome;
}

// The same steps as replaceWith with nothing written, so there is no flush.
JudgedEntry::Replaced JudgedEntry::replaceWithNewFile(FileDescriptor& file) const {
    QByteArray temporary;
    FileDescriptor made = makeBeside(temporary);
    if (!made.isOpen()) {
        return Replaced::No;
    }
    const Replaced outcome = renameOver(temporary);
    if (outcome == Replaced::Yes) {
        file = std::move(made);
    }
    return outcome;
}

std::optional<QString> JudgedEntry::moveAside(const QString& suffix) const {
    // Only a judged file that still lies at the name is moved.
    if (!m_file || !stillAsJudged()) {
        return std::nullopt;
    }
    for (int attempt = 0; attempt < kAsideNames; ++attempt) {
        // With suffix ".bad" and "<name>.bad" taken, the second try is "<name>.bad-1", and the
        // returned path is m_path + ".bad-1".
        const QString tail = attempt == 0 ? suffix : suffix + QLatin1Char('-') + QString::number(attempt);
        const QByteArray aside = m_name + QFile::encodeName(tail);
        if (renameWithoutReplacing(m_folder.get(), m_name.constData(), aside.constData())) {
            return m_path + tail;
        }
        // A taken name tries the next; any other error gives up.
        if (errno != EEXIST) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool JudgedEntry::stillAsJudged() const {
    struct stat status = {};
    // AT_SYMLINK_NOFOLLOW stats a link swapped in at the name as itself, so its mode is not
    // regular and it never matches a judged file.
    if (::fstatat(m_folder.get(), m_name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        // A missing entry matches only when nothing was judged; other stat errors count as
        // changed.
        return !m_file && errno == ENOENT;
    }
    return m_file && S_ISREG(status.st_mode) && *m_file == FileIdentity{status.st_dev, status.st_ino};
}

} // namespace sim
