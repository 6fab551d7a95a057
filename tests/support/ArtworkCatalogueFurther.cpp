// The further drawings no screen asks for yet: taxi front, circled chevron, circled telephone and
// the four check-box states.
#include "support/ArtworkCatalogue.h"

#include "artwork/icons/ORVCheckBoxImage.h"
#include "artwork/icons/ORVMapCallIcon.h"
#include "artwork/icons/ORVSearchCarImage.h"
#include "artwork/icons/ORVTeaserCircleArrow.h"
#include "core/ORVAppUtil.h"

namespace artworkcatalogue {

namespace {

// The expected colour depends on which app is running: the primary button colour for Dunstave,
// checked first, the title bar colour for Gondrel, and white for any other.
QColor searchCarColour() {
    if (ORVAppUtil::isDunstaveApp()) {
        return brand(&OrvantaLibraryDelegate::primaryButtonColor);
    }
    if (ORVAppUtil::isGondrelApp()) {
        return brand(&OrvantaLibraryDelegate::titleBarColor);
    }
    return Qt::white;
}

// All four check-box states expect the colour readable against the background, read when asked
// for.
const Colours kReadable = [] {
    return QList<QColor>{brand(&OrvantaLibraryDelegate::readableAgainstBackgroundColor)};
};

// The frame, and a point on the check mark's long arm.
const Probe kFrame{{1, 11}};
// A point on the check mark: the checked states expect ink there, the unchecked box expects it
// clear.
const QPointF kCheckArm(13.2, 10.35);

} // namespace

// The unchecked box alone asserts its whole inside clear; the highlighted states check only the
// frame and, when checked, the arm, so their insides may show anything among the entry's colours.
QList<Entry> furtherEntries() {
    return {
        {"SearchCarImage",
         "further",
         [] { return ORVSearchCarImage::image(); },
         {44, 34},
         [] { return QList<QColor>{searchCarColour()}; },
         // Windscreen, front face, side wall, roof sign, a grille bar, the sign's window.
         {{{22, 9}, kClear}, {{22, 16.5}, kClear}, {{0.5, 20}}, {{22, 0.5}}, {{22, 19}}, {{22, 2.3}, kClear}},
         false,
         {0, 0, 88, 68}},
        {"TeaserCircleArrow",
         "further",
         [] { return ORVTeaserCircleArrow::imageWithColor(callerColour()); },
         {20, 20},
         [] { return QList<QColor>{callerColour()}; },
         {{{10, 0.5}}, {{10.5, 8.25}}, {{5, 10}, kClear}, {{12.25, 10}}},
         false,
         {0, 0, 40, 40}},
        {"MapCallIcon",
         "further",
         [] { return ORVMapCallIcon::image(); },
         {36, 36},
         [] {
             // Two greys: index 1, the lighter one, is expected at (18, 0.5) on the top edge, and
             // index 0, the darker one, at (12.88, 12.79).
             return QList<QColor>{QColor::fromRgbF(0.492, 0.492, 0.492, 1),
                                  QColor::fromRgbF(0.742, 0.742, 0.742, 1)};
         },
         {{{18, 0.5}, 1}, {{12.88, 12.79}}, {{27, 15}, kClear}}},
        {"CheckBoxChecked",
         "further",
         [] {
             // Asked for at the 22x22 size the entry records, so the size is also the nominal one.
             return ORVCheckBoxImage::checkedCheckboxWithSize({22, 22});
         },
         {22, 22},
         kReadable,
         {kFrame, {kCheckArm}, {{5, 5}, kClear}}},
        {"CheckBoxUnchecked",
         "further",
         [] {
             // The unchecked box gives ink bounds of 44x44 canvas units for its 22x22-point image.
             return ORVCheckBoxImage::uncheckedCheckboxWithSize({22, 22});
         },
         {22, 22},
         kReadable,
         // The frame alone: everything inside is clear.
         {kFrame, {kCheckArm, kClear}, {{5, 5}, kClear}, {{11, 11}, kClear}},
         false,
         {0, 0, 44, 44}},
        {"CheckBoxHighlightedChecked",
         "further",
         [] {
             // Highlighted and checked: frame and arm only.
             return ORVCheckBoxImage::highlightedCheckedCheckboxWithSize({22, 22});
         },
         {22, 22},
         kReadable,
         {kFrame, {kCheckArm}}},
        {"CheckBoxHighlightedUnchecked",
         "further",
         [] {
             // Highlighted and unchecked: only the frame is probed.
             return ORVCheckBoxImage::highlightedUncheckedCheckboxWithSize({22, 22});
         },
         {22, 22},
         kReadable,
         {kFrame}},
    };
}

} // namespace artworkcatalogue
