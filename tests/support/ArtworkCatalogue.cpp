/*
 * Provides the catalogue's shared pieces: two fixed caller colours, a lookup of a brand colour
 * through the installed library delegate, and the assembly of every family's entries with views by
 * sheet. catalogue() calls all nine family functions on each call, and sheets() and
 * entriesOnSheet() call catalogue() again each time.
 */
#include "support/ArtworkCatalogue.h"

#include "core/OrvantaLibrary.h"

namespace artworkcatalogue {

QColor callerColour() {
    return {230, 120, 30};
}

QColor secondCallerColour() {
    return {40, 90, 200};
}

// The role is a pointer to a delegate member function, called on whichever delegate is installed
// at the moment of the call; with none installed the result is an invalid QColor.
QColor brand(QColor (OrvantaLibraryDelegate::*role)() const) {
    const OrvantaLibraryDelegate* delegate = OrvantaLibrary::delegate();
    return delegate != nullptr ? (delegate->*role)() : QColor();
}

QList<Entry> catalogue() {
    QList<Entry> all;
    // This list fixes both the catalogue's order and, through it, the order of sheets.
    for (const auto& family : {navigationEntries, menuEntries, glyphEntries, bookingEntries, addressEntries,
                               orderEntries, furtherEntries, paymentEntries, logoAndCardEntries}) {
        all += family();
    }
    return all;
}

QList<QString> sheets() {
    QList<QString> names;
    for (const Entry& entry : catalogue()) {
        // The linear check keeps each sheet at its first appearance, so a family whose entries
        // span sheets does not reorder them.
        if (!names.contains(entry.sheet)) {
            names.append(entry.sheet);
        }
    }
    return names;
}

QList<Entry> entriesOnSheet(const QString& sheet) {
    QList<Entry> entries;
    for (const Entry& entry : catalogue()) {
        if (entry.sheet == sheet) {
            entries.append(entry);
        }
    }
    return entries;
}

} // namespace artworkcatalogue
