#include "sim/StatePlace.h"

#include <QLatin1String>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace sim {

namespace {

/// Why a place on the way was left, in a console line's words.
const char* const kPathChanged =
    "a folder on the way was removed or moved and made again, or a link on the way changed";

/// Why nothing is written, when the path led elsewhere again while it was judged.
const char* const kChangedMeanwhile = "changed while it was judged";

/// The identity of the open file `file`; none when it cannot be told.
std::optional<FileIdentity> identityOf(const FileDescriptor& file) {
    struct stat status = {};
    if (::fstat(file.get(), &status) != 0) {
        return std::nullopt;
    }
    return FileIdentity{status.st_dev, status.st_ino};
}

} // namespace

StatePlace::StatePlace(QString path, StatePath start, std::unique_ptr<StateHold> hold, Say say,
                       std::function<QDateTime()> now)
    : m_path(std::move(path)), m_say(std::move(say)), m_now(std::move(now)), m_held(std::move(start.entry)),
      m_hold(std::move(hold)) {}

StatePlace::Judged StatePlace::judge() {
    StatePath found = StatePath::judge(m_path);
    if (leadsElsewhere(found)) {
        if (QString trouble = moveTo(found); !trouble.isEmpty()) {
            return {std::move(found), trouble};
        }
        // Judged again at the place the run holds now.
        found = StatePath::judge(m_path);
    }
    // It may lead elsewhere again by now: the next judgement takes that place.
    QString trouble = leadsElsewhere(found) ? QString::fromLatin1(kChangedMeanwhile) : whyNotWritten(found);
    return {std::move(found), trouble};
}

bool StatePlace::leadsElsewhere(const StatePath& found) const {
    return found.entry && (!m_held || found.entry->place() != m_held->place());
}

QString StatePlace::moveTo(const StatePath& found) {
    auto hold = std::make_unique<StateHold>(found.entry->place());
    if (hold->outcome() != StateHold::Outcome::Held) {
        // The run's path no longer leads to its place: a stand-in started on that place may
        // serve it.
        m_held.reset();
        m_hold.reset();
        const QString which =
            hold->outcome() == StateHold::Outcome::Failed
                ? QStringLiteral("which this stand-in cannot hold (%1)").arg(hold->error())
            : hold->holder() > 0
                ? QStringLiteral("which the stand-in of process %1 holds").arg(hold->holder())
                : QStringLiteral("which another stand-in holds");
        return QStringLiteral("now leads to another file, %1 (%2); nothing is written there")
            .arg(which, QLatin1String(kPathChanged));
    }
    // Judged again now that the run holds it: what lies there is as the last holder left it.
    StatePath there = StatePath::judge(m_path);
    if (!there.entry || there.entry->place() != found.entry->place()) {
        return QString::fromLatin1(kChangedMeanwhile);
    }
    // What the run did not write is never replaced: another run's state, say, whose accounts
    // would be lost.
    if (there.verdict == StatePath::Verdict::Own && !wroteFile(there)) {
        const std::optional<QString> aside = moveAside(there, QStringLiteral(".kept"));
        if (!aside) {
            return QStringLiteral("now leads to a file this stand-in did not write, which cannot be moved "
                                  "aside and is left as it is");
        }
        m_say(QStringLiteral("%1 now leads to a file this stand-in did not write; it is kept as %2")
                  .arg(m_path, *aside));
    }
    m_say(QStringLiteral("%1 now leads to another file than the one this stand-in held (%2); the stand-in "
                         "holds that one from now on and writes what it learns there")
              .arg(m_path, QLatin1String(kPathChanged)));
    m_held = std::move(there.entry);
    m_hold = std::move(hold);
    return {};
}

QString StatePlace::whyNotWritten(const StatePath& found) {
    switch (found.verdict) {
    case StatePath::Verdict::Own:
    case StatePath::Verdict::NotMadeYet:
        return {};
    case StatePath::Verdict::NoFolder:
        return QStringLiteral("cannot be written: the folder %1 does not exist").arg(found.missingFolder);
    case StatePath::Verdict::Refused:
        break;
    }
    return QStringLiteral("%1 and is left as it is").arg(QLatin1String(found.refusal));
}

bool StatePlace::wroteFile(const StatePath& found) const {
    return std::any_of(m_written.begin(), m_written.end(),
                       [&](const Written& written) { return found.entry->file() == written.identity; });
}

std::optional<QString> StatePlace::moveAside(const StatePath& found, const QString& kind) const {
    const QString stamp = m_now().toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    return found.entry->moveAside(kind + QLatin1Char('-') + stamp);
}

void StatePlace::wrote(FileDescriptor file) {
    const std::optional<FileIdentity> identity = identityOf(file);
    if (!m_held || !identity) {
        return;
    }
    const EntryPlace& place = m_held->place();
    const auto before = std::find_if(m_written.begin(), m_written.end(),
                                     [&](const Written& written) { return written.place == place; });
    if (before != m_written.end()) {
        before->identity = *identity;
        before->file = std::move(file);
    } else {
        m_written.push_back({place, *identity, std::move(file)});
    }
}

} // namespace sim
