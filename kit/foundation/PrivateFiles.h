#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <optional>

namespace kit {

/// Everything the application keeps under its data root is its owner's alone: folders 0700,
/// files 0600. New folders and files are made that way, and existing ones with wider modes are
/// narrowed when they are opened. Something that is not a file (a folder, a pipe, a socket)
/// where a file should be is moved aside under a dated name, never deleted, so the file can be
/// made again.
class PrivateFiles {
public:
    static constexpr QFileDevice::Permissions FileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    static constexpr QFileDevice::Permissions FolderMode =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

    /// Makes the folder `path` and any missing folder above it owner-only, and narrows `path`
    /// itself when it exists with a wider mode. False when the folder is not there afterwards.
    static bool ensureFolder(const QString& path);

    /// Takes the group's and others' permissions from the file or folder at `path`; true when
    /// nothing is there or it is owner-only now.
    static bool narrow(const QString& path);

    /// Whether something other than a file (or a link to one) is at `path`.
    static bool isBlocked(const QString& path);

    /// Moves a non-file at `path` aside under a dated name; true when the path is free for a
    /// file afterwards (also when nothing was in the way).
    static bool clearBlockedPath(const QString& path);

    /// The bytes of the file at `path`, narrowed to owner-only first; nothing when there is no
    /// regular file there or it cannot be read. A non-file is never opened (a pipe would block).
    static std::optional<QByteArray> read(const QString& path);

    /// Replaces the file at `path` with `bytes` through a temporary file and a rename, owner-only
    /// from the first byte on. A non-file in the way is moved aside first. False when nothing
    /// was written.
    static bool write(const QString& path, const QByteArray& bytes);
};

} // namespace kit
