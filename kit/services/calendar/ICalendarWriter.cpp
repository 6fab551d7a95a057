/*
 * Produces the bytes of a one-event iCalendar object. `calendarObject` emits each property through
 * `foldedLine`, passing text values through `escapedText` and then UTF-8, and times through
 * `utcDateTime`. Escaping works on characters and folding on octets, so folding has to come after
 * the UTF-8 conversion.
 */
#include "kit/services/calendar/ICalendarWriter.h"

#include "kit/services/calendar/Event.h"

#include <QTimeZone>

namespace kit {

namespace {

// A UTF-8 continuation byte has the bit pattern 10xxxxxx, so a cut is never made in front of one.
bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

void appendProperty(QByteArray& out, const QByteArray& name, const QByteArray& value) {
    out += ICalendarWriter::foldedLine(name + ':' + value);
}

} // namespace

QString ICalendarWriter::escapedText(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case '\\':
            escaped += QStringLiteral("\\\\");
            break;
        case ';':
            escaped += QStringLiteral("\\;");
            break;
        case ',':
            escaped += QStringLiteral("\\,");
            break;
        case '\r':
            // A CR directly followed by LF is consumed together, so the pair yields one \n rather
            // than two.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
                ++i;
            }
            escaped += QStringLiteral("\\n");
            break;
        case '\n':
        case 0x2028: // line separator
        case 0x2029: // paragraph separator
            escaped += QStringLiteral("\\n");
            break;
        case '\t':
            escaped += c;
            break;
        default:
            // Other control characters are dropped; tab, CR and LF never reach this test because
            // their cases come first.
            if (c.category() != QChar::Other_Control) {
                escaped += c;
            }
            break;
        }
    }
    return escaped;
}

QByteArray ICalendarWriter::foldedLine(const QByteArray& line) {
    QByteArray folded;
    folded.reserve(line.size() + line.size() / 70 * 3 + 2);
    qsizetype start = 0;
    // The first line may use all 75 octets, and each continuation one fewer because of its leading
    // space. A 160-octet line splits into 75, 74 and 11 octets, giving lines of 75, 75 and 12.
    int budget = kMaxLineOctets;
    while (line.size() - start > budget) {
        qsizetype cut = start + budget;
        // Steps back to the lead byte of a multi-byte character, so that character moves whole to
        // the next line.
        while (cut > start && isContinuationByte(line.at(cut))) {
            --cut;
        }
        folded += line.mid(start, cut - start);
        folded += "\r\n ";
        start = cut;
        budget = kMaxLineOctets - 1; // the leading space counts
    }
    folded += line.mid(start);
    folded += "\r\n";
    return folded;
}

QByteArray ICalendarWriter::utcDateTime(const QDateTime& time) {
    // Converts before formatting, so a local time of 14:30 at UTC+2 is written with hour 12 and
    // the trailing Z.
    return time.toTimeZone(QTimeZone::utc()).toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
}

QByteArray ICalendarWriter::calendarObject(const Event& event, const QString& uid, const QDateTime& stamp) {
    QByteArray out;
    appendProperty(out, "BEGIN", "VCALENDAR");
    appendProperty(out, "VERSION", "2.0");
    appendProperty(out, "PRODID", "-//Orvanta//Calendar entry//EN");
    appendProperty(out, "CALSCALE", "GREGORIAN");
    appendProperty(out, "METHOD", "PUBLISH");
    appendProperty(out, "BEGIN", "VEVENT");
    appendProperty(out, "UID", escapedText(uid).toUtf8());
    appendProperty(out, "DTSTAMP", utcDateTime(stamp));
    appendProperty(out, "DTSTART", utcDateTime(event.startDate()));
    // DTEND and LOCATION are written only when present, while SUMMARY is always written, empty for
    // an untitled event.
    if (event.hasEndDate()) {
        appendProperty(out, "DTEND", utcDateTime(event.endDate()));
    }
    appendProperty(out, "SUMMARY", escapedText(event.title()).toUtf8());
    if (!event.location().isEmpty()) {
        appendProperty(out, "LOCATION", escapedText(event.location()).toUtf8());
    }
    appendProperty(out, "END", "VEVENT");
    appendProperty(out, "END", "VCALENDAR");
    return out;
}

} // namespace kit
