#include "shell/ORVBrandingHelper.h"

#include "artwork/icons/ORVNavigationItemBack.h"
#include "core/OrvantaLibrary.h"

#include "kit/foundation/Bundle.h"
#include "kit/ui/Appearance.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"

#include <QFontDatabase>
#include <QHash>

namespace {

constexpr qreal kBarTitleFontSize = 17;
constexpr qreal kBarButtonFontSize = 17;
constexpr qreal kSearchFieldFontSize = 15;
/// The back picture's chevron stays whole; only what lies right of it stretches.
constexpr int kBackImageLeftCap = 26;

const QString& fontFolder() {
    static const QString folder = QStringLiteral("fonts");
    return folder;
}

/// The fonts this process registered, by file name. Registration lasts as long as the process,
/// like the fonts themselves.
QHash<QString, int>& registeredFonts() {
    static QHash<QString, int> fonts;
    return fonts;
}

void failed(const QString& description) {
    qWarning("Failed to load font: %s", qUtf8Printable(description));
}

} // namespace

void ORVBrandingHelper::setupBrandingForApplication() {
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
    appearance.navigationBar.titleFont = brand->standardSemiBoldFontWithSize(kBarTitleFontSize);
    appearance.barButtonItem.titleFont = brand->standardFontWithSize(kBarButtonFontSize);
    appearance.barButtonItem.backButtonBackgroundImage =
        ORVNavigationItemBack::imageWithInsetAndColor(brand->titleBarActionColor());
    appearance.barButtonItem.backButtonBackgroundCapInsets = QMargins(kBackImageLeftCap, 0, 0, 0);
    appearance.searchField.font = brand->standardFontWithSize(kSearchFieldFontSize);
}

void ORVBrandingHelper::loadCustomFont() {
    for (const char* name : {"Lato-Black", "Lato-Bold", "Lato-Light", "Lato-Regular", "Lato-Semibold"}) {
        loadCustomFontWithName(QString::fromLatin1(name));
    }
}

bool ORVBrandingHelper::loadCustomFontWithName(const QString& fontName) {
    if (registeredFonts().contains(fontName)) {
        return true;
    }
    const QString fileName = fontName + QStringLiteral(".ttf");
    const kit::Bundle* bundle = OrvantaLibrary::libraryBundle();
    const QByteArray data =
        bundle ? bundle->dataForResource(fontName, QStringLiteral("ttf"), fontFolder()) : QByteArray();
    if (data.isEmpty()) {
        failed(QStringLiteral("%1: the library bundle has no such font file").arg(fileName));
        return false;
    }
    const int id = QFontDatabase::addApplicationFontFromData(data);
    if (id < 0) {
        failed(QStringLiteral("%1: the font manager could not register it").arg(fileName));
        return false;
    }
    registeredFonts().insert(fontName, id);
    return true;
}
