/*
 * Builds a picker's columns from the mode and the locale's short formats, then converts between
 * row choices and moments in the picker's time zone. The constructor fixes the column list and the
 * 12-hour flag once. rowCount and text describe each column's rows, rowsForDate and dateForRows
 * map a moment to rows and back, and endOfPeriod and ceilingOnInterval round a moment in one
 * column's unit. Every moment built from a wall-clock day and time goes through wallClock, so a
 * time the zone skips still gives a valid moment.
 */
#include "kit/ui/pickers/DatePickerLayout.h"

#include <algorithm>

namespace kit {

namespace {

// ceilingOnInterval uses this to carry minutes past midnight into the next day.
constexpr int kMinutesPerDay = 24 * 60;

// If the format has no 'd', indexOf gives -1 and the day counts as first.
bool dayComesBeforeMonth(const QLocale& locale) {
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    return format.indexOf(QLatin1Char('d')) < format.indexOf(QLatin1Char('M'));
}

} // namespace

DatePickerLayout::DatePickerLayout(DatePickerMode mode, const QLocale& locale, const QTimeZone& timeZone,
                                   int minuteInterval, const QDate& anchorDay)
    : m_mode(mode), m_locale(locale), m_timeZone(timeZone), m_minuteInterval(std::max(1, minuteInterval)),
      m_anchorDay(anchorDay) {
    // The clock counts as 12-hour when the short time format holds an 'a' or 'A' (the AM/PM
    // marker).
    m_twelveHours = locale.timeFormat(QLocale::ShortFormat).contains(QLatin1Char('a'), Qt::CaseInsensitive);
    const Qt::Alignment right = Qt::AlignRight;
    const Qt::Alignment centre = Qt::AlignHCenter;
    if (mode == DatePickerMode::Date) {
        const QString format = locale.dateFormat(QLocale::ShortFormat);
        // Each date column is paired with the index of its letter in the short format, so sorting
        // orders the columns as the format does: "d/M/yy" gives day, month, year and "M/d/yy"
        // gives month, day, year. A missing letter has index -1 and sorts first, and ties keep
        // their order.
        std::vector<std::pair<qsizetype, Column>> ordered = {
            {format.indexOf(QLatin1Char('d')), {Component::DayOfMonth, 0.2, centre}},
            {format.indexOf(QLatin1Char('M')), {Component::Month, 0.5, centre}},
            {format.indexOf(QLatin1Char('y')), {Component::Year, 0.3, centre}},
        };
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& entry : ordered) {
            m_columns.push_back(entry.second);
        }
        // Date mode ends here with exactly three columns and no time columns.
        return;
    }
    if (mode == DatePickerMode::DateAndTime) {
        // The day column takes more width when there is no meridiem column.
        m_columns.push_back({Component::Day, m_twelveHours ? 0.46 : 0.52, right});
    }
    const double timeShare = mode == DatePickerMode::Time ? 0.32 : 0.2;
    m_columns.push_back({Component::Hour, timeShare, centre});
    m_columns.push_back({Component::Minute, timeShare, centre});
    if (m_twelveHours) {
        m_columns.push_back({Component::Meridiem, mode == DatePickerMode::Time ? 0.3 : 0.16, centre});
    }
}

int DatePickerLayout::rowCount(int column) const {
    switch (m_columns.at(static_cast<std::size_t>(column)).component) {
    case Component::Day:
        // The anchor day plus 730 days on each side gives 1461 rows.
        return 2 * kDaysAround + 1;
    case Component::Hour:
        return m_twelveHours ? 12 : 24;
    case Component::Minute:
        // This rounds up: an interval of 7 gives (60 + 6) / 7 = 9 rows, minutes 0 to 56.
        return (60 + m_minuteInterval - 1) / m_minuteInterval;
    case Component::Meridiem:
        return 2;
    case Component::Month:
        return 12;
    case Component::DayOfMonth:
        return 31;
    case Component::Year:
        break;
    }
    // The year column falls through the switch to here: 2100 − 1900 + 1 = 201 rows.
    return kLastYear - kFirstYear + 1;
}

QString DatePickerLayout::text(int column, int row) const {
    switch (m_columns.at(static_cast<std::size_t>(column)).component) {
    case Component::Day: {
        // Row kDaysAround is the anchor day, and row 0 is the anchor day minus 730 days.
        const QDate day = m_anchorDay.addDays(row - kDaysAround);
        return m_locale.toString(day, dayComesBeforeMonth(m_locale) ? QStringLiteral("ddd d MMM")
                                                                    : QStringLiteral("ddd MMM d"));
    }
    case Component::Hour:
        // On a 12-hour clock, row 0 shows "12". On a 24-hour clock, rows are zero-padded to two
        // digits, so row 7 shows "07".
        return m_twelveHours ? QString::number(row == 0 ? 12 : row)
                             : QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0'));
    case Component::Minute:
        return QStringLiteral("%1").arg(row * m_minuteInterval, 2, 10, QLatin1Char('0'));
    case Component::Meridiem:
        return row == 0 ? m_locale.amText() : m_locale.pmText();
    case Component::Month:
        // Rows 0–11 name months 1–12.
        return m_locale.standaloneMonthName(row + 1, QLocale::LongFormat);
    case Component::DayOfMonth:
        // There are always 31 rows; dateForRows clamps the chosen day to the month's length.
        return QString::number(row + 1);
    case Component::Year:
        break;
    }
    return QString::number(kFirstYear + row);
}

int DatePickerLayout::hourRow(int hour) const {
    // On a 12-hour clock, hours 0 and 12 both give row 0 and 13 gives row 1; the meridiem column
    // carries the half.
    return m_twelveHours ? hour % 12 : hour;
}

QDateTime DatePickerLayout::wallClock(const QDate& day, const QTime& time) const {
    const QDateTime moment(day, time, m_timeZone);
    // A valid moment is returned as is. An invalid day or time is also returned unchanged, because
    // there is no offset to repair.
    if (moment.isValid() || !day.isValid() || !time.isValid()) {
        return moment;
    }
    // The offset is read at the start of that day, so a change later in the day is bridged with
    // the offset in force before it.
    const int offsetBefore = m_timeZone.offsetFromUtc(day.startOfDay(m_timeZone));
    return QDateTime(day, time, QTimeZone(offsetBefore)).toTimeZone(m_timeZone);
}

std::vector<int> DatePickerLayout::rowsForDate(const QDateTime& date) const {
    // The date is converted into the picker's zone first, so the rows show that zone's wall clock
    // and not the date's own zone.
    const QDateTime local = date.toTimeZone(m_timeZone);
    std::vector<int> rows;
    for (const Column& column : m_columns) {
        switch (column.component) {
        case Component::Day:
            // The day row is days from the anchor plus 730, so the day after the anchor is row
            // 731.
            rows.push_back(static_cast<int>(m_anchorDay.daysTo(local.date())) + kDaysAround);
            break;
        case Component::Hour:
            rows.push_back(hourRow(local.time().hour()));
            break;
        case Component::Minute:
            // Minutes round down: with an interval of 15, minute 44 gives row 2 (shown as 30).
            rows.push_back(local.time().minute() / m_minuteInterval);
            break;
        case Component::Meridiem:
            rows.push_back(local.time().hour() < 12 ? 0 : 1);
            break;
        case Component::Month:
            rows.push_back(local.date().month() - 1);
            break;
        case Component::DayOfMonth:
            rows.push_back(local.date().day() - 1);
            break;
        case Component::Year:
            rows.push_back(local.date().year() - kFirstYear);
            break;
        }
    }
    // Out-of-range values are pinned to the first or last row, such as a day more than 730 days
    // from the anchor or a year before 1900. The vector has one entry per column, so the index
    // works as both.
    for (std::size_t column = 0; column < rows.size(); ++column) {
        rows[column] = std::clamp(rows[column], 0, rowCount(static_cast<int>(column)) - 1);
    }
    return rows;
}

QDateTime DatePickerLayout::dateForRows(const std::vector<int>& rows, const QDateTime& current) const {
    // The method starts from current in the picker's zone, so any component that no column shows
    // keeps current's value.
    const QDateTime local = current.toTimeZone(m_timeZone);
    QDate day = local.date();
    int hour = local.time().hour();
    int minute = local.time().minute();
    int second = local.time().second();
    int year = day.year();
    int month = day.month();
    int dayOfMonth = day.day();
    bool afternoon = hour >= 12;
    bool showsTime = false;
    // The loop stops at the shorter of columns and rows; a column without a row keeps current's
    // value.
    for (std::size_t index = 0; index < m_columns.size() && index < rows.size(); ++index) {
        const int row = rows[index];
        switch (m_columns[index].component) {
        case Component::Day:
            day = m_anchorDay.addDays(row - kDaysAround);
            break;
        case Component::Hour:
            // On a 12-hour clock this is row 0–11, and the afternoon flag is combined with it
            // below.
            hour = row;
            showsTime = true;
            break;
        case Component::Minute:
            minute = row * m_minuteInterval;
            showsTime = true;
            break;
        case Component::Meridiem:
            afternoon = row == 1;
            break;
        case Component::Month:
            month = row + 1;
            break;
        case Component::DayOfMonth:
            dayOfMonth = row + 1;
            break;
        case Component::Year:
            year = kFirstYear + row;
            break;
        }
    }
    if (m_mode == DatePickerMode::Date) {
        const QDate first(year, month, 1);
        // Date mode rebuilds the day and caps it at the month's length, so day 31 in February 2023
        // becomes 28 February 2023.
        day = QDate(year, month, std::min(dayOfMonth, first.daysInMonth()));
    }
    if (m_twelveHours && showsTime) {
        // Row 0 with PM becomes 12, and row 11 with AM stays 11. Without an hour column, current's
        // hour is left as it is.
        hour = hour % 12 + (afternoon ? 12 : 0);
    }
    if (showsTime) {
        second = 0; // a picked time is a whole minute
    }
    // Seconds from current survive only when neither the hour nor the minute column exists, which
    // is date mode.
    return wallClock(day, QTime(hour, minute, second));
}

QDateTime DatePickerLayout::endOfPeriod(const QDateTime& date, int column) const {
    const QDateTime local = date.toTimeZone(m_timeZone);
    const QDate day = local.date();
    const QTime time = local.time();
    switch (m_columns.at(static_cast<std::size_t>(column)).component) {
    case Component::Day:
    case Component::DayOfMonth:
        // Both day columns end at 23:59:59 of the same day.
        return wallClock(day, QTime(23, 59, 59));
    case Component::Hour:
        return wallClock(day, QTime(time.hour(), 59, 59));
    case Component::Minute:
        return wallClock(day, QTime(time.hour(), time.minute(), 59));
    case Component::Meridiem:
        // The morning ends at 11:59:59 and the afternoon at 23:59:59.
        return wallClock(day, QTime(time.hour() < 12 ? 11 : 23, 59, 59));
    case Component::Month:
        return wallClock(QDate(day.year(), day.month(), day.daysInMonth()), QTime(23, 59, 59));
    case Component::Year:
        break;
    }
    // The year column falls through to 31 December at 23:59:59.
    return wallClock(QDate(day.year(), 12, 31), QTime(23, 59, 59));
}

QDateTime DatePickerLayout::ceilingOnInterval(const QDateTime& date) const {
    if (m_mode == DatePickerMode::Date) {
        // Date mode returns the date unchanged and not converted to the zone, because it has no
        // minute column to align.
        return date;
    }
    const QDateTime local = date.toTimeZone(m_timeZone);
    const QTime time = local.time();
    int minutes = time.hour() * 60 + time.minute();
    // Any seconds or milliseconds push the time to the next whole minute, so the result is never
    // earlier than date.
    if (time.second() > 0 || time.msec() > 0) {
        ++minutes;
    }
    // The minutes round up to a multiple of the interval: 10:07:30 with an interval of 15 gives
    // 608 minutes, then (608 + 14) / 15 × 15 = 615, which is 10:15.
    minutes = (minutes + m_minuteInterval - 1) / m_minuteInterval * m_minuteInterval;
    // Rounding can reach 1440, as with 23:53 and an interval of 15. That carries into the next
    // day, and the time becomes 00:00.
    const QDate day = local.date().addDays(minutes / kMinutesPerDay);
    minutes %= kMinutesPerDay;
    return wallClock(day, QTime(minutes / 60, minutes % 60));
}

} // namespace kit
