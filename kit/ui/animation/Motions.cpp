#include "kit/ui/animation/Motions.h"

#include "kit/net/PassengerChanges.h"

#include <QPointer>
#include <QScopeGuard>
#include <vector>

namespace kit {

namespace {

struct Running {
    QPointer<QObject> motion;
    Motions::FinishNow finishNow;
};

// Never destroyed: a motion may still end (a scroll view destroyed) while the process ends.
std::vector<Running>& running() {
    static auto* motions = new std::vector<Running>;
    return *motions;
}

bool s_finishing = false;

} // namespace

void Motions::started(QObject* motion, FinishNow finishNow) {
    std::erase_if(running(),
                  [motion](const Running& entry) { return entry.motion.isNull() || entry.motion == motion; });
    running().push_back({motion, std::move(finishNow)});
    if (endsAtOnce()) {
        finishAll();
    }
}

void Motions::ended(const QObject* motion) {
    std::erase_if(running(), [motion](const Running& entry) { return entry.motion.data() == motion; });
}

void Motions::finishAll() {
    if (s_finishing) {
        return;
    }
    s_finishing = true;
    const auto done = qScopeGuard([] { s_finishing = false; });
    for (int round = 0; round < kRounds; ++round) {
        // A copy: a completion starts and ends motions (a dialog that closes starts the next one's slide).
        const std::vector<Running> now = running();
        bool endedAny = false;
        for (const Running& entry : now) {
            if (entry.motion && entry.finishNow()) {
                endedAny = true;
            }
        }
        if (!endedAny) {
            return;
        }
    }
    qWarning("kit::Motions: completions still started motions after %d rounds at the end; left running",
             kRounds);
}

bool Motions::endsAtOnce() {
    return PassengerChanges::isEnding();
}

} // namespace kit
