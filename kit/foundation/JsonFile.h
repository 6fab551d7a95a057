#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace kit {

/// One JSON object kept in one owner-only file (0600) and replaced atomically on every write.
/// A file that cannot be used is never deleted: `keepAside()` renames it next to where it was,
/// so what was in it can still be looked at.
class JsonFile {
public:
    explicit JsonFile(QString path);

    QString path() const { return m_path; }

    /// The file's object; an empty object when there is no file, nothing when the file cannot
    /// be read, holds something other than a JSON object, or something other than a file is in
    /// its place. A file readable by others is narrowed to its owner first.
    std::optional<QJsonObject> read() const;

    /// Renames a broken file (or whatever is in its place) to "<name>.corrupt-<UTC time>",
    /// owner-only, and returns the new path. When it cannot be renamed, it is left alone and
    /// every later write is refused, so the broken file is never overwritten.
    QString keepAside();

    /// Keeps the broken file aside and writes `object` in its place at once. When that fails,
    /// one console line says what the passenger loses (`loss`). False when nothing was written.
    bool replaceUnusable(const QJsonObject& object, const QString& loss);

    /// Replaces the file with `object` (through a temporary file and a rename), with read and
    /// write permission for its owner alone, also when it replaces a file that had others.
    /// False when nothing was written.
    bool write(const QJsonObject& object) const;

private:
    QString m_path;
    bool m_writesRefused = false;
};

} // namespace kit
