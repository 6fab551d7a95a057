/*
 * Runs a picker made of turning columns. DatePickerLayout turns the mode, locale, time zone and
 * minute interval into columns and maps between a date and one row per column, while each
 * PickerWheel holds its column's fractional position. Property setters go through rebuild, which
 * cancels animations, makes a new layout anchored on the current day and resets the wheels;
 * showDate then turns them to m_date. Touches drag one column, and on release, a wheel scroll or a
 * cancelled touch it settles on a whole row through the shared Animator. Only after that does
 * passengerPicked read the rows back into a date, raise it to the minimum and emit valueChanged if
 * it changed.
 */
#include "kit/ui/pickers/DatePicker.h"

#include "kit/foundation/Clock.h"
#include "kit/ui/Font.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/gestures/PanGestureRecognizer.h"
#include "kit/ui/gestures/Touch.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace kit {

namespace {

constexpr double kSideMargin = 12;
constexpr double kColumnGap = 12;
constexpr double kTapSlop = 4;
// How far a flick carries a column: its speed times this many seconds.
constexpr double kFlickSeconds = 0.15;
const QColor kBandLineColor(0xd1, 0xd1, 0xd6);

// Gives each column its own animation key, while cancelAll(this) still stops all of them.
QByteArray wheelKey(int column) {
    return QByteArray("wheel") + QByteArray::number(column);
}

} // namespace

DatePicker::DatePicker(QWidget* parent)
    : View(parent), m_date(Clock::now()), m_timeZone(QTimeZone::systemTimeZone()) {
    setBackgroundColor(Qt::white);
    rebuild();
}

DatePicker::~DatePicker() = default;

void DatePicker::setDatePickerMode(Mode mode) {
    m_mode = mode;
    rebuild();
}

void DatePicker::setDate(const QDateTime& date, bool animated) {
    if (!date.isValid()) {
        return;
    }
    m_date = clamped(date);
    const QDate shownDay = m_date.toTimeZone(m_timeZone).date();
    // Once the new day lies more than half of kDaysAround from the layout's anchor day, a layout
    // anchored on the new day is built instead of the wheels being turned.
    if (std::abs(m_layout->anchorDay().daysTo(shownDay)) > DatePickerLayout::kDaysAround / 2) {
        rebuild(); // keep the day column's rows around the date
        return;
    }
    showDate(animated);
}

void DatePicker::setLocale(const QLocale& locale) {
    m_locale = locale;
    rebuild();
}

void DatePicker::setTimeZone(const QTimeZone& timeZone) {
    if (timeZone.isValid()) {
        m_timeZone = timeZone;
        rebuild();
    }
}

void DatePicker::setMinimumDate(const QDateTime& minimumDate) {
    // The date moves up to a later minimum and is shown without animation; no valueChanged is
    // sent. Pale rows follow at once, because isRowEnabled reads m_minimumDate each time it is
    // called.
    m_minimumDate = minimumDate;
    m_date = clamped(m_date);
    showDate(false);
}

void DatePicker::setMinuteInterval(int minutes) {
    // Only intervals from 1 to 30 minutes that divide 60 are taken, such as 5, 15 or 30; 7 or 45
    // leave the interval as it was.
    if (minutes < 1 || minutes > 30 || 60 % minutes != 0) {
        return;
    }
    m_minuteInterval = minutes;
    rebuild();
}

QStringList DatePicker::selectedTexts() const {
    QStringList texts;
    for (const PickerWheel& wheel : m_wheels) {
        texts << wheel.text(wheel.selectedRow());
    }
    return texts;
}

std::vector<QRectF> DatePicker::columnFrames() const {
    std::vector<QRectF> frames;
    for (const PickerWheel& wheel : m_wheels) {
        frames.push_back(wheel.frame());
    }
    return frames;
}

void DatePicker::rebuild() {
    // Order matters: animations and any drag are dropped before the wheels they refer to are
    // replaced, the layout must exist before the row callbacks read it, and layoutWheels sizes the
    // text before showDate positions the columns.
    Animator::shared().cancelAll(this);
    m_draggedWheel = -1;
    const QDate anchor = m_date.toTimeZone(m_timeZone).date();
    m_layout = std::make_unique<DatePickerLayout>(m_mode, m_locale, m_timeZone, m_minuteInterval, anchor);
    m_wheels.assign(m_layout->columns().size(), PickerWheel());
    for (std::size_t index = 0; index < m_wheels.size(); ++index) {
        const int column = static_cast<int>(index);
        m_wheels[index].setAlignment(m_layout->columns()[index].alignment);
        // The callbacks read m_layout each time they are called, rather than the layout that
        // existed when they were set.
        m_wheels[index].setRows(
            m_layout->rowCount(column), [this, column](int row) { return m_layout->text(column, row); },
            [this, column](int row) { return isRowEnabled(column, row); });
    }
    layoutWheels();
    showDate(false);
}

void DatePicker::layoutWheels() {
    // Each column gets its widthShare of the width inside the side margins, less half a gap on
    // each side: at width 320, a share of 0.5 gives a 148-point slot at x 12, framed from 18 to
    // 154.
    const double inner = std::max(0.0, width() - 2 * kSideMargin);
    double left = kSideMargin;
    for (std::size_t index = 0; index < m_wheels.size(); ++index) {
        const double share = m_layout->columns()[index].widthShare;
        // Columns keep a little air between their texts.
        m_wheels[index].setFrame(QRectF(left + kColumnGap / 2, 0, inner * share - kColumnGap, height()));
        left += inner * share;
    }
    fitTextSize();
}

void DatePicker::fitTextSize() {
    const QFontMetricsF metrics(Font::systemFontOfSize(kTextPointSize));
    double scale = 1;
    // Finds the smallest ratio of frame width to widest row text across the columns, starting from
    // 1; columns with no text or no width are skipped.
    for (std::size_t index = 0; index < m_wheels.size(); ++index) {
        const PickerWheel& wheel = m_wheels[index];
        double widest = 0;
        for (int row = 0; row < wheel.count(); ++row) {
            widest = std::max(widest, metrics.horizontalAdvance(wheel.text(row)));
        }
        if (widest > 0 && wheel.frame().width() > 0) {
            scale = std::min(scale, wheel.frame().width() / widest);
        }
    }
    // Half points, rounded down, so the widest text fits.
    const double size = std::floor(kTextPointSize * scale * 2) / 2;
    // For example, a widest text of 125 points in a 100-point frame gives 16.8, which rounds down
    // to 16.5; 200 points gives 10.5, which is raised to 14.
    m_textPointSize = std::clamp(size, kSmallestTextPointSize, kTextPointSize);
}

void DatePicker::showDate(bool animated) {
    const std::vector<int> rows = m_layout->rowsForDate(m_date);
    for (std::size_t index = 0; index < m_wheels.size(); ++index) {
        if (animated) {
            turnWheel(static_cast<int>(index), rows[index]);
        } else {
            // Without animation, any running turn is cancelled first, so it cannot later move a
            // wheel off the row set here.
            Animator::shared().cancelAll(this);
            m_wheels[index].setPosition(rows[index]);
        }
    }
    update();
}

QDateTime DatePicker::clamped(const QDateTime& date) const {
    // An invalid minimum means none. An earlier date becomes the minimum itself, not rounded onto
    // the minute interval.
    if (m_minimumDate.isValid() && date < m_minimumDate) {
        return m_minimumDate;
    }
    return date;
}

std::vector<int> DatePicker::selectedRows() const {
    std::vector<int> rows;
    for (const PickerWheel& wheel : m_wheels) {
        rows.push_back(wheel.selectedRow());
    }
    return rows;
}

bool DatePicker::isRowEnabled(int column, int row) const {
    // Without a minimum, or before a layout exists, every row is enabled.
    if (!m_minimumDate.isValid() || !m_layout) {
        return true;
    }
    // A row stays enabled when the period it covers, with the other columns at their current rows,
    // ends at or after the minimum.
    std::vector<int> rows = selectedRows();
    rows[static_cast<std::size_t>(column)] = row;
    return m_layout->endOfPeriod(m_layout->dateForRows(rows, m_date), column) >= m_minimumDate;
}

int DatePicker::wheelAt(const QPointF& point) const {
    for (std::size_t index = 0; index < m_wheels.size(); ++index) {
        // Widened by half a gap on each side, so points between columns still hit one; only x is
        // checked.
        const QRectF frame = m_wheels[index].frame().adjusted(-kColumnGap / 2, 0, kColumnGap / 2, 0);
        if (point.x() >= frame.left() && point.x() < frame.right()) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

void DatePicker::turnWheel(int column, double row, std::function<void()> settled) {
    PickerWheel& wheel = m_wheels[static_cast<std::size_t>(column)];
    AnimationOptions options;
    options.duration = kSettleSeconds;
    options.curve = AnimationCurve::EaseOut;
    AnimatedChange change;
    change.target = this;
    change.key = wheelKey(column);
    change.to = row;
    // The get and set closures look the wheel up by column on each frame, rather than keeping the
    // reference taken above.
    change.get = [this, column] { return QVariant(m_wheels[static_cast<std::size_t>(column)].position()); };
    change.set = [this, column](const QVariant& value) {
        m_wheels[static_cast<std::size_t>(column)].setPosition(value.toDouble());
        update();
    };
    // If the column is already on the row, no animation runs, so settled is called at once and the
    // pick is still reported.
    if (std::abs(wheel.position() - row) < 1e-9) {
        if (settled) {
            settled();
        }
        return;
    }
    // settled runs only if the animation finished; a turn cancelled by a new touch or a rebuild
    // leaves it unrun.
    Animator::shared().animate(options, {change}, [settled = std::move(settled)](bool finished) {
        if (finished && settled) {
            settled();
        }
    });
}

void DatePicker::passengerPicked() {
    QDateTime picked = m_layout->dateForRows(selectedRows(), m_date);
    if (m_minimumDate.isValid() && picked < m_minimumDate) {
        // A pick before the minimum becomes the minimum rounded up onto the minute interval, and
        // showDate(true) turns the columns forward to it.
        picked = m_layout->ceilingOnInterval(m_minimumDate);
    }
    const bool changed = picked != m_date;
    m_date = picked;
    showDate(true);
    if (changed) {
        Q_EMIT valueChanged(m_date);
    }
}

void DatePicker::touchesBegan(const Touch& touch) {
    const QPointF point = touch.locationInView(this);
    m_draggedWheel = wheelAt(point);
    // A touch outside every column leaves m_draggedWheel at -1, so the moves and the end that
    // follow are ignored.
    if (m_draggedWheel < 0) {
        return;
    }
    // Grabbing a column stops any turn that is settling, so the column is picked up where it
    // stands.
    Animator::shared().cancelAll(this);
    m_dragStart = point;
    m_dragStartPosition = m_wheels[static_cast<std::size_t>(m_draggedWheel)].position();
    m_dragMoved = false;
    m_velocity.clear();
    m_velocity.addSample(touch.timestamp(), point);
}

void DatePicker::touchesMoved(const Touch& touch) {
    if (m_draggedWheel < 0) {
        return;
    }
    const QPointF point = touch.locationInView(this);
    m_velocity.addSample(touch.timestamp(), point);
    // Once the finger strays more than kTapSlop points from where it went down, the touch counts
    // as a drag, even if it comes back.
    m_dragMoved = m_dragMoved || QLineF(point, m_dragStart).length() > kTapSlop;
    const double rows = (point.y() - m_dragStart.y()) / PickerWheel::kRowHeight;
    // Dragging down turns the column back: two row heights down from a start at 10.0 gives
    // position 8.0.
    m_wheels[static_cast<std::size_t>(m_draggedWheel)].setPosition(m_dragStartPosition - rows);
    update();
}

void DatePicker::touchesEnded(const Touch& touch) {
    if (m_draggedWheel < 0) {
        return;
    }
    const int column = m_draggedWheel;
    m_draggedWheel = -1;
    PickerWheel& wheel = m_wheels[static_cast<std::size_t>(column)];
    const QPointF point = touch.locationInView(this);
    m_velocity.addSample(touch.timestamp(), point);
    double target = 0;
    if (m_dragMoved) {
        // The upward speed times kFlickSeconds, in rows, is added to the position, then clamped to
        // the column and rounded; 1000 points per second upward carries 150 points, divided by
        // kRowHeight.
        const double carried = -m_velocity.velocity().y() * kFlickSeconds / PickerWheel::kRowHeight;
        target = std::round(std::clamp(wheel.position() + carried, 0.0, wheel.count() - 1.0));
    } else {
        // A tap turns the column to the row under the finger.
        target = wheel.rowAt(point.y());
    }
    // The date is read back only once the column has settled on its row.
    turnWheel(column, target, [this] { passengerPicked(); });
}

void DatePicker::touchesCancelled(const Touch&) {
    if (m_draggedWheel < 0) {
        return;
    }
    const int column = m_draggedWheel;
    m_draggedWheel = -1;
    // A cancelled drag settles on the row now selected and still reports the pick.
    turnWheel(column, m_wheels[static_cast<std::size_t>(column)].selectedRow(),
              [this] { passengerPicked(); });
}

bool DatePicker::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
    // Vertical drags turn the columns; a pan around the picker may only take sideways ones.
    auto* pan = qobject_cast<PanGestureRecognizer*>(&recognizer);
    // Any other kind of recognizer, and the picker's own pan, may always begin.
    if (!pan || pan->view() == this) {
        return true;
    }
    const QPointF moved = pan->translationInView(this);
    // Ties count as sideways: a translation of (5, 5) lets the outer pan begin.
    return std::abs(moved.x()) >= std::abs(moved.y());
}

void DatePicker::wheelEvent(QWheelEvent* event) {
    const int column = wheelAt(event->position());
    // Ignored events go on to the parent: scrolls outside every column, sideways-only scrolls, and
    // scrolls while the picker is disabled.
    if (column < 0 || event->angleDelta().y() == 0 || !isEnabled()) {
        event->ignore();
        return;
    }
    event->accept();
    const PickerWheel& wheel = m_wheels[static_cast<std::size_t>(column)];
    // Each event moves one row, whatever the size of its delta; scrolling up goes to the previous
    // row, and the result is clamped to the column's ends.
    const int step = event->angleDelta().y() > 0 ? -1 : 1;
    const int row = std::clamp(wheel.selectedRow() + step, 0, wheel.count() - 1);
    turnWheel(column, row, [this] { passengerPicked(); });
}

void DatePicker::resizeEvent(QResizeEvent* event) {
    View::resizeEvent(event);
    // Frames and text size follow the new size; wheel positions stay as they were.
    layoutWheels();
}

void DatePicker::drawContent(QPainter& painter, const QRectF& bounds) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The selection band is one row tall and centred vertically; a line marks its top and another
    // its bottom.
    const double middle = bounds.center().y();
    const double half = PickerWheel::kRowHeight / 2;
    painter.setPen(QPen(kBandLineColor, 1));
    painter.drawLine(QPointF(bounds.left(), middle - half), QPointF(bounds.right(), middle - half));
    painter.drawLine(QPointF(bounds.left(), middle + half), QPointF(bounds.right(), middle + half));
    const PickerWheel::Style style{Font::systemFontOfSize(m_textPointSize), QColor(0x1c, 0x1c, 0x1e),
                                   QColor(0x6d, 0x6d, 0x72), QColor(0xc7, 0xc7, 0xcc)};
    for (const PickerWheel& wheel : m_wheels) {
        painter.save();
        // The clip keeps each column's text inside its own frame, out of its neighbours.
        painter.setClipRect(wheel.frame());
        wheel.draw(painter, style);
        painter.restore();
    }
}

} // namespace kit
