/*
 * Prepares the application's look at launch. setupBrandingForApplication first arranges the font
 * faces. Then, when a brand delegate is installed, it fills the shared appearance's navigation
 * bar, bar buttons and search field from the brand's colours and fonts, and sets a light status
 * bar. loadCustomFont registers loaders rather than files: each face's file is looked up in the
 * library bundle and added to the font manager only when the kit first asks for that weight. A
 * cache keyed by file name makes later requests return at once.
 */
#include "shell/ORVBrandingHelper.h"

#include "artwork/icons/ORVNavigationItemBack.h"
#include "core/OrvantaLibrary.h"

#include "kit/foundation/Bundle.h"
#include "kit/ui/Appearance.h"
#include "kit/ui/Application.h"
#include "kit/ui/Font.h"
#include "kit/ui/Window.h"

#include <QHash>

namespace {

constexpr qreal kBarTitleFontSize = 17;
constexpr qreal kBarButtonFontSize = 17;
constexpr qreal kSearchFieldFontSize = 15;
/// The back picture's chevron stays whole; only what lies right of it stretches.
constexpr int kBackImageLeftCap = 26;

// A function-local static is built on first call, so the order in which statics are initialised
// does not matter.
const QString& fontFolder() {
    static const QString folder = QStringLiteral("fonts");
    return folder;
}

/// The fonts this process registered, by file name. Registration lasts as long as the process,
/// like the fonts themselves.
QHash<QString, int>& registeredFonts() {
    // Maps each face name to the id the font manager gave it.
    static QHash<QString, int> fonts;
    return fonts;
}

// A failure only logs a warning; the caller sees false.
void failed(const QString& description) {
    qWarning("Failed to load font: %s", qUtf8Printable(description));
}

} // namespace

void ORVBrandingHelper::setupBrandingForApplication() {
    // The faces are provided before the brand's font calls below, which ask for them. They are
    // provided even when there is no brand.
    loadCustomFont();
    const OrvantaLibraryDelegate* brand = OrvantaLibrary::delegate();
    if (!brand) {
        return;
    }
    kit::Appearance& appearance = kit::Appearance::sharedAppearance();
    appearance.navigationBar.barTintColor = brand->titleBarColor();
    appearance.navigationBar.tintColor = brand->titleBarActionColor();
    appearance.navigationBar.backgroundImage = QImage();
    appearance.navigationBar.shadowImage = QImage();
    kit::Application::sharedApplication().setStatusBarStyle(kit::StatusBar::Style::LightContent);
    appearance.navigationBar.titleColor = brand->titleBarTextColor();
    // Bar titles use semibold at 17, bar buttons regular at 17, and the search field regular at
    // 15.
    appearance.navigationBar.titleFont = brand->standardSemiBoldFontWithSize(kBarTitleFontSize);
    appearance.barButtonItem.titleFont = brand->standardFontWithSize(kBarButtonFontSize);
    // The back picture is drawn in the action colour, the same colour as the bar tint.
    appearance.barButtonItem.backButtonBackgroundImage =
        ORVNavigationItemBack::imageWithInsetAndColor(brand->titleBarActionColor());
    appearance.barButtonItem.backButtonBackgroundCapInsets = QMargins(kBackImageLeftCap, 0, 0, 0);
    appearance.searchField.font = brand->standardFontWithSize(kSearchFieldFontSize);
}

void ORVBrandingHelper::loadCustomFont() {
    // Each file's base name is paired with the weight it serves. All five go to the same system
    // family, so the weight alone selects the file.
    const std::pair<const char*, QFont::Weight> faces[] = {
        {"Lato-Black", QFont::Black},    {"Lato-Bold", QFont::Bold},         {"Lato-Light", QFont::Light},
        {"Lato-Regular", QFont::Normal}, {"Lato-Semibold", QFont::DemiBold},
    };
    for (const auto& [name, weight] : faces) {
        const QString fontName = QString::fromLatin1(name);
        // fontName is captured by value because the loader runs later, after this iteration's
        // variable is gone.
        kit::Font::provideFace(kit::Font::systemFamily(), weight,
                               [fontName] { return loadCustomFontWithName(fontName); });
    }
}

bool ORVBrandingHelper::loadCustomFontWithName(const QString& fontName) {
    // A repeated request for a registered face returns true without touching the bundle. For
    // example, a second request for "Lato-Bold" is answered from the cache.
    if (registeredFonts().contains(fontName)) {
        return true;
    }
    const QString fileName = fontName + QStringLiteral(".ttf");
    const kit::Bundle* bundle = OrvantaLibrary::libraryBundle();
    // When there is no library bundle, the path is empty and the error is reported the same way as
    // a missing file.
    const QString path =
        bundle ? bundle->pathForResource(fontName, QStringLiteral("ttf"), fontFolder()) : QString();
    if (path.isEmpty()) {
        failed(QStringLiteral("%1: the library bundle has no such font file").arg(fileName));
        return false;
    }
    const int id = kit::Font::addApplicationFont(path);
    // A negative id means the font manager rejected the file. Nothing is cached, so a later
    // request tries again.
    if (id < 0) {
        failed(QStringLiteral("%1: the font manager could not register it").arg(fileName));
        return false;
    }
    // The cache records only successful registrations.
    registeredFonts().insert(fontName, id);
    return true;
}
