#pragma once

#include "sim/FileDescriptor.h"
#include "sim/StateHold.h"
#include "sim/StatePath.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sim {

/// Where a run writes its state: the one place that decides it. The run writes the place its path
/// leads to (the folder the judgement opened, held open, and the name in it) while it holds that
/// place for itself (`StateHold`), starting with the place its start judged and held.
///
/// When the path comes to lead to another place during the run (a folder on the way removed or
/// moved and made again, a link on the way pointed elsewhere), the run takes that place's hold,
/// lets its own go and writes there from then on. A file lying there that the run did not write
/// (another run's state, whatever else) is never replaced: it is moved aside in its folder as
/// "<name>.kept-<UTC time>" first. A file counts as the run's only while it is the very file the
/// run last wrote at a place (its device and inode; the run keeps it open, so no other file takes
/// them). While another stand-in holds that place (or it cannot be held), nothing is written
/// there, and the run lets go of its own place as well, so that a stand-in started on it may
/// serve it; the next judgement tries again.
class StatePlace {
public:
    /// Says a line about the state (on the console, and on the run's terminal).
    using Say = std::function<void(const QString& line)>;

    /// Over `path` as the run's start judged it (`start`, held by `hold`; none when the caller
    /// took none); `now` stamps the names of the files moved aside.
    StatePlace(QString path, StatePath start, std::unique_ptr<StateHold> hold, Say say,
               std::function<QDateTime()> now);

    /// What lies at the path, judged where the run writes, and why nothing may be written there.
    struct Judged {
        StatePath found;
        /// Why the state is not written there, in a console line's words (what follows the path);
        /// empty when `found.entry` is the run's place, to be replaced or made.
        QString trouble;
    };
    /// Judges the path now; where it leads to another place, the run takes that place first.
    Judged judge();
    /// Moves the file `found` aside in its own folder as "<name><kind>-<UTC time>" (kind
    /// ".unreadable" or ".kept"), while it still lies at its name; the path it has then, or
    /// nothing when it could not be moved.
    std::optional<QString> moveAside(const StatePath& found, const QString& kind) const;
    /// `file`, just renamed in at the run's place, is the run's from now on.
    void wrote(FileDescriptor file);

    /// Why what `found` judged may not be written, in a console line's words (what follows the
    /// path); empty for the stand-in's own file or one not made yet.
    static QString whyNotWritten(const StatePath& found);

private:
    /// Makes the place `found` reached the run's: takes its hold and moves aside a file there that
    /// the run did not write. Why it could not, empty when it did.
    QString moveTo(const StatePath& found);
    /// Whether the file `found` judged is one this run wrote.
    bool wroteFile(const StatePath& found) const;
    /// Whether `found` reached a place the run does not hold.
    bool leadsElsewhere(const StatePath& found) const;

    QString m_path;
    Say m_say;
    std::function<QDateTime()> m_now;
    /// Where the run writes, as the judgement that made it the run's found it; none while it
    /// holds none.
    std::optional<JudgedEntry> m_held;
    /// The hold of that place; none when the caller took none at start.
    std::unique_ptr<StateHold> m_hold;
    /// The file the run last wrote at each place it wrote, kept open.
    struct Written {
        EntryPlace place;
        FileIdentity identity;
        FileDescriptor file;
    };
    std::vector<Written> m_written;
};

} // namespace sim
