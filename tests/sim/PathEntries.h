#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <sys/types.h>

namespace simtest {

/// What a path names, without following a link: its kind, its inode, its mode and its owner.
struct Entry {
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    uid_t owner = 0;
    bool operator==(const Entry&) const = default;
};

Entry entryAt(const QString& path);

/// The names in `folder`, all kinds, joined with blanks.
std::string entriesOf(const QString& folder);

/// Writes `bytes` as a file at `path` that belongs to another user (the unused uid 65534),
/// readable by all; false when it cannot be made (chown is the superuser's).
bool makeAnotherUsersFile(const QString& path, const QByteArray& bytes);

} // namespace simtest
