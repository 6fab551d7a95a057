#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace kit {

/// One JSON object kept in one file and replaced atomically on every write. A file that
/// cannot be used is never deleted: `keepAside()` renames it next to where it was, so what
/// was in it can still be looked at.
class JsonFile {
public:
    enum class Access { Default, OwnerOnly };

    explicit JsonFile(QString path, Access access = Access::Default);

    QString path() const { return m_path; }

    /// The file's object; an empty object when there is no file, nothing when the file cannot
    /// be read or holds something other than a JSON object.
    std::optional<QJsonObject> read() const;

    /// Renames a broken file to "<name>.corrupt-<UTC time>" and returns the new path. When the
    /// file cannot be renamed, it is left alone and every later write is refused, so the
    /// broken file is never overwritten.
    QString keepAside();

    /// Replaces the file with `object` (through a temporary file and a rename). An owner-only
    /// file gets read and write permission for its owner alone on every write, also when it
    /// replaces a file that had others. False when nothing was written.
    bool write(const QJsonObject& object) const;

private:
    QString m_path;
    Access m_access;
    bool m_writesRefused = false;
};

} // namespace kit
