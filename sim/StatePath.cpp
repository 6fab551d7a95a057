#include "sim/StatePath.h"

#include <QList>
#include <QStringList>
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

/// Folders named one after another from the root or from the working folder.
struct Folders {
    bool absolute = false;
    QStringList names;

    /// The folder above: ".." where the names give none (above the working folder), the root
    /// above the root.
    void up() {
        if (!names.isEmpty() && names.constLast() != QLatin1String("..")) {
            names.removeLast();
        } else if (!absolute) {
            names.append(QStringLiteral(".."));
        }
    }
    /// The path of `name` in the last folder.
    QString pathOf(const QString& name) const {
        const QStringList all = names + QStringList{name};
        return (absolute ? QStringLiteral("/") : QString()) + all.join(QLatin1Char('/'));
    }
};

/// Where a walk has come, as the console names it: the folders as the path spells them, a folder
/// link by its own name, and beside them the folders the links led to. Going back (`up`) over a
/// link's name goes back from the folder it led to, as the system does, and from then on the
/// path is spelled by the folders the links led to.
class ShownPath {
public:
    /// How the path was spelled before a folder link was followed.
    struct Mark {
        Folders spelled;
        QList<bool> links;
    };

    explicit ShownPath(bool absolute) {
        m_spelled.absolute = absolute;
        m_reached.absolute = absolute;
    }
    /// Into the folder `name`, which is no link.
    void down(const QString& name) {
        m_spelled.names.append(name);
        m_links.append(false);
        m_reached.names.append(name);
    }
    void up() {
        if (!m_links.isEmpty() && m_links.constLast()) {
            m_spelled = m_reached;
            m_links = QList<bool>(m_reached.names.size(), false);
        }
        m_spelled.up();
        m_reached.up();
        m_links.resize(m_spelled.names.size(), false);
    }
    /// A link that leads to an absolute path is followed from the root.
    void fromRoot() {
        m_spelled = m_reached = Folders{true, {}};
        m_links.clear();
    }
    Mark mark() const { return {m_spelled, m_links}; }
    /// Done following the folder link `name`, spelled `before` up to it: the walk is in the
    /// folder it led to.
    void through(const Mark& before, const QString& name) {
        m_spelled = before.spelled;
        m_links = before.links;
        m_spelled.names.append(name);
        m_links.append(true);
    }
    QString pathOf(const QString& name) const { return m_spelled.pathOf(name); }

private:
    Folders m_spelled;
    /// Whether each name of `m_spelled` is a link's.
    QList<bool> m_links;
    Folders m_reached;
};

/// One name of the path to look at, or the end of a folder link followed (`link`: its name and
/// how the path was spelled before it).
struct Step {
    QByteArray name;
    std::optional<std::pair<ShownPath::Mark, QString>> link;
};

/// The names of `path`, one step each. A path that ends in a folder's own name ("/", "." or
/// "..") ends in the step ".", which names the folder reached.
QList<Step> stepsOf(const QByteArray& path) {
    QList<Step> steps;
    const QList<QByteArray> names = path.split('/');
    for (const QByteArray& name : names) {
        if (!name.isEmpty() && name != ".") {
            steps.append({name, std::nullopt});
        }
    }
    const QByteArray& last = names.constLast();
    if (last.isEmpty() || last == "." || last == "..") {
        steps.append({QByteArrayLiteral("."), std::nullopt});
    }
    return steps;
}

FileDescriptor openFolder(int from, const char* name, int flags = 0) {
    return FileDescriptor(::openat(from, name, O_PATH | O_DIRECTORY | O_CLOEXEC | flags));
}

} // namespace

StatePath StatePath::judge(const QString& path) {
    const QByteArray spelled = QFile::encodeName(path);
    const bool absolute = spelled.startsWith('/');
    // The folder the next name is looked at in, and how the console names where it is.
    FileDescriptor folder = openFolder(AT_FDCWD, absolute ? "/" : ".");
    if (!folder.isOpen()) {
        return refused(kUnreachable);
    }
    ShownPath shown(absolute);
    QList<Step> steps = stepsOf(spelled);
    bool throughLink = false;
    // Links followed and names looked at again, as they changed while they were looked at.
    int turns = 0;
    while (!steps.isEmpty()) {
        const Step step = steps.takeFirst();
        const bool last = steps.isEmpty();
        const QString name = QFile::decodeName(step.name);
        if (step.link) {
            shown.through(step.link->first, step.link->second);
            continue;
        }
        if (step.name == ".") {
            if (last) {
                return refused(kNotRegular);
            }
            continue;
        }
        if (step.name == "..") {
            FileDescriptor above = openFolder(folder.get(), "..");
            if (!above.isOpen()) {
                return refused(kUnreachable);
            }
            folder = std::move(above);
            shown.up();
            continue;
        }
        struct stat status = {};
        if (::fstatat(folder.get(), step.name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                return refused(kUnreachable);
            }
            if (!last) {
                return noFolder(shown.pathOf(name));
            }
            StatePath judged;
            judged.verdict = Verdict::NotMadeYet;
            judged.throughLink = throughLink;
            judged.entry.emplace(std::move(folder), step.name, shown.pathOf(name), std::nullopt);
            return judged;
        }
        if (S_ISLNK(status.st_mode)) {
            if (++turns > kMostLinks) {
                return refused(kLoops);
            }
            const std::optional<QByteArray> target = linkTarget(folder.get(), step.name);
            if (!target) {
                if (errno != EINVAL && errno != ENOENT) {
                    return refused(kUnreachable);
                }
                steps.prepend(step); // no link by now: looked at again
                continue;
            }
            // Followed where it lies, from the root when it leads to an absolute path; a folder's
            // link is spelled by its own name once the walk is through it.
            QList<Step> followed = stepsOf(*target);
            if (last) {
                throughLink = true;
            } else {
                followed.append({QByteArray(), std::make_pair(shown.mark(), name)});
            }
            if (target->startsWith('/')) {
                folder = openFolder(AT_FDCWD, "/");
                if (!folder.isOpen()) {
                    return refused(kUnreachable);
                }
                shown.fromRoot();
            }
            steps = followed + steps;
            continue;
        }
        if (!last) {
            if (!S_ISDIR(status.st_mode)) {
                return refused(kUnreachable);
            }
            FileDescriptor next = openFolder(folder.get(), step.name.constData(), O_NOFOLLOW);
            if (!next.isOpen()) {
                if (errno != ENOENT && errno != ENOTDIR && errno != ELOOP) {
                    return refused(kUnreachable);
                }
                // Swapped or removed since it was looked at: looked at again.
                if (++turns > kMostLinks) {
                    return refused(kLoops);
                }
                steps.prepend(step);
                continue;
            }
            folder = std::move(next);
            shown.down(name);
            continue;
        }
        // A folder, a named pipe or a device is no file of the stand-in's: never opened, moved nor
        // written.
        if (!S_ISREG(status.st_mode)) {
            return refused(kNotRegular);
        }
        // Judged on the file opened, never through a link swapped in since (never blocking on a
        // pipe).
        const int descriptor = ::openat(folder.get(), step.name.constData(),
                                        O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
        if (descriptor < 0) {
            if (errno != ELOOP && errno != ENOENT) {
                return refused("cannot be read");
            }
            // Swapped or removed since it was looked at: looked at again.
            if (++turns > kMostLinks) {
                return refused(kLoops);
            }
            steps.prepend(step);
            continue;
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
        judged.entry.emplace(std::move(folder), step.name, shown.pathOf(name),
                             FileIdentity{status.st_dev, status.st_ino});
        return judged;
    }
    return refused(kNotRegular);
}

} // namespace sim
