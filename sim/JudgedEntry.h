#pragma once

#include "sim/FileDescriptor.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>

namespace sim {

/// A file known by its device and inode, whatever names it.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

/// A name in a folder known by its identity: the place a file lies or is to be made, whatever
/// path leads there.
struct EntryPlace {
    FileIdentity folder;
    QByteArray name;
    bool operator==(const EntryPlace&) const = default;
};

/// A name in a folder held open, with what was judged to lie there: a file (by its identity) or
/// nothing. It is replaced or moved only while that still lies there, and only in that folder,
/// whatever the folder's path or the name names by then: a symbolic link swapped in at the name
/// is at most replaced as an entry of the folder, never written through, and no other folder is
/// ever written.
class JudgedEntry {
public:
    /// `name` in `folder`, where `file` lay when it was judged (nothing when it is empty);
    /// `path` names it on the console.
    JudgedEntry(FileDescriptor folder, QByteArray name, QString path, std::optional<FileIdentity> file);

    enum class Replaced {
        Yes,
        /// Something else lies at the name by now; nothing was written.
        Changed,
        /// The folder could not be written; nothing was left in it.
        No,
    };
    /// Writes `contents` into a new file beside the name (readable and writable by its owner
    /// only), flushes it to the disk and renames it over the name while what was judged still
    /// lies there; where nothing lay, the file is made without replacing whatever appeared since.
    /// On `Yes` the new file is handed over, still open (`written`); on `No`, errno says why.
    Replaced replaceWith(const QByteArray& contents, FileDescriptor& written) const;
    /// Puts a new empty file (readable and writable by its owner only) at the name as
    /// `replaceWith` does, and hands it over open for writing (`file`) when it is `Yes`. The file
    /// judged loses that name only: under any other name it has, it stays as it was. On `No`,
    /// errno says why.
    Replaced replaceWithNewFile(FileDescriptor& file) const;
    /// Renames the judged file to the first free one of "<name><suffix>", "<name><suffix>-1", ...
    /// in its folder, replacing nothing; the path it has then, or nothing when it was not moved.
    std::optional<QString> moveAside(const QString& suffix) const;
    /// The path that names it on the console: as given, or as the links that lead to it say.
    const QString& path() const { return m_path; }
    /// The folder (held open, so no other folder takes its identity) and the name.
    const EntryPlace& place() const { return m_place; }
    /// The file judged to lie at the name; none where nothing did.
    const std::optional<FileIdentity>& file() const { return m_file; }

private:
    /// A new file beside the name, readable and writable by its owner only, open for writing and
    /// named `temporary`; not open when the folder cannot be written.
    FileDescriptor makeBeside(QByteArray& temporary) const;
    /// Renames the file `temporary` beside the name over it while what was judged still lies
    /// there, or removes it.
    Replaced renameOver(const QByteArray& temporary) const;
    /// Removes the file `temporary` beside the name, leaving errno as it was.
    void discard(const QByteArray& temporary) const;
    /// Whether what was judged still lies at the name.
    bool stillAsJudged() const;

    FileDescriptor m_folder;
    QByteArray m_name;
    QString m_path;
    std::optional<FileIdentity> m_file;
    EntryPlace m_place;
};

} // namespace sim
