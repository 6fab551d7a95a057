/*
 * Checks how TextRenderer splits text into visible lines and how Label measures and draws it.
 * TextRenderer::visibleLines takes a TextStyle and a width. Label uses the same rules for its own
 * lines and size hints, treats its text as plain characters, and keeps attributed text apart from
 * plain text, with setText clearing it. The line spacing helpers add room only between lines of
 * attributed text. lowestInk renders a label to check that the drawing moves by the same amount
 * heightForWidth reports.
 */
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/LabelLineSpacing.h"
#include "kit/ui/controls/TextRenderer.h"

#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>

using kit::TextStyle;
using LineBreakMode = kit::TextStyle::LineBreakMode;

namespace {

QFont lato(int pixels) {
    QFont font(QStringLiteral("Lato"));
    font.setPixelSize(pixels);
    return font;
}

const QString kSentence = QStringLiteral("Your taxi arrives in five minutes at the main entrance");

} // namespace

TEST(Label, WrapsCutsAndTruncatesToItsLines) {
    struct Case {
        int lines;
        LineBreakMode mode;
        int expectedLines; // 0: every line the text needs
        bool ellipsis;
    };
    // At 120 pixels the sentence needs more than two lines. TruncateTail ends on an ellipsis when
    // lines are limited, while 0 lines means unlimited, so every word appears. WordWrap stops at
    // two lines without an ellipsis, and Clip keeps one line without one.
    const Case cases[] = {
        {1, LineBreakMode::TruncateTail, 1, true},  {2, LineBreakMode::TruncateTail, 2, true},
        {0, LineBreakMode::TruncateTail, 0, false}, {2, LineBreakMode::WordWrap, 2, false},
        {1, LineBreakMode::Clip, 1, false},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.font = lato(15);
        style.numberOfLines = c.lines;
        style.lineBreakMode = c.mode;
        const QStringList lines = kit::TextRenderer::visibleLines(kSentence, style, 120);
        if (c.expectedLines > 0) {
            EXPECT_EQ(lines.size(), c.expectedLines) << c.lines;
        } else {
            EXPECT_GT(lines.size(), 2);
            EXPECT_EQ(lines.join(' '), kSentence);
        }
        EXPECT_EQ(lines.last().endsWith(QChar(0x2026)), c.ellipsis) << lines.join('|').toStdString();
        // Clip may run past the width, so only the other modes are checked against the 120-pixel
        // limit.
        if (c.mode != LineBreakMode::Clip) {
            for (const QString& line : lines) {
                EXPECT_LE(QFontMetricsF(style.font).horizontalAdvance(line), 120) << line.toStdString();
            }
        }
    }
}

TEST(Label, HeadAndMiddleTruncationKeepTheOtherEnd) {
    TextStyle style;
    style.font = lato(15);
    // Head truncation drops the start and keeps the end, while middle truncation keeps both ends.
    style.lineBreakMode = LineBreakMode::TruncateHead;
    EXPECT_TRUE(
        kit::TextRenderer::visibleLines(kSentence, style, 120).first().endsWith(QStringLiteral("entrance")));
    style.lineBreakMode = LineBreakMode::TruncateMiddle;
    const QString middle = kit::TextRenderer::visibleLines(kSentence, style, 160).first();
    EXPECT_TRUE(middle.startsWith(QStringLiteral("Your")) && middle.endsWith(QStringLiteral("entrance")));
}

TEST(Label, TextIsNeverReadAsMarkup) {
    kit::Label label;
    label.setFont(lato(15));
    label.setText(QStringLiteral("<b>%1</b> &amp;"));
    label.resize(400, 30);
    // Tags and entities stay literal characters, and the width is that of the raw string, rounded
    // up.
    EXPECT_EQ(label.visibleLines(), QStringList({"<b>%1</b> &amp;"}));
    EXPECT_EQ(label.sizeHint().width(),
              std::ceil(QFontMetricsF(lato(15)).horizontalAdvance(QStringLiteral("<b>%1</b> &amp;"))));
}

TEST(Label, MultiLineLabelsGrowWithTheirWidth) {
    kit::Label label;
    label.setFont(lato(15));
    label.setNumberOfLines(0);
    label.setText(kSentence);
    const int lineHeight = int(std::ceil(QFontMetricsF(lato(15)).lineSpacing()));
    EXPECT_TRUE(label.hasHeightForWidth());
    // With unlimited lines a narrower width needs more lines and so more height, while the size
    // hint stays no taller than one line.
    EXPECT_GT(label.heightForWidth(100), label.heightForWidth(300));
    EXPECT_LE(label.sizeHint().height(), lineHeight);
}

TEST(Label, AttributedTextKeepsItsRunsAndReplacesThePlainText) {
    kit::AttributedString text(QStringLiteral("New here? Register"));
    kit::TextAttributes action;
    action.foregroundColor = QColor(Qt::red);
    action.font = lato(14);
    text.addAttributes(action, 10, 8);
    text.addAttributes(action, 30, 5);
    // Two addAttributes calls leave two runs, the one at index 1 being the range 10 to 18; text
    // before index 10 carries no colour.
    ASSERT_EQ(text.runs().size(), 2);
    EXPECT_EQ(text.runs()[1].start, 10);
    EXPECT_EQ(text.runs()[1].length, 8);
    EXPECT_EQ(text.attributesAt(0).foregroundColor, std::nullopt);

    kit::Label label;
    label.setText(QStringLiteral("old"));
    // Setting attributed text replaces the plain text with its string, and setting plain text
    // afterwards clears the attributed text.
    label.setAttributedText(text);
    EXPECT_EQ(label.text(), QStringLiteral("New here? Register"));
    EXPECT_GT(label.sizeHint().width(), 0);
    label.setText(QStringLiteral("plain"));
    EXPECT_TRUE(label.attributedText().isEmpty());
}

namespace {

/// The lowest row of `label` (white on transparent) that holds ink.
int lowestInk(kit::Label& label) {
    QImage image(label.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Rows are scanned from the bottom, and the first with any non-transparent pixel is returned;
    // -1 means nothing was drawn.
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                return y;
            }
        }
    }
    return -1;
}

} // namespace

TEST(Label, LineSpacingAddsRoomBetweenTheLinesOfAttributedTextOnly) {
    kit::Label label;
    label.setFont(lato(15));
    label.setNumberOfLines(0);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.resize(300, 120);
    struct Case {
        const char* text;
        int added;
    };
    // Spacing goes only between lines, not after the last: with a spacing of 7, one line adds 0,
    // two lines add 7 and three lines add 14.
    const Case cases[] = {{"Cost centre: 4711", 0},
                          {"Cost centre: 4711\nDepartment: Sales", 7},
                          {"Cost centre\nDepartment\nEDIT", 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Line spacing applies only to attributed text, so each case sets attributed text with no
        // runs.
        label.setAttributedText(kit::AttributedString(QString::fromUtf8(c.text), {}));
        kit::setLineSpacing(label, 0);
        const int height = label.heightForWidth(300);
        const int ink = lowestInk(label);
        ASSERT_GT(ink, 0);
        kit::setLineSpacing(label, 7);
        EXPECT_EQ(kit::lineSpacing(label), 7);
        EXPECT_EQ(label.heightForWidth(300) - height, c.added);
        EXPECT_EQ(lowestInk(label) - ink, c.added) << "the drawing moves its lines as the size says";
    }
    // setText replaces the attributed text, so the spacing of 7 still set no longer changes the
    // height, and setting it to 0 leaves the height as it was.
    label.setText(QStringLiteral("plain\ntext"));
    const int spaced = label.heightForWidth(300);
    kit::setLineSpacing(label, 0);
    EXPECT_EQ(label.heightForWidth(300), spaced) << "plain text is never spaced";
}
