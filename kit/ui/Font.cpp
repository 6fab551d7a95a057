#include "kit/ui/Font.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QResource>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace kit {

namespace {

struct ProvidedFace {
    std::function<bool()> registerFace;
    bool tried = false;
    bool registered = false;
};

/// The provided faces by family, then by weight.
QHash<QString, std::map<int, ProvidedFace>>& providedFaces() {
    static QHash<QString, std::map<int, ProvidedFace>> faces;
    return faces;
}

/// Whether the font database already has an upright face of `family` in `weight` (the
/// platform's own, or one registered before).
bool databaseHasFace(const QString& family, int weight) {
    const QStringList styles = QFontDatabase::styles(family);
    return std::any_of(styles.cbegin(), styles.cend(), [&](const QString& style) {
        return QFontDatabase::weight(family, style) == weight && !QFontDatabase::italic(family, style);
    });
}

} // namespace

const QString& Font::systemFamily() {
    static const QString family = QStringLiteral("Lato");
    return family;
}

QFont Font::withSize(const QString& family, qreal points, QFont::Weight weight) {
    requireFace(family, weight);
    QFont font(family);
    font.setWeight(weight);
    font.setStyleStrategy(QFont::PreferAntialias);
    return resized(font, points);
}

QFont Font::resized(const QFont& font, qreal points) {
    QFont result(font);
    result.setPixelSize(std::max(1, static_cast<int>(std::lround(points))));
    return result;
}

QFont Font::withWeight(const QFont& font, QFont::Weight weight) {
    requireFace(font.family(), weight);
    QFont result(font);
    result.setWeight(weight);
    return result;
}

QFont Font::systemFontOfSize(qreal points) {
    return withSize(systemFamily(), points, QFont::Normal);
}

QFont Font::boldSystemFontOfSize(qreal points) {
    return withSize(systemFamily(), points, QFont::Bold);
}

QFont Font::semiboldSystemFontOfSize(qreal points) {
    return withSize(systemFamily(), points, QFont::DemiBold);
}

qreal Font::pointSize(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
}

void Font::provideFace(const QString& family, QFont::Weight weight, std::function<bool()> registerFace) {
    providedFaces()[family].try_emplace(weight, ProvidedFace{std::move(registerFace)});
}

void Font::requireFace(const QString& family, int weight) {
    auto faces = providedFaces().find(family);
    if (faces == providedFaces().end() || faces->empty()) {
        return;
    }
    auto nearest = faces->begin();
    for (auto face = faces->begin(); face != faces->end(); ++face) {
        if (std::abs(face->first - weight) < std::abs(nearest->first - weight)) {
            nearest = face;
        }
    }
    ProvidedFace& face = nearest->second;
    if (!face.tried) {
        face.tried = true;
        // A face the database already has (the platform's own copy of a bundled face) is not
        // registered again: registering reads the face's tables, which stay resident, and
        // takes about a millisecond a face at launch.
        face.registered =
            databaseHasFace(family, nearest->first) || (face.registerFace && face.registerFace());
    }
}

bool Font::isFaceRegistered(const QString& family, QFont::Weight weight) {
    const auto faces = providedFaces().constFind(family);
    if (faces == providedFaces().cend()) {
        return false;
    }
    const auto face = faces->find(weight);
    return face != faces->end() && face->second.registered;
}

void Font::resetProvidedFaces() {
    providedFaces().clear();
}

int Font::addApplicationFont(const QString& path) {
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression &&
        resource.data()) {
        // The bytes lie in the executable for the life of the process: the font database
        // reads them where they are.
        return QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char*>(resource.data()), static_cast<qsizetype>(resource.size())));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    return QFontDatabase::addApplicationFontFromData(file.readAll());
}

} // namespace kit
