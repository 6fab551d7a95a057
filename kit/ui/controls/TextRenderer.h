#pragma once

#include "kit/ui/controls/AttributedString.h"
#include "kit/ui/controls/TextStyle.h"

#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <memory>

class QPainter;
class QTextDocument;

namespace kit {

/// Lays out and paints the text of labels and button titles. Text is always plain: nothing in
/// it is read as markup or as a shortcut marker. A width of 0 or less means "as wide as the
/// text wants". Of a long text only what its lines can show is laid out (`LaidOutText`).
class TextRenderer {
public:
    /// The lines that show of `text` in `width`: wrapped, cut to the style's number of lines
    /// and, when the style truncates, with an ellipsis where text was left out.
    static QStringList visibleLines(const QString& text, const TextStyle& style, qreal width);
    static QSizeF sizeThatFits(const QString& text, const TextStyle& style, qreal width);
    static void draw(QPainter& painter, const QRectF& rect, const QString& text, const TextStyle& style);

    /// Attributed text wraps by words and is cut after the style's number of lines;
    /// `lineSpacing` points are added between its lines.
    static QSizeF sizeThatFits(const AttributedString& text, const TextStyle& style, qreal width,
                               qreal lineSpacing = 0);
    static void draw(QPainter& painter, const QRectF& rect, const AttributedString& text,
                     const TextStyle& style, qreal lineSpacing = 0);

private:
    static std::unique_ptr<QTextDocument> document(const AttributedString& text, const TextStyle& style,
                                                   qreal width, qreal lineSpacing);
    /// The height of the first `numberOfLines` lines (all when 0), without the spacing the
    /// document adds below its last line.
    static qreal visibleHeight(QTextDocument& document, int numberOfLines, qreal lineSpacing);
};

} // namespace kit
