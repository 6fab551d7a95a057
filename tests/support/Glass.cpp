/*
 * Simulates a user's mouse, wheel and keyboard input on shown widgets. Each event goes to the
 * window's handle, and pending events are then run so the widgets react before the call returns.
 * click first checks that the target is shown, inside the window and not covered at the centre of
 * its visible part, using widgetAt to find what a press there would reach. Only then does it press
 * and release. drag spreads its moves over virtual time.
 */
#include "support/Glass.h"

#include "support/TestSupport.h"
#include "ui/views/ORVTouchPassThrough.h"

#include <QApplication>
#include <QPointer>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <vector>

namespace glass {

namespace {

// A widget that has not been shown has no handle, so this records a failure and returns null to
// the QTest call.
QWindow* handleOf(QWidget& window) {
    QWindow* handle = window.windowHandle();
    EXPECT_NE(handle, nullptr) << "the window is not shown";
    return handle;
}

// Gives the class name plus the object name in quotes when one is set, for failure messages.
std::string describe(const QWidget* widget) {
    if (widget == nullptr) {
        return "nothing";
    }
    const QString name = widget->objectName();
    return std::string(widget->metaObject()->className()) +
           (name.isEmpty() ? std::string() : " \"" + name.toStdString() + '"');
}

// Newline maps to Return. Other characters use their upper-case code when it is ASCII or a letter,
// so 'a' gives Qt::Key_A; anything else gives Key_unknown and relies on the event text.
Qt::Key keyOf(QChar character) {
    if (character == QLatin1Char('\n')) {
        return Qt::Key_Return;
    }
    const QChar upper = character.toUpper();
    return upper.unicode() < 0x80 || upper.isLetter() ? static_cast<Qt::Key>(upper.unicode())
                                                      : Qt::Key_unknown;
}

} // namespace

QWidget& windowOf(const QWidget& widget) {
    return *widget.window();
}

// Returns the centre of the part inside the window, or, when none of the widget lies inside, the
// centre of its whole rectangle.
QPoint whereDrawn(const QWidget& widget) {
    const QWidget& window = windowOf(widget);
    const QRect drawn(widget.mapTo(&window, QPoint(0, 0)), widget.size());
    const QRect visible = drawn.intersected(window.rect());
    return (visible.isEmpty() ? drawn : visible).center();
}

// Clips the widget's rectangle by each ancestor's rectangle in window coordinates. A hidden widget
// gives an empty rectangle, and siblings drawn over the widget are not taken into account.
QRect visiblePart(const QWidget& widget) {
    if (!widget.isVisible()) {
        return {};
    }
    const QWidget& window = windowOf(widget);
    QRect visible(widget.mapTo(&window, QPoint(0, 0)), widget.size());
    for (const QWidget* around = widget.parentWidget(); around; around = around->parentWidget()) {
        visible &= QRect(around->mapTo(&window, QPoint(0, 0)), around->size());
    }
    return visible;
}

QWidget* widgetAt(QWidget& window, QPoint point) {
    // As the window routes a press: views that pass touches through on their empty parts step
    // aside for it.
    std::vector<QPointer<QWidget>> stepAside;
    // Each pass-through view found is made transparent and childAt is asked again, until a widget
    // that takes the press, or nothing, is found.
    QWidget* found = window.childAt(point);
    for (; found != nullptr && ORVTouchPassThrough::passesTouchesThrough(*found);
         found = window.childAt(point)) {
        found->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        stepAside.emplace_back(found);
    }
    // Every view set aside is restored; QPointer skips any view deleted in the meantime.
    for (const QPointer<QWidget>& view : stepAside) {
        if (view) {
            view->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        }
    }
    return found;
}

bool click(const QWidget& widget) {
    QWidget& window = windowOf(widget);
    if (!widget.isVisible()) {
        ADD_FAILURE() << describe(&widget) << " is not shown";
        return false;
    }
    const QRect drawn(widget.mapTo(&window, QPoint(0, 0)), widget.size());
    if (!window.rect().intersects(drawn)) {
        ADD_FAILURE() << describe(&widget) << " lies outside the window";
        return false;
    }
    const QPoint point = whereDrawn(widget);
    const QWidget* found = widgetAt(window, point);
    // The press may go to the widget, a part of it, or a view it is part of that takes the
    // touches of its parts itself; any other widget there is drawn over it.
    if (found == nullptr ||
        (found != &widget && !widget.isAncestorOf(found) && !found->isAncestorOf(&widget))) {
        ADD_FAILURE() << describe(&widget) << " is covered by " << describe(found) << " at (" << point.x()
                      << ", " << point.y() << ")";
        return false;
    }
    // Presses at the same point the cover check used.
    clickAt(window, point);
    return true;
}

void clickAt(QWidget& window, QPoint point) {
    press(window, point);
    release(window, point);
}

void doubleClickAt(QWidget& window, QPoint point) {
    QTest::mouseDClick(handleOf(window), Qt::LeftButton, {}, point);
    testsupport::processEvents();
}

void press(QWidget& window, QPoint point) {
    QTest::mousePress(handleOf(window), Qt::LeftButton, {}, point);
    testsupport::processEvents();
}

void moveTo(QWidget& window, QPoint point) {
    QTest::mouseMove(handleOf(window), point);
    testsupport::processEvents();
}

void release(QWidget& window, QPoint point) {
    QTest::mouseRelease(handleOf(window), Qt::LeftButton, {}, point);
    testsupport::processEvents();
}

void drag(QWidget& window, QPoint from, QPoint to, double seconds, int steps) {
    press(window, from);
    for (int step = 1; step <= steps; ++step) {
        // Each step advances virtual time by seconds/steps before moving, so 0.4 s in 4 steps
        // moves a quarter of the way every 0.1 s. The last step lands on `to`, and zero steps only
        // presses and releases.
        testsupport::advance(seconds / steps);
        moveTo(window, from + (to - from) * step / steps);
    }
    release(window, to);
}

void wheel(QWidget& window, QPoint point, int notches) {
    QWindow* handle = handleOf(window);
    const QPoint global = window.mapToGlobal(point);
    // Each notch is one standard step of 120 units. Positive notches turn the wheel away from the
    // user.
    const QPoint delta(0, notches * QWheelEvent::DefaultDeltasPerStep);
    QWheelEvent event(QPointF(point), QPointF(global), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false, Qt::MouseEventNotSynthesized);
    // As from the platform, a spontaneous event (sendEvent would make it synthesized): a wheel
    // turn the widget under the pointer leaves goes on to the widgets around it, where Qt keeps
    // a synthesized one with the first.
    QSpontaneKeyEvent::setSpontaneous(&event);
    // Delivered straight through notify to the window handle; queued events run only afterwards.
    QCoreApplication::instance()->notify(handle, &event);
    testsupport::processEvents();
}

void type(QWidget& window, const QString& text) {
    QWindow* handle = handleOf(window);
    for (const QChar character : text) {
        // A newline is typed as a carriage return along with the Return key.
        const QString typed = character == QLatin1Char('\n') ? QStringLiteral("\r") : QString(character);
        QTest::sendKeyEvent(QTest::Click, handle, keyOf(character), typed, Qt::NoModifier);
    }
    // Events are run once, after all characters have been sent.
    testsupport::processEvents();
}

void key(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(handleOf(window), key, modifiers);
    testsupport::processEvents();
}

} // namespace glass
