#pragma once

#include "kit/ui/controls/View.h"
#include "kit/ui/gestures/TouchHandler.h"
#include "kit/ui/gestures/VelocityTracker.h"
#include "kit/ui/pickers/DatePickerLayout.h"
#include "kit/ui/pickers/PickerWheel.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <memory>
#include <vector>

namespace kit {

/// Picks a date, a time of day or both on turning columns, in a locale and a time zone. The
/// passenger drags a column (or turns the mouse wheel over it, or taps a row) and it settles
/// on a row; the picked value then never lies before `minimumDate`: a column turned too far
/// back turns forward again to the first allowed value. Rows before the minimum show pale.
/// `valueChanged` reports the passenger's picks, not values set in code.
class DatePicker : public View, public TouchHandler {
    Q_OBJECT
public:
    using Mode = DatePickerMode;

    static constexpr QSize kDefaultSize{320, 216};
    static constexpr double kSettleSeconds = 0.3;

    explicit DatePicker(QWidget* parent = nullptr);
    ~DatePicker() override;

    Mode datePickerMode() const { return m_mode; }
    void setDatePickerMode(Mode mode);

    QDateTime date() const { return m_date; }
    /// Shows `date`, or the minimum when it lies before it.
    void setDate(const QDateTime& date, bool animated = false);

    QLocale locale() const { return m_locale; }
    void setLocale(const QLocale& locale);
    QTimeZone timeZone() const { return m_timeZone; }
    void setTimeZone(const QTimeZone& timeZone);

    /// Invalid for none. A later minimum moves the date up to it.
    QDateTime minimumDate() const { return m_minimumDate; }
    void setMinimumDate(const QDateTime& minimumDate);

    /// Minutes between the rows of the minute column; values that do not divide 60 are ignored.
    int minuteInterval() const { return m_minuteInterval; }
    void setMinuteInterval(int minutes);

    /// The texts in the selection band, left to right.
    QStringList selectedTexts() const;
    /// The frames of the columns, left to right, in the picker's points.
    std::vector<QRectF> columnFrames() const;
    /// The point size of the columns' texts: `kTextPointSize`, or less where the widest text of
    /// a column would not fit its frame (never below `kSmallestTextPointSize`).
    double textPointSize() const { return m_textPointSize; }
    static constexpr double kTextPointSize = 21;
    static constexpr double kSmallestTextPointSize = 14;

    QSize sizeHint() const override { return kDefaultSize; }

    // TouchHandler
    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;
    bool handlesTouches() const override { return isEnabled(); }
    bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;

Q_SIGNALS:
    void valueChanged(const QDateTime& date);

protected:
    void drawContent(QPainter& painter, const QRectF& bounds) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void rebuild();
    void layoutWheels();
    void fitTextSize();
    void showDate(bool animated);
    QDateTime clamped(const QDateTime& date) const;
    std::vector<int> selectedRows() const;
    bool isRowEnabled(int column, int row) const;
    int wheelAt(const QPointF& point) const;
    /// Turns a column to `row`; `settled` runs when it got there without interruption.
    void turnWheel(int column, double row, std::function<void()> settled = {});
    void passengerPicked();

    Mode m_mode = Mode::DateAndTime;
    QDateTime m_date;
    QLocale m_locale;
    QTimeZone m_timeZone;
    QDateTime m_minimumDate;
    int m_minuteInterval = 1;
    double m_textPointSize = kTextPointSize;
    std::unique_ptr<DatePickerLayout> m_layout;
    std::vector<PickerWheel> m_wheels;

    int m_draggedWheel = -1;
    double m_dragStartPosition = 0;
    QPointF m_dragStart;
    bool m_dragMoved = false;
    VelocityTracker m_velocity;
};

} // namespace kit
