/*
 * Answers the brand's colour roles with fixed values. Repeated blues come from two file constants,
 * one-off shades are written inline, and translucent whites come from whiteAt. The production
 * switch is read from the shared API client on each call, and the light-app switch is always
 * false.
 */
#include "LibraryImplementation.h"

#include "core/OrvantaAPIClient.h"

namespace {

// The brand's blue and its shades.
const QColor kBrandBlue(0x44, 0xC8, 0xF5);
// The darker shade serves the highlighted primary button and the dark primary icon.
const QColor kBrandBlueDark(0x39, 0xAA, 0xD0);

// Alpha runs from 0 (clear) to 1 (opaque) and keeps white's colour channels.
QColor whiteAt(float alpha) {
    QColor colour(Qt::white);
    colour.setAlphaF(alpha);
    return colour;
}

} // namespace

// A black title bar carries brand-blue text and white actions.
QColor LibraryImplementation::titleBarColor() const {
    return Qt::black;
}
QColor LibraryImplementation::readableAgainstBackgroundColor() const {
    return Qt::white;
}
QColor LibraryImplementation::titleBarActionColor() const {
    return Qt::white;
}
QColor LibraryImplementation::primaryButtonColor() const {
    return kBrandBlue;
}
QColor LibraryImplementation::primaryButtonColorHighlighted() const {
    return kBrandBlueDark;
}
QColor LibraryImplementation::primaryButtonTextColor() const {
    return Qt::white;
}
QColor LibraryImplementation::flapperColor() const {
    return QColor(0x2D, 0x4C, 0x5B);
}
QColor LibraryImplementation::titleBarTextColor() const {
    return kBrandBlue;
}
QColor LibraryImplementation::primaryIconColorDark() const {
    return kBrandBlueDark;
}
QColor LibraryImplementation::primaryIconColorDarkHighlighted() const {
    return QColor(0x4C, 0xB6, 0xDA);
}
QColor LibraryImplementation::primaryIconColor() const {
    return kBrandBlue;
}
QColor LibraryImplementation::primaryButtonColorDark() const {
    return QColor(0x2F, 0x8B, 0xAB);
}
QColor LibraryImplementation::menuLoginTextColor() const {
    return Qt::white;
}
QColor LibraryImplementation::menuLoginBorderColor() const {
    // The login border is half-opaque white, while the logged-in background below uses a fainter
    // 0.3.
    return whiteAt(0.5F);
}
QColor LibraryImplementation::menuLoggedInTextColor() const {
    return Qt::white;
}
QColor LibraryImplementation::menuLoggedInBackgroundColor() const {
    return whiteAt(0.3F);
}

bool LibraryImplementation::useProduction() const {
    // Nothing is cached, so a change on the client shows at the next call.
    return OrvantaAPIClient::sharedClient().useProduction();
}

bool LibraryImplementation::isLightApp() const {
    return false;
}
