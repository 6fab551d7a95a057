#include "kit/ui/controls/LaidOutText.h"

#include <QList>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace kit::LaidOutText {

namespace {

using LineBreakMode = TextStyle::LineBreakMode;

const QChar kEllipsis(0x2026);

/// A stretch of the text that is laid out, or an ellipsis where text was left out.
struct Piece {
    qsizetype start = 0;
    qsizetype length = 0;
    bool ellipsis = false;
};

const Piece kLeftOut{0, 0, true};

/// The edges between the characters (grapheme clusters: a letter with its marks, both halves of
/// a surrogate pair, a flag, an emoji sequence) of the stretch `start`..`end` of `text`, found
/// from the stretch's start: what a character is depends on all that comes before it in its run
/// (a flag pairs regional indicators counted from the first), so no window around a cut tells.
/// A stretch starts and ends at the text's edges or at a line break, where a character always
/// ends.
class CharacterEdges {
public:
    CharacterEdges(const QString& text, qsizetype start, qsizetype end)
        : m_start(start), m_end(end),
          m_finder(QTextBoundaryFinder::Grapheme, text.constData() + start, end - start) {}

    /// `position` moved back (or, `forward`, on) to the nearest edge between two characters.
    qsizetype at(qsizetype position, bool forward) {
        if (position <= m_start || position >= m_end) {
            return std::clamp(position, m_start, m_end);
        }
        m_finder.setPosition(position - m_start);
        if (m_finder.isAtBoundary()) {
            return position;
        }
        const qsizetype found = forward ? m_finder.toNextBoundary() : m_finder.toPreviousBoundary();
        if (found < 0) {
            return forward ? m_end : m_start;
        }
        return m_start + found;
    }

private:
    qsizetype m_start;
    qsizetype m_end;
    QTextBoundaryFinder m_finder;
};

bool isParagraphEnd(QChar character) {
    return character == u'\n' || character == QChar::LineSeparator || character == QChar::ParagraphSeparator;
}

/// Adds a stretch, joined to the one before when they meet.
void addStretch(QList<Piece>& pieces, qsizetype start, qsizetype length) {
    if (length <= 0) {
        return;
    }
    if (!pieces.isEmpty() && !pieces.last().ellipsis && pieces.last().start + pieces.last().length == start) {
        pieces.last().length += length;
        return;
    }
    pieces.append({start, length, false});
}

/// What `lines` lines of `text` can show, as stretches and ellipses; empty when that is the
/// whole text.
QList<Piece> piecesOfLines(const QString& text, int lines, LineBreakMode mode) {
    const qsizetype budget = lines * LineLength;
    if (text.size() <= budget) {
        return {};
    }
    const qsizetype size = text.size();
    CharacterEdges edges(text, 0, size);
    QList<Piece> pieces;
    switch (mode) {
    case LineBreakMode::TruncateHead: {
        const qsizetype start = edges.at(size - budget, true);
        pieces << kLeftOut;
        addStretch(pieces, start, size - start);
        break;
    }
    case LineBreakMode::TruncateMiddle: {
        const qsizetype headEnd = edges.at(budget / 2, false);
        const qsizetype tailStart = edges.at(size - budget / 2, true);
        addStretch(pieces, 0, headEnd);
        pieces << kLeftOut;
        addStretch(pieces, tailStart, size - tailStart);
        break;
    }
    default:
        addStretch(pieces, 0, edges.at(budget, false));
        pieces << kLeftOut;
        break;
    }
    return pieces;
}

/// Every paragraph of `text` up to `ParagraphLength` characters, as stretches and ellipses;
/// empty when that is the whole text.
QList<Piece> piecesOfParagraphs(const QString& text) {
    if (text.size() <= ParagraphLength) {
        return {};
    }
    QList<Piece> pieces;
    bool cut = false;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && !isParagraphEnd(text.at(end))) {
            ++end;
        }
        if (end - start > ParagraphLength) {
            addStretch(pieces, start,
                       CharacterEdges(text, start, end).at(start + ParagraphLength, false) - start);
            pieces << kLeftOut;
            cut = true;
        } else {
            addStretch(pieces, start, end - start);
        }
        // The line break itself.
        addStretch(pieces, end, std::min<qsizetype>(1, text.size() - end));
        start = end + 1;
    }
    return cut ? pieces : QList<Piece>();
}

QList<Piece> pieces(const QString& text, int numberOfLines, LineBreakMode mode) {
    return numberOfLines > 0 ? piecesOfLines(text, numberOfLines, mode) : piecesOfParagraphs(text);
}

} // namespace

QString of(const QString& text, int numberOfLines, TextStyle::LineBreakMode mode) {
    const QList<Piece> kept = pieces(text, numberOfLines, mode);
    if (kept.isEmpty()) {
        return text;
    }
    QString copy;
    for (const Piece& piece : kept) {
        if (piece.ellipsis) {
            copy += kEllipsis;
        } else {
            copy += QStringView(text).mid(piece.start, piece.length);
        }
    }
    return copy;
}

AttributedString of(const AttributedString& text, int numberOfLines) {
    const QList<Piece> kept = pieces(text.string(), numberOfLines, LineBreakMode::TruncateTail);
    if (kept.isEmpty()) {
        return text;
    }
    AttributedString copy;
    TextAttributes previous;
    for (const Piece& piece : kept) {
        if (piece.ellipsis) {
            copy.append(QString(kEllipsis), previous);
            continue;
        }
        const qsizetype end = piece.start + piece.length;
        for (qsizetype index = piece.start; index < end;) {
            const TextAttributes attributes = text.attributesAt(static_cast<int>(index));
            qsizetype runEnd = index + 1;
            while (runEnd < end && text.attributesAt(static_cast<int>(runEnd)) == attributes) {
                ++runEnd;
            }
            copy.append(text.string().mid(index, runEnd - index), attributes);
            previous = attributes;
            index = runEnd;
        }
    }
    return copy;
}

} // namespace kit::LaidOutText
