#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>
#include <vector>

namespace kit {

enum class DatePickerMode { Time, Date, DateAndTime };

/// The columns of a date picker and the calendar behind them: which columns a mode shows in
/// a locale, the text of every row, and how a date and a choice of rows map to each other in
/// the picker's time zone.
class DatePickerLayout {
public:
    enum class Component { Day, Hour, Minute, Meridiem, Month, DayOfMonth, Year };
    struct Column {
        Component component;
        double widthShare;
        Qt::Alignment alignment;
    };

    /// Days offered either side of the anchor day in date-and-time mode.
    static constexpr int kDaysAround = 730;
    static constexpr int kFirstYear = 1900;
    static constexpr int kLastYear = 2100;

    DatePickerLayout(DatePickerMode mode, const QLocale& locale, const QTimeZone& timeZone,
                     int minuteInterval, const QDate& anchorDay);

    const std::vector<Column>& columns() const { return m_columns; }
    bool uses12HourClock() const { return m_twelveHours; }
    /// The day in the middle of the day column.
    QDate anchorDay() const { return m_anchorDay; }
    int rowCount(int column) const;
    QString text(int column, int row) const;

    /// The row of every column that shows `date` (minutes rounded down to the interval).
    std::vector<int> rowsForDate(const QDateTime& date) const;
    /// The date the rows show; what the columns do not show (the day in time mode, the time of
    /// day in date mode) comes from `current`.
    QDateTime dateForRows(const std::vector<int>& rows, const QDateTime& current) const;
    /// The last moment that `date` shares with it in `column` (the end of its day, hour, …).
    QDateTime endOfPeriod(const QDateTime& date, int column) const;
    /// The first date at or after `date` whose minutes lie on the interval.
    QDateTime ceilingOnInterval(const QDateTime& date) const;

private:
    int hourRow(int hour) const;
    /// The moment `time` on `day` names in the zone. A time the clocks skip when they go forward
    /// (02:30 on the day summer time starts) is read with the offset before the change, so it
    /// lies as far past the change (03:30).
    QDateTime wallClock(const QDate& day, const QTime& time) const;

    DatePickerMode m_mode;
    QLocale m_locale;
    QTimeZone m_timeZone;
    int m_minuteInterval;
    QDate m_anchorDay;
    bool m_twelveHours = false;
    std::vector<Column> m_columns;
};

} // namespace kit
