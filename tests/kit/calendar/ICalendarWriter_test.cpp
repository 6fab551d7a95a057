/*
 * Checks the iCalendar writer's three public pieces: escapedText for TEXT property values,
 * foldedLine for splitting long content lines, and calendarObject, which builds a whole VCALENDAR
 * around one VEVENT. Two local helpers undo the folding so the tests can compare against the
 * original line. physicalLines splits on LF and requires each line to end in CR. unfolded removes
 * every CRLF-plus-space continuation. The event tests confirm that times are written in UTC, that
 * DTEND appears only once an end is set, and that line breaks in user text become escaped so they
 * cannot start a new property.
 */
#include "kit/services/calendar/Event.h"
#include "kit/services/calendar/ICalendarWriter.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using kit::ICalendarWriter;

namespace {

/// The physical lines of folded output, without their CRLF.
QList<QByteArray> physicalLines(const QByteArray& folded) {
    // Splitting on LF leaves one extra element after the final CRLF; that element must be empty,
    // or the output did not end in a line break.
    QList<QByteArray> lines = folded.split('\n');
    EXPECT_TRUE(lines.takeLast().isEmpty()) << "output ends in a line break";
    // Each remaining line must still carry its CR, which shows the writer ended lines with CRLF
    // rather than a bare LF; the CR is then chopped off.
    for (QByteArray& line : lines) {
        EXPECT_TRUE(line.endsWith('\r')) << line.constData();
        line.chop(1);
    }
    return lines;
}

QByteArray unfolded(const QByteArray& folded) {
    QByteArray text = folded;
    // Removing each CRLF followed by one space reverses the folding; chop(2) then drops the final
    // CRLF, so the result should equal the logical line that was folded.
    text.replace("\r\n ", "");
    text.chop(2);
    return text;
}

} // namespace

TEST(ICalendarWriterTest, TextValuesAreEscaped) {
    struct Case {
        const char* name;
        QString text;
        QString escaped;
    };
    // Backslash has to be escaped before anything else, or the backslashes added for commas and
    // line breaks would be doubled too; a CRLF pair collapses into a single \n rather than two.
    const Case cases[] = {
        {"comma", "Storgatan 12, Stockholm", "Storgatan 12\\, Stockholm"},
        {"semicolon", "A;B", "A\\;B"},
        {"backslash first, so escapes are not doubled", "C:\\new", "C:\\\\new"},
        {"every kind of line break", "one\r\ntwo\nthree\rfour\u2028five", "one\\ntwo\\nthree\\nfour\\nfive"},
        {"a trailing CR", "end\r", "end\\n"},
        {"control characters go, the tab stays",
         QString("a\x07"
                 "b\tc\x1b"),
         "ab\tc"},
        {"plain text unchanged", "Taxi bokad med Brisvane", "Taxi bokad med Brisvane"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ICalendarWriter::escapedText(c.text), c.escaped) << c.name;
    }
}

TEST(ICalendarWriterTest, LongLinesFoldAt75OctetsWithoutSplittingCharacters) {
    const QString pieces[] = {"a", "å", "€", "🚕"};
    for (const QString& piece : pieces) {
        // Offsets 0 to 3 shift where the 75-octet boundary falls inside multibyte characters: å is
        // 2 UTF-8 octets, € is 3 and the emoji is 4, so every split position inside each character
        // gets tried.
        for (int offset = 0; offset < 4; ++offset) {
            const QByteArray line = "SUMMARY:" + QByteArray(offset, 'x') + piece.repeated(90).toUtf8();
            const QByteArray folded = ICalendarWriter::foldedLine(line);
            const QList<QByteArray> lines = physicalLines(folded);
            ASSERT_GT(lines.size(), 1) << piece.toStdString();
            for (int i = 0; i < lines.size(); ++i) {
                // The limit counts bytes, not characters, and includes the leading space of each
                // continuation line.
                EXPECT_LE(lines[i].size(), ICalendarWriter::kMaxLineOctets)
                    << piece.toStdString() << " line " << i;
                if (i > 0) {
                    EXPECT_TRUE(lines[i].startsWith(' '));
                }
                // Each physical line holds whole characters only.
                const QByteArray content = i > 0 ? lines[i].mid(1) : lines[i];
                // A cut inside a multibyte sequence would not survive a UTF-8 round trip and would
                // decode with replacement characters, which the next check rejects.
                EXPECT_EQ(QString::fromUtf8(content).toUtf8(), content)
                    << piece.toStdString() << " line " << i;
                EXPECT_FALSE(QString::fromUtf8(content).contains(QChar::ReplacementCharacter));
            }
            EXPECT_EQ(unfolded(folded), line);
        }
    }
}

TEST(ICalendarWriterTest, ShortLinesStayWhole) {
    // Exactly 75 octets fit on one line; 76 octets spill a single octet onto a continuation line
    // that starts with a space.
    EXPECT_EQ(ICalendarWriter::foldedLine(QByteArray(75, 'x')), QByteArray(75, 'x') + "\r\n");
    EXPECT_EQ(ICalendarWriter::foldedLine(QByteArray(76, 'x')), QByteArray(75, 'x') + "\r\n x\r\n");
}

TEST(ICalendarWriterTest, TheEventIsWrittenInUtcWithItsEndOnlyWhenKnown) {
    const QTimeZone stockholm("Europe/Stockholm");
    kit::Event event;
    event.setTitle("Taxi booked with Brisvane");
    event.setLocation("Storgatan 12, Stockholm");
    event.setStartDate(QDateTime(QDate(2026, 3, 10), QTime(14, 30), stockholm));
    const QDateTime stamp(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc());

    const QByteArray open = ICalendarWriter::calendarObject(event, "5d1c-uid", stamp);
    EXPECT_TRUE(open.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"));
    EXPECT_TRUE(open.endsWith("END:VEVENT\r\nEND:VCALENDAR\r\n"));
    EXPECT_TRUE(open.contains("\r\nUID:5d1c-uid\r\n"));
    // The stamp is already UTC and passes unchanged, while the 14:30 local start becomes 13:30Z
    // because the zone is one hour ahead of UTC at this time of year.
    EXPECT_TRUE(open.contains("\r\nDTSTAMP:20260310T120000Z\r\n"));
    EXPECT_TRUE(open.contains("\r\nDTSTART:20260310T133000Z\r\n"));
    EXPECT_TRUE(open.contains("\r\nSUMMARY:Taxi booked with Brisvane\r\n"));
    EXPECT_TRUE(open.contains("\r\nLOCATION:Storgatan 12\\, Stockholm\r\n"));
    // No end has been set, so no DTEND line is written at all.
    EXPECT_FALSE(open.contains("DTEND"));
    EXPECT_FALSE(open.contains("\n\n")) << "every line ends in CRLF";

    // The 15:05 local end converts with the same one-hour offset, to 14:05Z.
    event.setEndDate(QDateTime(QDate(2026, 3, 10), QTime(15, 5), stockholm));
    EXPECT_TRUE(
        ICalendarWriter::calendarObject(event, "5d1c-uid", stamp).contains("\r\nDTEND:20260310T140500Z\r\n"));
}

TEST(ICalendarWriterTest, LineBreaksInTextsCannotStartNewProperties) {
    kit::Event event;
    event.setTitle("Taxi\r\nEND:VEVENT\r\nBEGIN:VEVENT");
    event.setLocation("Storgatan 12\nDTSTART:19700101T000000Z");
    event.setStartDate(QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc()));
    const QByteArray object = ICalendarWriter::calendarObject(
        event, "uid", QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc()));
    // Each marker occurs only once, from the writer's own lines, so the END, BEGIN and DTSTART
    // text inside the title and location did not turn into real properties.
    EXPECT_EQ(object.count("\r\nBEGIN:VEVENT\r\n"), 1);
    EXPECT_EQ(object.count("\r\nEND:VEVENT\r\n"), 1);
    EXPECT_EQ(object.count("\r\nDTSTART:"), 1);
    EXPECT_TRUE(object.contains("\r\nSUMMARY:Taxi\\nEND:VEVENT\\nBEGIN:VEVENT\r\n"));
    EXPECT_TRUE(object.contains("\r\nLOCATION:Storgatan 12\\nDTSTART:19700101T000000Z\r\n"));
}
