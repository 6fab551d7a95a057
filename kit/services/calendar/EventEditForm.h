#pragma once

#include "kit/services/calendar/Event.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/pickers/DatePicker.h"
#include "kit/ui/text/TextField.h"

#include <QLocale>
#include <QPointer>
#include <QTimeZone>

namespace kit {

/// The one screen of the event editor: the title and the location to type, and the start and
/// end, each shown on a row that opens a date picker beneath it. Moving the start moves the end
/// with it; the end is never picked before the start.
class EventEditForm : public ViewController {
    Q_OBJECT
public:
    enum class DateRow { None, Start, End };

    struct Captions {
        QString titlePlaceholder;
        QString locationPlaceholder;
        QString starts;
        QString ends;
        QString noEnd;
    };

    EventEditForm();

    /// The event with the passenger's changes.
    Event event() const;
    void setEvent(const Event& event);
    void setCaptions(const Captions& captions);
    void setLocale(const QLocale& locale);
    void setTimeZone(const QTimeZone& timeZone);

    /// Opens the picker under `row`, or closes it when it is open there (a touch on the row).
    void toggleDatePicker(DateRow row);
    DateRow openDateRow() const { return m_openRow; }

    TextField* titleField() const { return m_titleField; }
    TextField* locationField() const { return m_locationField; }
    Button* startRow() const { return m_startRow; }
    Button* endRow() const { return m_endRow; }
    Label* startValueLabel() const { return m_startValue; }
    Label* endValueLabel() const { return m_endValue; }
    DatePicker* datePicker() const { return m_picker; }

protected:
    void loadView() override;

private:
    Button* makeDateRow(QWidget* parent, DateRow row);
    void datePicked(const QDateTime& date);
    void showValues();
    QString dateText(const QDateTime& date) const;

    Event m_event;
    Captions m_captions;
    QLocale m_locale;
    QTimeZone m_timeZone = QTimeZone::systemTimeZone();
    DateRow m_openRow = DateRow::None;

    QPointer<TextField> m_titleField;
    QPointer<TextField> m_locationField;
    QPointer<Button> m_startRow;
    QPointer<Button> m_endRow;
    QPointer<Label> m_startCaption;
    QPointer<Label> m_endCaption;
    QPointer<Label> m_startValue;
    QPointer<Label> m_endValue;
    QPointer<DatePicker> m_picker;
};

} // namespace kit
