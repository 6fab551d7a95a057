#pragma once

#include "sim/JudgedEntry.h"

#include <QFile>
#include <QString>
#include <memory>
#include <optional>

namespace sim {

/// What lies at the state file's path, judged as the stand-in judges it each time before it reads
/// or replaces the file: the file behind any symbolic link, judged on the file opened. Only a
/// regular file of its own (the stand-in's user owns it and the owner may write it) is the
/// stand-in's; where nothing lies (also behind a link: a link to a file not made yet is a file not
/// made yet, which a save makes where the link leads) it may make the file. Anything else (a
/// folder, a named pipe, a device, a link that leads nowhere because its links loop, another
/// user's file, a read-only file, a file it may not read) is refused.
///
/// The path is walked here name by name, as the system walks it: each link (of a folder on the
/// way or of the file) is followed where it lies, and ".." goes back from the folder reached,
/// also from the one a link led to. The folder that holds the last name is opened and kept
/// (`entry`): the file is read, replaced or moved aside in that folder alone, and only while what
/// was judged still lies at that name, whatever the path names by then. The console names what
/// was reached as the path spells it, folder links and all, save where ".." goes back over a
/// link: from there on it spells the folders the link led to, as the system went.
struct StatePath {
    enum class Verdict {
        /// The stand-in's own file: `file` is open for reading.
        Own,
        /// Nothing lies there: a save makes the file.
        NotMadeYet,
        /// The folder that would hold the file does not exist (`missingFolder`).
        NoFolder,
        /// What lies there is not the stand-in's (`refusal`).
        Refused,
    };

    /// Judges what `path` names now; never blocks on a pipe.
    static StatePath judge(const QString& path);

    Verdict verdict = Verdict::Refused;
    /// The file at the path, open for reading, when it is the stand-in's.
    std::unique_ptr<QFile> file;
    /// Where the stand-in's file lies or is to be made; none when it may not be written.
    std::optional<JudgedEntry> entry;
    /// Whether the last name on the way is a symbolic link, which led to `entry`.
    bool throughLink = false;
    /// Why what lies at the path is not the stand-in's, in a console line's words; null unless
    /// refused.
    const char* refusal = nullptr;
    /// The first folder on the way that does not exist, as the console names it.
    QString missingFolder;
};

} // namespace sim
