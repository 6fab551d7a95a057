/*
 * Measures and paints label text, with a separate path for each kind of text. A plain string is
 * broken into lines with QTextLayout, trimmed to the line limit and elided, then drawn one line at
 * a time, each line one font lineSpacing tall. An attributed string becomes a QTextDocument built
 * from its runs and is clipped at the bottom of its last allowed line. Both paths first cut the
 * text with LaidOutText::of. For each kind, sizeThatFits and draw share the same line and height
 * code, so measured and painted sizes agree.
 */
#include "kit/ui/controls/TextRenderer.h"

#include "kit/ui/controls/LaidOutText.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace kit {

namespace {

using LineBreakMode = TextStyle::LineBreakMode;

// Stands for "no width limit".
constexpr qreal kUnboundedWidth = 1e6;

qreal layoutWidth(qreal width) {
    // A width of zero or less means there is no width limit.
    return width > 0 ? width : kUnboundedWidth;
}

bool truncates(LineBreakMode mode) {
    return mode == LineBreakMode::TruncateHead || mode == LineBreakMode::TruncateTail ||
           mode == LineBreakMode::TruncateMiddle;
}

Qt::TextElideMode elideMode(LineBreakMode mode) {
    // TruncateTail and every mode that does not truncate map to ElideRight. The result is used
    // only when truncates is true.
    switch (mode) {
    case LineBreakMode::TruncateHead:
        return Qt::ElideLeft;
    case LineBreakMode::TruncateMiddle:
        return Qt::ElideMiddle;
    default:
        return Qt::ElideRight;
    }
}

QString withoutTrailingSpace(QString line) {
    // A wrapped line's range still ends with the space where it broke. Left there, that space
    // would widen the measured width and offset centred or right-aligned lines.
    while (!line.isEmpty() && line.back().isSpace()) {
        line.chop(1);
    }
    return line;
}

/// The width a line takes when laid out as `visibleLines` lays it out. The layout can measure a
/// line a little wider than the font's advance, and a rectangle only as wide as the advance
/// would wrap the line's last word.
qreal laidOutWidth(const QString& line, const QFont& font, const QFontMetricsF& metrics) {
    QTextLayout layout(line, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine laidOut = layout.createLine();
    qreal width = 0;
    if (laidOut.isValid()) {
        laidOut.setLineWidth(kUnboundedWidth);
        width = laidOut.naturalTextWidth();
    }
    layout.endLayout();
    return std::max(width, metrics.horizontalAdvance(line));
}

qreal verticalStart(const QRectF& rect, qreal height, Qt::Alignment alignment) {
    // With neither AlignTop nor AlignBottom set, the text is centred vertically.
    if (alignment & Qt::AlignTop) {
        return rect.top();
    }
    if (alignment & Qt::AlignBottom) {
        return rect.bottom() - height;
    }
    return rect.top() + (rect.height() - height) / 2;
}

} // namespace

QStringList TextRenderer::visibleLines(const QString& text, const TextStyle& style, qreal width) {
    if (text.isEmpty()) {
        return {};
    }
    QString flowing = LaidOutText::of(text, style.numberOfLines, style.lineBreakMode);
    // Both CRLF and LF become Unicode line separators, which QTextLayout breaks at within a single
    // layout.
    flowing.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    flowing.replace(QLatin1Char('\n'), QChar::LineSeparator);

    QTextOption option;
    const bool singleClippedLine = style.numberOfLines == 1 && style.lineBreakMode == LineBreakMode::Clip;
    // A single clipped line never wraps and is clipped when painted. CharWrap breaks anywhere.
    // Every other mode wraps at words and breaks anywhere only when a word is too long for the
    // line.
    option.setWrapMode(singleClippedLine ? QTextOption::NoWrap
                       : style.lineBreakMode == LineBreakMode::CharWrap
                           ? QTextOption::WrapAnywhere
                           : QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(flowing, style.font);
    layout.setTextOption(option);
    QList<int> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(layoutWidth(width));
        starts << line.textStart();
    }
    layout.endLayout();
    // A closing offset is appended so that line i always spans from starts[i] to starts[i + 1].
    starts << static_cast<int>(flowing.size());

    const int lineCount = static_cast<int>(starts.size()) - 1;
    const int shown = style.numberOfLines > 0 ? std::min(style.numberOfLines, lineCount) : lineCount;
    QStringList lines;
    for (int index = 0; index < shown; ++index) {
        lines << withoutTrailingSpace(flowing.mid(starts[index], starts[index + 1] - starts[index]));
    }
    if (shown < lineCount && truncates(style.lineBreakMode)) {
        QString rest = flowing.mid(starts[shown - 1]);
        rest.replace(QChar::LineSeparator, QLatin1Char(' '));
        lines.last() = QFontMetricsF(style.font)
                           .elidedText(rest.simplified(), elideMode(style.lineBreakMode), layoutWidth(width));
    }
    return lines;
}

QSizeF TextRenderer::sizeThatFits(const QString& text, const TextStyle& style, qreal width) {
    const QStringList lines = visibleLines(text, style, width);
    if (lines.isEmpty()) {
        // Nothing to measure: the font is not loaded for it.
        return {0, 0};
    }
    const QFontMetricsF metrics(style.font);
    qreal widest = 0;
    for (const QString& line : lines) {
        widest = std::max(widest, laidOutWidth(line, style.font, metrics));
    }
    // The height is whole lines at the font's spacing. For example, 3 lines at a spacing of 19.2
    // give 57.6, which rounds up to 58.
    return {std::ceil(widest), std::ceil(metrics.lineSpacing() * lines.size())};
}

void TextRenderer::draw(QPainter& painter, const QRectF& rect, const QString& text, const TextStyle& style) {
    const QStringList lines = visibleLines(text, style, rect.width());
    if (lines.isEmpty()) {
        return;
    }
    const QFontMetricsF metrics(style.font);
    const qreal lineHeight = metrics.lineSpacing();
    qreal y = verticalStart(rect, lineHeight * lines.size(), style.alignment);
    // Each line gets its own rectangle one line tall, keeps the style's horizontal alignment and
    // is centred vertically within that rectangle.
    const Qt::Alignment horizontal = (style.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    painter.save();
    painter.setFont(style.font);
    painter.setPen(style.color);
    for (const QString& line : lines) {
        painter.drawText(QRectF(rect.left(), y, rect.width(), lineHeight), static_cast<int>(horizontal),
                         line);
        y += lineHeight;
    }
    painter.restore();
}

std::unique_ptr<QTextDocument> TextRenderer::document(const AttributedString& whole, const TextStyle& style,
                                                      qreal width, qreal lineSpacing) {
    const AttributedString text = LaidOutText::of(whole, style.numberOfLines);
    auto document = std::make_unique<QTextDocument>();
    // With no document margin, sizes measure the text alone.
    document->setDocumentMargin(0);
    document->setDefaultFont(style.font);
    document->setUndoRedoEnabled(false);

    QTextCursor cursor(document.get());
    QTextBlockFormat block;
    block.setAlignment(style.alignment & Qt::AlignHorizontal_Mask);
    if (lineSpacing > 0) {
        block.setLineHeight(lineSpacing, QTextBlockFormat::LineDistanceHeight);
    }
    cursor.setBlockFormat(block);
    QTextCharFormat base;
    base.setFont(style.font);
    base.setForeground(style.color);
    // A run's font and colour replace the base only when the run sets them. Underline is always
    // taken from the run.
    for (const AttributedString::Run& run : text.runs()) {
        QTextCharFormat format = base;
        if (run.attributes.font) {
            format.setFont(*run.attributes.font);
        }
        if (run.attributes.foregroundColor) {
            format.setForeground(*run.attributes.foregroundColor);
        }
        format.setFontUnderline(run.attributes.underline);
        cursor.insertText(text.string().mid(run.start, run.length), format);
    }
    // A width of -1 turns off wrapping in QTextDocument.
    document->setTextWidth(width > 0 ? width : -1);
    return document;
}

qreal TextRenderer::visibleHeight(QTextDocument& document, int numberOfLines, qreal lineSpacing) {
    // One lineSpacing is subtracted because the spacing also follows the last line, and it must
    // not be counted.
    const qreal full = document.documentLayout()->documentSize().height() - std::max<qreal>(0, lineSpacing);
    if (numberOfLines <= 0) {
        return full;
    }
    int seen = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int index = 0; layout && index < layout->lineCount(); ++index) {
            if (++seen == numberOfLines) {
                const QTextLine line = layout->lineAt(index);
                // The height is the bottom of the numberOfLines-th line, counted across blocks.
                // Text with fewer lines than that falls through to the full height.
                return layout->position().y() + line.y() + line.height();
            }
        }
    }
    return full;
}

QSizeF TextRenderer::sizeThatFits(const AttributedString& text, const TextStyle& style, qreal width,
                                  qreal lineSpacing) {
    if (text.isEmpty()) {
        return {};
    }
    const std::unique_ptr<QTextDocument> laidOut = document(text, style, width, lineSpacing);
    // The ideal width is capped at the width limit.
    const qreal naturalWidth = std::min(laidOut->idealWidth(), layoutWidth(width));
    return {std::ceil(naturalWidth), std::ceil(visibleHeight(*laidOut, style.numberOfLines, lineSpacing))};
}

void TextRenderer::draw(QPainter& painter, const QRectF& rect, const AttributedString& text,
                        const TextStyle& style, qreal lineSpacing) {
    if (text.isEmpty()) {
        return;
    }
    const std::unique_ptr<QTextDocument> laidOut = document(text, style, rect.width(), lineSpacing);
    const qreal height = visibleHeight(*laidOut, style.numberOfLines, lineSpacing);
    painter.save();
    painter.translate(rect.left(), verticalStart(rect, height, style.alignment));
    // The clip rectangle is the visible height, so lines past numberOfLines are never painted.
    laidOut->drawContents(&painter, QRectF(0, 0, rect.width(), height));
    painter.restore();
}

} // namespace kit
