#pragma once

#include "sim/StateHold.h"
#include "sim/StatePath.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace sim {

class BookingService;

/// What the stand-in has learnt, kept in a file of its own between runs, so a second run knows
/// the accounts an application registered in the first: the passengers' accounts (with their
/// payment methods as the service lists them, and each card's last valid day; never a card
/// number or code, which the stand-in does not hold; and the social identities bound to each)
/// and their orders. The file is JSON, readable by its owner only, and replaced whole at each
/// save.
///
/// A run writes the place its path leads to (the folder the judgement opened, held open, and the
/// name in it) while it holds that place (`StateHold`: one stand-in writes a place at a time). A
/// path that leads to no file the stand-in may write or make at start (something not its own
/// lies there, its folder does not exist) is never written in that run. When the path comes to
/// lead to another place during the run (a folder on the way removed or moved and made again, a
/// link on the way pointed elsewhere), a save takes that place's hold and writes there from then
/// on, with a console line, having moved aside a file there that is no state file, as at start;
/// while another stand-in holds it (or it cannot be held), nothing is written there, a console
/// line says so and the next save judges again.
///
/// Each line that says what the stand-in learns is not saved (a path it may not write, a save
/// that failed, the last save as it stops) also goes out as `notSaved`.
class StateFile : public QObject {
    Q_OBJECT
public:
    /// Over what `path` leads to now, held by none at first.
    StateFile(BookingService& service, QString path, QObject* parent = nullptr);
    /// Over what `path` led to as the run judged it at its start (`start`, the judgement `hold`
    /// was taken on; none when the caller took no hold).
    StateFile(BookingService& service, QString path, StatePath start, std::unique_ptr<StateHold> hold,
              QObject* parent = nullptr);

    /// Takes the accounts and orders of the file into the service; ids it handed out before stay
    /// taken (also payment ids that only an order still shows). An account the file holds more
    /// than once under its id (as an older build wrote a built-in account whose e-mail changed)
    /// comes back once, as its passenger changed it, with the orders of every copy
    /// (`KeptAccounts`). The social identities bound to an account come back bound to it; a file
    /// that keeps none with its accounts (an older build's) leaves bound those the stand-in starts
    /// with. False, changing nothing, when there is no file or it is not one this class wrote. A
    /// symbolic link is followed, also to a file not made yet. Only a regular file of its own
    /// (the stand-in's user owns it and the owner may write it; `StatePath`) is the stand-in's:
    /// one of another kind (truncated, or some other file) is renamed to
    /// "<name>.unreadable-<UTC time>" in its own folder (behind any link), never overwritten, and
    /// a console line says where it went.
    /// Anything else (a folder, a named pipe, a device, a link that leads nowhere, another user's
    /// file, a read-only file, a file it may not read, a file it cannot rename, a path whose
    /// folder does not exist) is left alone and never written in this run: a console line says so
    /// and the state is kept in memory only.
    bool restore();
    /// Writes the service's accounts and orders; false when the file cannot (or may not) be
    /// written. The path is judged again first, as `restore` judges it: whatever lies there by
    /// now that is not the stand-in's (another user's file, a read-only file, a link that leads
    /// nowhere, a link into a folder that does not exist, a place another stand-in holds, ...)
    /// is left alone and the state stays in memory, with a console line when that verdict is new;
    /// the next save judges again. A link to a file not made yet at the run's place that was not
    /// there at start is written through, with a console line when that verdict is new. The file judged is
    /// replaced in the folder judged (a new file renamed over it there) only while it still lies at its name;
    /// when something else lies there by then, the path is judged again.
    bool save();
    /// From now on saves once after each burst of requests that may change something (any
    /// method other than GET and HEAD) and whenever `stateChanged` is called.
    void saveOnChanges();
    /// Something changed outside a request (orders moved on by the clock).
    void stateChanged();
    /// Writes now, pending save or not; a console line when it cannot. Whether it wrote.
    bool saveNow();
    /// Writes once more as the stand-in stops; when it cannot, a line says the last changes are
    /// not saved.
    void saveAsItStops();

    static QJsonObject capture(BookingService& service);

    /// Runs `step` at each save between judging the path and replacing the file (a test's way to
    /// change what lies at the path meanwhile).
    void setBeforeReplacing(std::function<void()> step) { m_beforeReplacing = std::move(step); }

Q_SIGNALS:
    /// A console line (without the stand-in's name) that says what it learns is not saved.
    void notSaved(const QString& line);

private:
    enum class Written { Yes, No, Refused };

    /// Saves as `save` does; `Refused` when the path is not the stand-in's to write.
    Written write();
    /// What the path leads to now; where that is another place than the run's, the run takes it
    /// first (`moveTo`) and it is judged there. Nothing when the run cannot take it.
    std::optional<StatePath> judgeAtItsPlace();
    /// Makes the place `found` reached the run's, taking its hold and moving aside a file there
    /// that is no state file; false, with a console line, when it cannot.
    bool moveTo(StatePath& found);
    /// The contents of the file `found` at the path when it is the stand-in's own; else nothing,
    /// and a path that holds something not the stand-in's is kept in memory.
    std::optional<QByteArray> read(const StatePath& found);
    /// The state in a file's contents; nothing when it is not a state file this class wrote.
    static std::optional<QJsonObject> stateIn(const QByteArray& contents);
    /// Leaves the path as it is, says `why` on the console and never writes it.
    void keepInMemory(const char* why);
    /// Moves the file `found` aside, or keeps the path in memory when it cannot.
    void setAside(const StatePath& found);
    /// Renames the file `found` to "<name>.unreadable-<UTC time>"; the path it has then, or
    /// nothing when it was not moved.
    std::optional<QString> moveAside(const StatePath& found) const;
    /// Takes `found` as the verdict the run starts from.
    void startFrom(const StatePath& found);
    /// Says `found`'s verdict on the console when it is new and worth a line.
    void tell(const StatePath& found);
    /// Where what the stand-in learns is kept, as a console line tells.
    enum class Kept { InTheFile, InMemoryOnly };
    /// Says the verdict `line` on the console when it is new (none when it is empty).
    void tell(const QString& line, Kept kept);
    /// Says `line` on the console; one that tells what the stand-in learns is kept in memory only
    /// goes out as `notSaved` too.
    void say(const QString& line, Kept kept = Kept::InTheFile);
    /// The console line that says what a save does with the path, judged `found`; none for the
    /// stand-in's own file, or for a file not made yet that the path itself names.
    QString verdictLine(const StatePath& found) const;
    /// Whether `found` reached a place other than the run's.
    bool leadsElsewhere(const StatePath& found) const;

    BookingService& m_service;
    QString m_path;
    /// Where the run keeps its file, as its start (or the move to it) judged it; none when it
    /// writes no file.
    std::optional<JudgedEntry> m_held;
    /// The hold of that place; none when the caller took none at start.
    std::unique_ptr<StateHold> m_hold;
    /// Why the run writes no file, in a console line's words, when it holds none.
    QString m_notHeld;
    bool m_savePending = false;
    /// The path was not a file of ours at start and stayed as it was: it is never written.
    bool m_inMemoryOnly = false;
    /// The console line of the last verdict; empty when it had none (the stand-in's own file).
    QString m_verdictLine;
    std::function<void()> m_beforeReplacing;
};

} // namespace sim
