#include "kit/ui/Font.h"

#include <cmath>

namespace kit {

const QString& Font::systemFamily() {
    static const QString family = QStringLiteral("Lato");
    return family;
}

QFont Font::withSize(const QString& family, qreal points, QFont::Weight weight) {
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

} // namespace kit
