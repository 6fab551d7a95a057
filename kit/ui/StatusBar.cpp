/*
 * Draws the status strip. The constructor fixes its height, lets mouse events pass through and has
 * the shared scheduler repaint it every 30 seconds so the clock text keeps up. Each paint draws
 * five signal dots at the left, a battery at the right and the local time in the middle, all in
 * the one colour the style picks.
 */
#include "kit/ui/StatusBar.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/Scheduler.h"
#include "kit/ui/Font.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimeZone>

namespace kit {

namespace {

// The time is shown to the minute, so the text can lag the clock by up to this long.
constexpr double kRepaintIntervalSeconds = 30;

void drawSignal(QPainter& painter, const QColor& colour) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    for (int dot = 0; dot < 5; ++dot) {
        // Dots start 6 points in and sit 7 apart, so the fifth one (dot 4) spans x 34 to 39.5.
        painter.drawEllipse(QRectF(6 + dot * 7, 7, 5.5, 5.5));
    }
}

void drawBattery(QPainter& painter, const QColor& colour, int right) {
    // The body ends 5 points left of `right`, leaving room for the nub drawn 1 point past its
    // right edge (right − 4 to right − 2.5).
    const QRectF body(right - 27, 5.5, 22, 10);
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(body, 2.5, 2.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // The fill is inset 2 points on three sides and 5 on the right, which leaves a gap at the nub
    // end.
    painter.drawRoundedRect(body.adjusted(2, 2, -5, -2), 1, 1);
    painter.drawRect(QRectF(body.right() + 1, 8.5, 1.5, 4));
}

} // namespace

StatusBar::StatusBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("statusBar"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedHeight(kHeight);
    Scheduler::shared().every(kRepaintIntervalSeconds, this, [this] { update(); });
}

void StatusBar::setStyle(Style style) {
    // Repaints only on a real change; setting the same style again does nothing.
    if (m_style != style) {
        m_style = style;
        update();
    }
}

QColor StatusBar::contentColor() const {
    return m_style == Style::LightContent ? QColor(Qt::white) : QColor(Qt::black);
}

void StatusBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = contentColor();
    drawSignal(painter, colour);
    drawBattery(painter, colour, width() - 4);
    painter.setPen(colour);
    painter.setFont(Font::semiboldSystemFontOfSize(12));
    const QString time = Clock::now().toLocalTime().toString(QStringLiteral("HH:mm"));
    painter.drawText(rect(), Qt::AlignCenter, time);
}

} // namespace kit
