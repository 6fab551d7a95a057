#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMargins>
#include <optional>

namespace kit {

/// The styling every navigation bar, bar button and search field takes when it is made. The
/// application sets these values once at start-up, before its first screen exists.
class Appearance {
public:
    struct NavigationBarStyle {
        /// The bar's fill.
        QColor barTintColor{247, 247, 247};
        /// The colour of the bar's buttons.
        QColor tintColor{0, 122, 255};
        QFont titleFont;
        QColor titleColor{Qt::black};
        /// Drawn over the whole bar when set and not empty; the fill shows otherwise.
        QImage backgroundImage;
        /// The line under the bar: unset draws the default hairline, an empty image none.
        std::optional<QImage> shadowImage;
    };

    struct BarButtonStyle {
        QFont titleFont;
        /// The picture behind the back button (its chevron); unset draws a plain chevron.
        QImage backButtonBackgroundImage;
        /// The part of the back picture kept unstretched (the left inset holds the chevron).
        QMargins backButtonBackgroundCapInsets;
    };

    struct SearchFieldStyle {
        QFont font;
    };

    Appearance();

    static Appearance& sharedAppearance();

    NavigationBarStyle navigationBar;
    BarButtonStyle barButtonItem;
    SearchFieldStyle searchField;
};

} // namespace kit
