#pragma once

#include <QColor>
#include <QFont>
#include <QObject>

namespace kit {

/// How a label or a button title sets its text: font (in pixel sizes), colour, alignment in
/// its rectangle, the most lines it may take (0: as many as needed) and what happens to text
/// that does not fit.
struct TextStyle {
    Q_GADGET
public:
    enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };
    Q_ENUM(LineBreakMode)

    QFont font;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int numberOfLines = 1;
    LineBreakMode lineBreakMode = LineBreakMode::TruncateTail;
};

} // namespace kit
