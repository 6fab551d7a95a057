#pragma once

#include "core/OrvantaLibraryDelegate.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>

/// One catalogue of every public image method of the artwork classes, read by the image tests,
/// the contact sheets and the artwork benchmark. Each family of drawings adds its entries in its
/// own file (`ArtworkCatalogue<Family>.cpp`) and one line in `ArtworkCatalogue.cpp`.
namespace artworkcatalogue {

/// A point of an image, in points, that must be clear or show one of the entry's colours.
struct Probe {
    QPointF at;
    int colour = 0;  // an index into the entry's colours, or kClear
    int alpha = 255; // how opaque a pixel of a colour is: below 255 for translucent parts
};
constexpr int kClear = -1;

using Colours = std::function<QList<QColor>()>;

/// What one public image method gives.
struct Entry {
    QString name;  // class and call, as a person reads it: "ORVXImage image"
    QString sheet; // the contact sheet it is shown on, one per family of drawings
    std::function<QImage()> make;
    QSizeF size; // of the image, in points
    // Every colour the image may show under the brand object installed when it is asked.
    Colours colours;
    QList<Probe> probes{};
    bool alwaysOriginal = false; // rendering mode: never tinted
    // Where the drawing's ink lies, in canvas units, for freeform figures; empty: not checked.
    QRectF inkBounds{};
    // The nominal size when `size` is another (a caller's maximum size); empty: `size`.
    QSizeF nominalSize{};
    // Shaded by gradients: any blend of `colours` may show, so only the probes check colours.
    bool shaded = false;
};

/// The colour the catalogue hands to methods that take a caller's colour, and the second one
/// for methods that take two.
QColor callerColour();
QColor secondCallerColour();

/// A colour role of the brand object installed now; missing when none is installed.
QColor brand(QColor (OrvantaLibraryDelegate::*role)() const);

/// Every entry, family by family.
QList<Entry> catalogue();
/// The sheet names in catalogue order, each once.
QList<QString> sheets();
/// The entries of one sheet.
QList<Entry> entriesOnSheet(const QString& sheet);

// The families.
QList<Entry> navigationEntries();
QList<Entry> menuEntries();
QList<Entry> glyphEntries();
QList<Entry> bookingEntries();
QList<Entry> addressEntries();
QList<Entry> orderEntries();
QList<Entry> furtherEntries();
QList<Entry> paymentEntries();
QList<Entry> logoAndCardEntries();

} // namespace artworkcatalogue
