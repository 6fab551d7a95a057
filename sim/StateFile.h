#pragma once

#include "sim/StateHold.h"
#include "sim/StatePath.h"
#include "sim/StatePlace.h"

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
/// The story of a run: `restore` reads the file at the path (the run's own, by design: the state
/// the last run left); each save judges the path again and writes where `StatePlace` decides (the
/// place the run holds; another place the path has come to lead to, once the run has taken it;
/// never a file the run did not write, nor one that is not the stand-in's); what cannot be
/// written stays in memory. A path that leads to no file the stand-in may write or make at start
/// is never written in that run.
///
/// Every line about the state is said one way (`say`): on the console, and as `said`, which the
/// stand-in passes on to the terminal it was started with. Why a save does not reach the file is
/// said once for each new reason, and once more when saving works again.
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
    /// a line says where it went.
    /// Anything else (a folder, a named pipe, a device, a link that leads nowhere, another user's
    /// file, a read-only file, a file it may not read, a file it cannot rename, a path whose
    /// folder does not exist) is left alone and never written in this run: a line says so and the
    /// state is kept in memory only.
    bool restore();
    /// Writes the service's accounts and orders where `StatePlace` decides; false when the file
    /// cannot (or may not) be written, with a line when the reason is new. The file judged is
    /// replaced in the folder judged (a new file renamed over it there) only while it still lies
    /// at its name; when something else lies there by then, the path is judged again.
    bool save();
    /// From now on saves once after each burst of requests that may change something (any
    /// method other than GET and HEAD) and whenever `stateChanged` is called.
    void saveOnChanges();
    /// Something changed outside a request (orders moved on by the clock).
    void stateChanged();
    /// Writes now, pending save or not. Whether it wrote.
    bool saveNow();
    /// Writes once more as the stand-in stops; when it cannot, a line says the last changes are
    /// not saved.
    void saveAsItStops();

    static QJsonObject capture(BookingService& service);

    /// Runs `step` at each save between judging the path and replacing the file (a test's way to
    /// change what lies at the path meanwhile).
    void setBeforeReplacing(std::function<void()> step) { m_beforeReplacing = std::move(step); }

Q_SIGNALS:
    /// A line about the state (without the stand-in's name), as the console says it.
    void said(const QString& line);

private:
    /// Writes the state where the place decides; why it could not, empty when it wrote.
    QString write();
    /// Says why saves do not reach the file (`why`, empty when this one did) when that is new.
    void report(const QString& why);
    /// Leaves the path as it is for the rest of the run, saying `why` (what follows the path).
    void keepInMemoryOnly(const QString& why);
    /// Says `line` on the console and as `said`.
    void say(const QString& line);
    /// The state in a file's contents; nothing when it is not a state file this class wrote.
    static std::optional<QJsonObject> stateIn(const QByteArray& contents);

    BookingService& m_service;
    QString m_path;
    /// Why the run writes no file (what follows the path in a line); empty unless it never does.
    QString m_neverWritten;
    /// Why saves do not reach the file, as last said; empty while they do.
    QString m_trouble;
    bool m_savePending = false;
    std::function<void()> m_beforeReplacing;
    /// Where the state is written.
    StatePlace m_place;
};

} // namespace sim
