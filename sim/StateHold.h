#pragma once

#include "sim/FileDescriptor.h"
#include "sim/JudgedEntry.h"

#include <QObject>
#include <QString>
#include <sys/types.h>

class QSocketNotifier;

namespace sim {

/// Holds a state file for one stand-in while it runs, as a database holds its data folder: a
/// second stand-in started on the same file learns which process holds it and leaves the file
/// alone. The hold is taken on the place the judgement of the state path reached (`StatePath`:
/// the folder it opened and the name in it), the place the stand-in reads and writes, so two
/// paths that lead to one file (through symbolic links, or spelled otherwise) hold one file, and
/// the hold and the file written cannot disagree (a run whose path comes to lead to another place
/// takes that place's hold before it writes there, `StatePlace`). It is a listening socket in the
/// system's abstract namespace named after that place (the folder's device and inode, and the
/// name), so nothing is written beside the file and the hold goes with the process however it ends
/// (SIGKILL too). Connections to it are taken and closed at once; they only tell the caller who
/// holds the file.
class StateHold : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        /// This process holds the file from now on.
        Held,
        /// Another process holds it (`holder`, 0 when it could not be told).
        HeldElsewhere,
        /// The hold could not be set up (`error`).
        Failed,
    };

    /// Takes the hold of the state file at `place`.
    explicit StateHold(const EntryPlace& place, QObject* parent = nullptr);
    ~StateHold() override;

    Outcome outcome() const { return m_outcome; }
    pid_t holder() const { return m_holder; }
    QString error() const { return m_error; }

    /// The name of the hold of the file at `place`.
    static QByteArray nameFor(const EntryPlace& place);

private:
    void takeConnections();

    Outcome m_outcome = Outcome::Failed;
    pid_t m_holder = 0;
    QString m_error;
    FileDescriptor m_socket;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace sim
