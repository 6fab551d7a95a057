/*
 * Builds the event editor's form. loadView makes two white groups of rows, first the title and
 * location fields and then the start and end buttons, plus one date picker that stays hidden until
 * a date row is touched. Dates change in m_event as the picker moves, while typed text stays in
 * the fields until event() reads it. Setters store their value first and touch widgets only once
 * they exist, and loadView replays captions and event at its end, so setters may be called before
 * or after loading.
 */
#include "kit/services/calendar/EventEditForm.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/pickers/DatePicker.h"
#include "kit/ui/text/TextField.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace kit {

namespace {

const QColor kGroupedBackground(239, 239, 244);
const QColor kSeparator(200, 199, 204);
const QColor kValueColour(142, 142, 147);
constexpr int kRowHeight = 44;
constexpr int kInset = 16;
constexpr int kFontPixels = 17;
constexpr int kMinimumPickerHeight = 162;

QFont rowFont(const QWidget* widget) {
    QFont font = widget->font();
    font.setPixelSize(kFontPixels);
    return font;
}

/// A hairline under a row, starting where the row's text starts.
View* separator(QWidget* parent) {
    // The strip is white with a left margin of kInset. The white shows under the inset, so the
    // grey line starts where the row text starts, 16 px in.
    auto* strip = new View(parent);
    strip->setBackgroundColor(Qt::white);
    strip->setFixedHeight(1);
    strip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(kInset, 0, 0, 0);
    auto* line = new View(strip);
    line->setBackgroundColor(kSeparator);
    line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    line->setFixedHeight(1);
    line->setHairlineThickness(Qt::Vertical, 0.5);
    layout->addWidget(line);
    return strip;
}

// The group's layout comes back through `rows` for the caller to fill. Zero margins and spacing
// let rows and separators touch.
View* group(QWidget* parent, QVBoxLayout*& rows) {
    auto* box = new View(parent);
    box->setBackgroundColor(Qt::white);
    rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    return box;
}

TextField* textRow(QWidget* parent, const QString& name) {
    auto* field = new TextField(parent);
    field->setObjectName(name);
    field->setFont(rowFont(field));
    field->setBorderStyle(TextField::BorderStyle::None);
    field->setTextInsets(QMarginsF(kInset, 0, kInset, 0));
    field->setClearButtonMode(TextField::ClearButtonMode::WhileEditing);
    field->setFixedHeight(kRowHeight);
    return field;
}

} // namespace

EventEditForm::EventEditForm() = default;

// Starts from m_event, which holds the picked dates, and takes title and location from the fields
// because typing is not copied back into m_event. Before loadView the stored values come back
// unchanged.
Event EventEditForm::event() const {
    Event event = m_event;
    if (m_titleField) {
        event.setTitle(m_titleField->text());
    }
    if (m_locationField) {
        event.setLocation(m_locationField->text());
    }
    return event;
}

void EventEditForm::setEvent(const Event& event) {
    m_event = event;
    // loadView creates both fields together, so checking one covers the other.
    if (m_titleField) {
        m_titleField->setText(event.title());
        m_locationField->setText(event.location());
    }
    showValues();
}

void EventEditForm::setCaptions(const Captions& captions) {
    m_captions = captions;
    if (m_titleField) {
        m_titleField->setPlaceholder(captions.titlePlaceholder);
        m_locationField->setPlaceholder(captions.locationPlaceholder);
        m_startCaption->setText(captions.starts);
        m_endCaption->setText(captions.ends);
    }
    showValues();
}

void EventEditForm::setLocale(const QLocale& locale) {
    m_locale = locale;
    if (m_picker) {
        m_picker->setLocale(locale);
    }
    showValues();
}

void EventEditForm::setTimeZone(const QTimeZone& timeZone) {
    m_timeZone = timeZone;
    if (m_picker) {
        m_picker->setTimeZone(timeZone);
    }
    showValues();
}

void EventEditForm::loadView() {
    auto* root = new View;
    root->setBackgroundColor(kGroupedBackground);
    auto* layout = new QVBoxLayout(root);
    // 24 px above the first group and 24 px between the groups leave the grey background showing
    // as gaps.
    layout->setContentsMargins(0, 24, 0, 0);
    layout->setSpacing(0);

    QVBoxLayout* textRows = nullptr;
    auto* texts = group(root, textRows);
    m_titleField = textRow(texts, QStringLiteral("titleField"));
    m_locationField = textRow(texts, QStringLiteral("locationField"));
    textRows->addWidget(m_titleField);
    textRows->addWidget(separator(texts));
    textRows->addWidget(m_locationField);
    layout->addWidget(texts);
    layout->addSpacing(24);

    QVBoxLayout* dateRows = nullptr;
    auto* dates = group(root, dateRows);
    // The date rows are made after the title field because makeDateRow copies its font.
    m_startRow = makeDateRow(dates, DateRow::Start);
    m_endRow = makeDateRow(dates, DateRow::End);
    dateRows->addWidget(m_startRow);
    dateRows->addWidget(separator(dates));
    dateRows->addWidget(m_endRow);
    layout->addWidget(dates);

    m_picker = new DatePicker(root);
    m_picker->setObjectName(QStringLiteral("datePicker"));
    m_picker->setDatePickerMode(DatePicker::Mode::DateAndTime);
    m_picker->setLocale(m_locale);
    m_picker->setTimeZone(m_timeZone);
    m_picker->setBackgroundColor(Qt::white);
    // A short screen gives the picker less than its usual height rather than cutting it off.
    m_picker->setMinimumHeight(kMinimumPickerHeight);
    m_picker->setMaximumHeight(DatePicker::kDefaultSize.height());
    m_picker->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_picker->hide();
    // Every change of the picker's value goes to datePicked, which applies it to whichever row is
    // open.
    connect(m_picker, &DatePicker::valueChanged, this, [this](const QDateTime& date) { datePicked(date); });
    layout->addWidget(m_picker);
    layout->addStretch(1);
    setView(root);

    // Replays the captions and event stored before the view existed into the new widgets.
    setCaptions(m_captions);
    setEvent(m_event);
}

Button* EventEditForm::makeDateRow(QWidget* parent, DateRow row) {
    auto* button = new Button(parent);
    button->setObjectName(row == DateRow::Start ? QStringLiteral("startRow") : QStringLiteral("endRow"));
    button->setFixedHeight(kRowHeight);
    auto* rowLayout = new QHBoxLayout(button);
    rowLayout->setContentsMargins(kInset, 0, kInset, 0);
    auto* caption = new Label(button);
    caption->setFont(m_titleField ? m_titleField->font() : rowFont(caption));
    caption->setTextColor(Qt::black);
    auto* value = new Label(button);
    value->setFont(caption->font());
    value->setTextColor(kValueColour);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The labels let mouse events through, so a press anywhere on the row reaches the button and
    // its touchUpInside.
    for (QWidget* label : {static_cast<QWidget*>(caption), static_cast<QWidget*>(value)}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    rowLayout->addWidget(caption);
    rowLayout->addWidget(value, 1);
    (row == DateRow::Start ? m_startCaption : m_endCaption) = caption;
    (row == DateRow::Start ? m_startValue : m_endValue) = value;
    connect(button, &Control::touchUpInside, this, [this, row] { toggleDatePicker(row); });
    return button;
}

void EventEditForm::toggleDatePicker(DateRow row) {
    if (!m_picker) {
        return;
    }
    // Touching the open row closes the picker; touching the other row moves it there. For example,
    // with Start open, a touch on End gives End.
    m_openRow = m_openRow == row ? DateRow::None : row;
    if (m_openRow == DateRow::None) {
        m_picker->hide();
        showValues();
        return;
    }
    if (m_openRow == DateRow::End) {
        // The end cannot be picked before the start. An event with no end opens the picker at its
        // start.
        m_picker->setMinimumDate(m_event.startDate());
        m_picker->setDate(m_event.hasEndDate() ? m_event.endDate() : m_event.startDate());
    } else {
        // Passes an empty date in place of the minimum the end row sets.
        m_picker->setMinimumDate({});
        m_picker->setDate(m_event.startDate());
    }
    m_picker->show();
    showValues();
}

void EventEditForm::datePicked(const QDateTime& date) {
    if (m_openRow == DateRow::Start) {
        // Moving the start shifts an existing end by the same amount, so the duration is kept. For
        // example, with start 10:00 and end 11:00, picking 10:30 gives secsTo 1800 and an end of
        // 11:30. Without a valid start the end stays as it is.
        if (m_event.hasEndDate() && m_event.startDate().isValid()) {
            m_event.setEndDate(m_event.endDate().addSecs(m_event.startDate().secsTo(date)));
        }
        m_event.setStartDate(date);
    } else if (m_openRow == DateRow::End) {
        // An end picked before the start is raised to the start.
        m_event.setEndDate(std::max(date, m_event.startDate()));
    }
    showValues();
}

void EventEditForm::showValues() {
    if (!m_startValue) {
        return;
    }
    m_startValue->setText(dateText(m_event.startDate()));
    m_endValue->setText(m_event.hasEndDate() ? dateText(m_event.endDate()) : m_captions.noEnd);
    const QColor open(0, 122, 255);
    m_startValue->setTextColor(m_openRow == DateRow::Start ? open : kValueColour);
    m_endValue->setTextColor(m_openRow == DateRow::End ? open : kValueColour);
}

QString EventEditForm::dateText(const QDateTime& date) const {
    if (!date.isValid()) {
        return {};
    }
    // Dates are shown in the form's time zone, not the date's own, with date and time in the
    // locale's short formats joined by two spaces.
    const QDateTime local = date.toTimeZone(m_timeZone);
    return m_locale.toString(local.date(), QLocale::ShortFormat) + QStringLiteral("  ") +
           m_locale.toString(local.time(), QLocale::ShortFormat);
}

} // namespace kit
