// A label or a button keeps its whole text and lays out only what its lines can show, so a text
// of any length shows at once.
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/LaidOutText.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using kit::LaidOutText::LineLength;
using kit::LaidOutText::ParagraphLength;
using LineBreakMode = kit::TextStyle::LineBreakMode;

namespace {

const QChar kEllipsis(0x2026);

QFont lato(int pixels) {
    QFont font(QStringLiteral("Lato"));
    font.setPixelSize(pixels);
    return font;
}

QString repeated(char character, qsizetype length) {
    return QString(length, QLatin1Char(character));
}

/// One unbroken word of 100,000 characters: its beginning "a…", its middle "m…", its end "z…".
QString hugeWord() {
    return repeated('a', 1000) + repeated('m', 98000) + repeated('z', 1000);
}

/// `count` Swedish flags: two regional indicators each, two UTF-16 units each, paired from the
/// first of the run.
QString flags(qsizetype count) {
    return QString::fromUtf8("\xF0\x9F\x87\xB8\xF0\x9F\x87\xAA").repeated(count);
}

/// A letter with `marks` accents on it: one character, however long.
QString longCharacter(qsizetype marks) {
    return QLatin1Char('e') + QString(marks, QChar(0x0301));
}

/// Paints `widget` into an image of its size.
void paint(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image);
}

} // namespace

TEST(LaidOutText, KeepsWhatItsLinesCanShowWithAnEllipsisWhereTextWasLeftOut) {
    const QString huge = hugeWord();
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    const QString markedE = QStringLiteral("e\u0301");           // a letter and its mark
    struct Case {
        const char* name;
        QString text;
        int lines;
        LineBreakMode mode;
        QString laidOut;
    };
    const Case cases[] = {
        {"short: whole", "Storgatan 3", 1, LineBreakMode::TruncateTail, "Storgatan 3"},
        {"exactly a line: whole", repeated('a', LineLength), 1, LineBreakMode::TruncateTail,
         repeated('a', LineLength)},
        {"tail", huge, 1, LineBreakMode::TruncateTail, huge.left(LineLength) + kEllipsis},
        {"wrapping: its beginning", huge, 1, LineBreakMode::WordWrap, huge.left(LineLength) + kEllipsis},
        {"head", huge, 1, LineBreakMode::TruncateHead, kEllipsis + huge.right(LineLength)},
        {"middle", huge, 1, LineBreakMode::TruncateMiddle,
         huge.left(LineLength / 2) + kEllipsis + huge.right(LineLength / 2)},
        {"three lines", huge, 3, LineBreakMode::TruncateTail, huge.left(3 * LineLength) + kEllipsis},
        {"a pair of units is not split", repeated('a', LineLength - 1) + smile + "b", 1,
         LineBreakMode::TruncateTail, repeated('a', LineLength - 1) + kEllipsis},
        {"a mark stays with its letter", repeated('a', LineLength - 1) + markedE + "b", 1,
         LineBreakMode::TruncateTail, repeated('a', LineLength - 1) + kEllipsis},
        // Each cut falls inside a flag or a long character (the line's middle after two letters
        // and 124 flags, its tail start inside 100 accents); the cut moves to the character's edge.
        {"a flag is not split", "xy" + flags(300), 1, LineBreakMode::TruncateTail,
         "xy" + flags(249) + kEllipsis},
        {"a long character is not split at the head",
         repeated('x', 500) + longCharacter(100) + repeated('y', 950), 1, LineBreakMode::TruncateHead,
         kEllipsis + repeated('y', 950)},
        {"neither end of the middle splits a character",
         "xy" + flags(200) + longCharacter(100) + repeated('z', 450), 1, LineBreakMode::TruncateMiddle,
         "xy" + flags(124) + kEllipsis + repeated('z', 450)},
        {"a paragraph's cut splits no flag", "ab\nxy" + flags(2600), 0, LineBreakMode::WordWrap,
         "ab\nxy" + flags(2499) + kEllipsis},
        {"any number of lines: each paragraph", huge + "\nEdit", 0, LineBreakMode::WordWrap,
         huge.left(ParagraphLength) + kEllipsis + "\nEdit"},
        {"any number of lines: many short paragraphs stay",
         QStringList(ParagraphLength, QStringLiteral("ab")).join('\n'), 0, LineBreakMode::WordWrap,
         QStringList(ParagraphLength, QStringLiteral("ab")).join('\n')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kit::LaidOutText::of(c.text, c.lines, c.mode), c.laidOut);
    }
}

TEST(LaidOutText, AttributedTextKeepsTheAttributesOfWhatItLaysOut) {
    kit::TextAttributes red;
    red.foregroundColor = QColor(Qt::red);
    kit::AttributedString text(QStringLiteral("SK"));
    text.append(hugeWord(), red);
    text.append(QStringLiteral("\nEdit"));
    const kit::AttributedString laidOut = kit::LaidOutText::of(text, 0);
    EXPECT_EQ(laidOut.string(), "SK" + hugeWord().left(ParagraphLength - 2) + kEllipsis + "\nEdit");
    ASSERT_EQ(laidOut.runs().size(), 3);
    EXPECT_EQ(laidOut.runs()[1].attributes, red) << "the ellipsis too";
    EXPECT_EQ(laidOut.runs()[1].length, ParagraphLength - 1);
    EXPECT_EQ(kit::LaidOutText::of(text, 2).string(), "SK" + hugeWord().left(2 * LineLength - 2) + kEllipsis);
}

TEST(LaidOutText, ALabelKeepsItsWholeTextAndLaysOutWhatItsLinesShow) {
    const QString huge = hugeWord();
    const QFontMetricsF metrics(lato(15));
    kit::Label label;
    label.setFont(lato(15));
    label.resize(300, 40);
    label.setText(huge);
    EXPECT_EQ(label.text(), huge);
    ASSERT_EQ(label.visibleLines().size(), 1);
    EXPECT_TRUE(label.visibleLines().first().endsWith(kEllipsis));
    // As wide as it wants, the label is one line of what it lays out, not of the whole text.
    EXPECT_LE(label.sizeHint().width(),
              std::ceil(metrics.horizontalAdvance(huge.left(LineLength) + kEllipsis)) + 1);
    paint(label);

    label.setNumberOfLines(0);
    label.setLineBreakMode(LineBreakMode::WordWrap);
    const QStringList lines = label.visibleLines();
    EXPECT_EQ(lines.join(QString()), huge.left(ParagraphLength) + kEllipsis);
    EXPECT_EQ(label.text(), huge);
    EXPECT_EQ(label.heightForWidth(300), std::ceil(metrics.lineSpacing() * lines.size()));

    label.setAttributedText(kit::AttributedString(huge));
    EXPECT_EQ(label.text(), huge);
    EXPECT_LT(label.heightForWidth(300), 2 * metrics.lineSpacing() * lines.size());
    paint(label);
}

TEST(LaidOutText, AButtonKeepsItsWholeTitleAndLaysOutWhatFits) {
    const QString huge = hugeWord();
    kit::Button button;
    button.setFont(lato(15));
    button.setTitle(huge, kit::Control::Normal);
    EXPECT_EQ(button.titleForState(kit::Control::Normal), huge);
    EXPECT_LE(button.sizeHint().width(),
              std::ceil(QFontMetricsF(lato(15)).horizontalAdvance(huge.left(LineLength / 2) + kEllipsis +
                                                                  huge.right(LineLength / 2))) +
                  1);
    button.resize(200, 44);
    paint(button);
}
