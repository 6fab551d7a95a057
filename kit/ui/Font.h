#pragma once

#include <QFont>
#include <QString>

namespace kit {

/// Fonts in points, where a point is one logical pixel. Every font of the interface is set in
/// pixel sizes: Qt's point sizes would render 4/3 too large on the phone-sized window.
class Font {
public:
    /// The family at `points` in the given weight.
    static QFont withSize(const QString& family, qreal points, QFont::Weight weight = QFont::Normal);
    /// A copy of `font` at `points`.
    static QFont resized(const QFont& font, qreal points);
    /// The interface's own font (Lato) at `points`.
    static QFont systemFontOfSize(qreal points);
    static QFont boldSystemFontOfSize(qreal points);
    static QFont semiboldSystemFontOfSize(qreal points);
    /// The size of `font` in points (its pixel size, or its point size when it has none).
    static qreal pointSize(const QFont& font);

    static const QString& systemFamily();
};

} // namespace kit
