#pragma once

#include "kit/ui/controls/AttributedString.h"
#include "kit/ui/controls/TextStyle.h"

#include <QString>

namespace kit {

/// The part of a text that a label or a button title lays out. The widget keeps its whole text
/// (`text()` answers it as it was given); only this copy is broken into lines, measured and
/// painted, so a text of any length shows at once: laying out a long unbroken text costs far
/// more than linearly. A text within the bound is laid out whole.
namespace LaidOutText {

/// The most characters one line can show: more than the widest screen holds in the smallest font.
inline constexpr qsizetype LineLength = 1000;
/// The most characters of one paragraph (text up to a line break) that a text of any number of
/// lines lays out.
inline constexpr qsizetype ParagraphLength = 10000;

/// `text` as a style of `numberOfLines` lines (0: any number) with `mode` lays it out. With a
/// number of lines, at most `numberOfLines` × `LineLength` characters: the text's beginning, its
/// end for head truncation, both ends for middle truncation, with an ellipsis where the rest was
/// left out. With any number of lines, each paragraph keeps its first `ParagraphLength`
/// characters and an ellipsis. A character is never parted from its marks or its other half.
QString of(const QString& text, int numberOfLines, TextStyle::LineBreakMode mode);

/// The same for attributed text, which is always cut at its end (as it never truncates at its
/// head or middle). Every kept character keeps its attributes; an ellipsis takes those of the
/// character before it.
AttributedString of(const AttributedString& text, int numberOfLines);

} // namespace LaidOutText

} // namespace kit
