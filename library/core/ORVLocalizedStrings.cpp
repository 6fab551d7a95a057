/*
 * Keeps the installed lookup in one shared registry entry; stringForKey calls it when set, else
 * returns the empty text.
 */
#include "core/ORVLocalizedStrings.h"

#include "kit/foundation/SharedRegistry.h"

namespace {

struct InstalledLookup {
    ORVLocalizedStrings::Lookup lookup;
};

} // namespace

QString ORVLocalizedStrings::stringForKey(const QString& key) {
    const Lookup& lookup = kit::shared<InstalledLookup>().lookup;
    return lookup ? lookup(key) : QString(QLatin1String(""));
}

void ORVLocalizedStrings::setLookup(Lookup lookup) {
    kit::shared<InstalledLookup>().lookup = std::move(lookup);
}
