/*
 * The single shared ShotLayouts collects layout facts per screen and per phone. record ignores
 * every profile except the two compared phones and fails the test at once for each cut text. It
 * then stores the facts and calls check, which compares only once both phones are there. Shooting
 * a screen again on the same phone replaces its facts and runs the comparison again.
 */
#include "support/ShotLayouts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace testsupport {

ShotLayouts& ShotLayouts::shared() {
    static ShotLayouts layouts;
    return layouts;
}

void ShotLayouts::record(const QString& screen, const QString& profile, const QWidget& window) {
    // Shots on other profiles are neither stored nor compared.
    if (profile != kLargerPhone && profile != kSmallerPhone) {
        return;
    }
    const LayoutFacts facts = m_check.read(window);
    for (const QString& cut : facts.cutTexts) {
        ADD_FAILURE() << screen.toStdString() << " at " << profile.toStdString() << ": " << cut.toStdString();
    }
    // insert replaces the facts of an earlier shot of this screen on this phone.
    m_facts[screen].insert(profile, facts);
    check(screen);
}

void ShotLayouts::check(const QString& screen) const {
    const QHash<QString, LayoutFacts>& shots = m_facts.value(screen);
    if (!shots.contains(kLargerPhone) || !shots.contains(kSmallerPhone)) {
        return;
    }
    for (const QString& fault : LayoutCheck::compare(shots.value(kLargerPhone), shots.value(kSmallerPhone))) {
        ADD_FAILURE() << screen.toStdString() << " at " << kSmallerPhone.toStdString() << ": "
                      << fault.toStdString();
    }
}

QStringList ShotLayouts::unpaired() const {
    QStringList screens;
    for (auto shots = m_facts.begin(); shots != m_facts.end(); ++shots) {
        if (!shots->contains(kSmallerPhone)) {
            screens.append(shots.key());
        }
    }
    // Sorted so the list comes out in the same order on every run.
    std::sort(screens.begin(), screens.end());
    return screens;
}

} // namespace testsupport
