#pragma once

#include <QString>

/// Applies the brand at start-up: provides the library's fonts and styles every navigation
/// bar, bar button and search field, the back button and the status bar from the brand
/// object's roles.
class ORVBrandingHelper {
public:
    ORVBrandingHelper() = delete;

    /// The fonts, then the bars' colours, the hidden shadow line, the light status bar, the
    /// bar title and button fonts, the back picture and the search field font.
    static void setupBrandingForApplication();
    /// Provides the five Lato fonts of the library bundle: each is registered (once per
    /// process) when a font of its weight is first made.
    static void loadCustomFont();
    /// Registers the font file `fontName`.ttf of the library bundle for this process; false
    /// after writing "Failed to load font: ..." when it is missing or cannot be registered.
    /// A font registered once stays registered: a second call only confirms it.
    static bool loadCustomFontWithName(const QString& fontName);
};
