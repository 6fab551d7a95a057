#pragma once

#include <QString>

namespace kit {

/// Keeps an unusable file next to where it was, under a dated name, instead of deleting it:
/// "<name>.corrupt-<UTC time>" (with "-<n>" appended when that name is taken).
class FileAside {
public:
    /// The dated name `path` would be moved to now.
    static QString asidePathFor(const QString& path);

    /// Renames `path` to its dated name and returns the new path; empty when the file could
    /// not be renamed (it is then left as it was).
    static QString moveAside(const QString& path);
};

} // namespace kit
