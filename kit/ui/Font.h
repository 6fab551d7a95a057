#pragma once

#include <QFont>
#include <QString>
#include <functional>

namespace kit {

/// Fonts in points, where a point is one logical pixel. Every font of the interface is set in
/// pixel sizes: Qt's point sizes would render 4/3 too large on the phone-sized window.
///
/// Bundled faces can be provided instead of registered: a provided face is registered with the
/// font database the first time a font of its family and weight is made here, so faces no
/// screen uses cost nothing.
class Font {
public:
    /// The family at `points` in the given weight.
    static QFont withSize(const QString& family, qreal points, QFont::Weight weight = QFont::Normal);
    /// A copy of `font` at `points`.
    static QFont resized(const QFont& font, qreal points);
    /// A copy of `font` in `weight`.
    static QFont withWeight(const QFont& font, QFont::Weight weight);
    /// The interface's own font (Lato) at `points`.
    static QFont systemFontOfSize(qreal points);
    static QFont boldSystemFontOfSize(qreal points);
    static QFont semiboldSystemFontOfSize(qreal points);
    /// The size of `font` in points (its pixel size, or its point size when it has none).
    static qreal pointSize(const QFont& font);

    static const QString& systemFamily();

    /// Makes a face of `family` in `weight` known; `registerFace` registers it (once, when a
    /// font of that family and weight is first made) and answers whether it could. A face
    /// provided twice keeps its first registration.
    static void provideFace(const QString& family, QFont::Weight weight, std::function<bool()> registerFace);
    /// Registers the provided face of `family` nearest to `weight`, unless it was tried before or
    /// the font database already has an upright face of that family and weight.
    static void requireFace(const QString& family, int weight);
    /// Whether the provided face of `family` in `weight` has been registered (or was found in the
    /// font database already).
    static bool isFaceRegistered(const QString& family, QFont::Weight weight);
    /// Forgets every provided face (tests). Faces registered stay registered.
    static void resetProvidedFaces();

    /// Registers the font file at `path` (a Qt resource or a file) for this process; its id, or
    /// -1 when it cannot be registered. A resource stored uncompressed is handed over as it lies
    /// in the executable, without a copy.
    static int addApplicationFont(const QString& path);
};

} // namespace kit
