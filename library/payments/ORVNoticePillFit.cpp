/*
 * Measures texts on one line or split over two in whole points, and picks the widest pill form
 * beside which the row's texts still fit.
 */
#include "payments/ORVNoticePillFit.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ORVNoticePillFit {

int wholeWidth(const QFont& font, const QString& text) {
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + 1;
}

int twoLineWidth(const QFont& font, const QString& text) {
    qsizetype best = -1;
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (text.at(index) == QLatin1Char(' ') &&
            (best < 0 || std::abs(text.size() - 2 * index) < std::abs(text.size() - 2 * best))) {
            best = index;
        }
    }
    if (best < 0) {
        return wholeWidth(font, text);
    }
    return std::max(wholeWidth(font, text.left(best)), wholeWidth(font, text.mid(best + 1)));
}

qsizetype firstFitting(const QList<int>& pillWidths, int textsWidth, int room) {
    for (qsizetype index = 0; index < pillWidths.size(); ++index) {
        if (textsWidth + pillWidths.at(index) <= room) {
            return index;
        }
    }
    // An empty list also gives 0.
    return std::max<qsizetype>(0, pillWidths.size() - 1);
}

} // namespace ORVNoticePillFit
