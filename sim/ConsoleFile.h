#pragma once

#include "sim/FileDescriptor.h"

#include <QString>

namespace sim {

/// The file the stand-in's console goes to (`--console`), opened for writing and emptied. Only a
/// regular file of its own is the stand-in's to empty, judged as its state file is (the
/// stand-in's user owns it and the owner may write it); where nothing lies, it is made (readable
/// and writable by its owner only). A file of its own that has other names (hard links) is left
/// as it is under those: a new file is made beside it and renamed over this name
/// (`JudgedEntry`). Whatever else lies at the name is left as it is, untouched,
/// and never opened: a symbolic link (whatever it leads to), a named pipe (never waited on), a
/// folder, a device, another user's file, a read-only file. The folders on the way are the
/// system's to find, as it finds them (after a folder's link, ".." goes back from where the link
/// led).
struct ConsoleFile {
    /// Opens the console file at `path`.
    static ConsoleFile open(const QString& path);

    /// The file, open for writing; not open when it is refused.
    FileDescriptor file;
    /// Why the file at the path is not the console's, in a console line's words (what follows
    /// its path); empty unless refused.
    QString refusal;
};

} // namespace sim
