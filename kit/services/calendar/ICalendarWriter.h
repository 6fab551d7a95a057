#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace kit {

class Event;

/// Writes an event as an iCalendar object (RFC 5545) that a desktop calendar imports: CRLF
/// line ends, every text value escaped, lines folded at 75 octets, times in UTC.
class ICalendarWriter {
public:
    static constexpr int kMaxLineOctets = 75;

    /// The whole calendar object holding `event`, identified by `uid` and stamped `stamp`.
    static QByteArray calendarObject(const Event& event, const QString& uid, const QDateTime& stamp);

    /// `text` as a TEXT value: backslash, semicolon and comma escaped, every line break (CRLF, LF
    /// or CR) written "\n", other control characters but the tab left out.
    static QString escapedText(const QString& text);
    /// `line` (UTF-8, without its line end) folded so that no line exceeds 75 octets: each
    /// continuation starts with one space, and no UTF-8 sequence is split. Lines end in CRLF.
    static QByteArray foldedLine(const QByteArray& line);
    /// `time` in UTC in the basic form "yyyyMMddThhmmssZ".
    static QByteArray utcDateTime(const QDateTime& time);
};

} // namespace kit
