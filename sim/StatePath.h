#pragma once

#include <QFile>
#include <QString>
#include <memory>

namespace sim {

/// What lies at the state file's path, judged as the stand-in judges it each time before it reads
/// or replaces the file: the file behind any symbolic link, judged on the file opened (whatever the
/// path names by then). Only a regular file of its own (the stand-in's user owns it and the owner
/// may write it) is the stand-in's; where nothing lies (`stat` says ENOENT, also behind a link) it
/// may make the file. Anything else (a folder, a named pipe, a device, a link that leads nowhere
/// because its links loop, another user's file, a read-only file, a file it may not read) is
/// refused.
struct StatePath {
    /// Judges what `path` names now; never blocks on a pipe.
    static StatePath judge(const QString& path);

    /// The file at the path, open for reading, when it is the stand-in's; null when nothing lies
    /// there or what lies there is refused.
    std::unique_ptr<QFile> file;
    /// Why what lies at the path is not the stand-in's, in a console line's words; null when it is
    /// (or nothing lies there).
    const char* refusal = nullptr;
};

} // namespace sim
