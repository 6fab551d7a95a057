#include "kit/ui/scroll/KeyboardCompanionDock.h"

#include "kit/ui/controls/View.h"
#include "kit/ui/scroll/ScrollView.h"
#include "kit/ui/text/FirstResponder.h"
#include "kit/ui/text/Keyboard.h"
#include "kit/ui/text/KeyboardPanel.h"

#include <QEvent>
#include <QLayout>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <memory>

namespace kit {

namespace {

/// Puts `to` in the place of `from` in the layout of their parent (or one nested in it); false
/// when no layout there holds `from`.
bool replaceInLayout(QWidget& from, QWidget& to) {
    QWidget* parent = from.parentWidget();
    QLayout* layout = parent ? parent->layout() : nullptr;
    if (!layout) {
        return false;
    }
    const std::unique_ptr<QLayoutItem> replaced(layout->replaceWidget(&from, &to));
    return replaced != nullptr;
}

/// The pixels `widget` covers wholly, in its parent's coordinates: within a view's rounded
/// corners (no pixel its corners' curve passes through), or its rectangle.
QRegion coveredBy(const QWidget& widget) {
    const QRect frame = widget.geometry();
    const auto* view = qobject_cast<const View*>(&widget);
    const double radius =
        view ? std::min<double>(view->cornerRadius(), std::min(frame.width(), frame.height()) / 2.0) : 0;
    if (radius <= 0) {
        return frame;
    }
    QRegion covered;
    for (int row = 0; row < frame.height(); ++row) {
        // The row's edge nearer the view's top or bottom is the one the curve leaves widest.
        const double fromEdge = std::min(row, frame.height() - row - 1);
        const double rise = std::max(0.0, radius - fromEdge);
        const int inset = static_cast<int>(
            std::ceil(radius - 1e-9 - std::sqrt(std::max(0.0, radius * radius - rise * rise))));
        covered += QRect(frame.left() + inset, frame.top() + row, frame.width() - 2 * inset, 1);
    }
    return covered;
}

} // namespace

KeyboardCompanionDock::KeyboardCompanionDock(ScrollView& scrollView) : m_scrollView(scrollView) {
    // The input being typed in moves with the content.
    connect(&scrollView, &ScrollView::contentOffsetChanged, this, &KeyboardCompanionDock::place);
}

KeyboardCompanionDock::~KeyboardCompanionDock() {
    undock();
}

void KeyboardCompanionDock::dock(QWidget& companion) {
    if (m_docked != &companion) {
        undock();
        QWidget* parent = companion.parentWidget();
        if (!parent) {
            return;
        }
        const int left = companion.mapTo(&m_scrollView, QPoint(0, 0)).x();
        auto* placeholder = new QWidget(parent);
        placeholder->setMinimumSize(companion.minimumSize());
        placeholder->setMaximumSize(companion.maximumSize());
        placeholder->setSizePolicy(companion.sizePolicy());
        placeholder->setGeometry(companion.geometry());
        replaceInLayout(companion, *placeholder);
        placeholder->show();
        companion.setParent(&m_scrollView);
        companion.move(left, 0);
        companion.show();
        companion.raise();
        m_placeholder = placeholder;
        m_docked = &companion;
        m_scrollView.installEventFilter(this);
    }
    QWidget* keyboard = Keyboard::sharedKeyboard().panel();
    if (keyboard != m_keyboard) {
        if (m_keyboard) {
            m_keyboard->removeEventFilter(this);
        }
        m_keyboard = keyboard;
        if (keyboard) {
            keyboard->installEventFilter(this);
        }
    }
    place();
}

void KeyboardCompanionDock::undock() {
    if (m_keyboard) {
        m_keyboard->removeEventFilter(this);
    }
    m_keyboard = nullptr;
    m_scrollView.removeEventFilter(this);
    if (m_clipping) {
        m_clipping = false;
        m_scrollView.clearMask();
    }
    const QPointer<QWidget> companion = m_docked;
    const QPointer<QWidget> placeholder = m_placeholder;
    m_docked = nullptr;
    m_placeholder = nullptr;
    if (!placeholder) {
        return; // the content went first: nothing to go back to
    }
    if (companion) {
        const bool shown = !companion->isHidden();
        companion->setParent(placeholder->parentWidget());
        companion->setGeometry(placeholder->geometry());
        replaceInLayout(*placeholder, *companion);
        companion->setVisible(shown);
    }
    delete placeholder.data();
}

bool KeyboardCompanionDock::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_keyboard || watched == &m_scrollView) &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        place();
    }
    return QObject::eventFilter(watched, event);
}

void KeyboardCompanionDock::place() {
    QWidget* window = m_scrollView.window();
    if (!m_docked || !m_keyboard || !window) {
        return;
    }
    const QPoint panelTop = m_keyboard->mapTo(window, QPoint(0, 0));
    const int keyboardTop = m_scrollView.mapFrom(window, panelTop).y();
    int y = keyboardTop - kGap - m_docked->height();
    // Still rising, the keyboard may be quicker than the input being typed in (a form sliding up
    // with it): the companion waits below the input rather than pass over it.
    QWidget* input = FirstResponder::shared().currentWidget();
    if (panelTop.y() > Keyboard::sharedKeyboard().frame().top() && input &&
        m_scrollView.isAncestorOf(input)) {
        const QRect field(input->mapTo(&m_scrollView, QPoint(0, 0)), input->size());
        if (field.top() < y + m_docked->height() && field.bottom() >= y) {
            y = field.bottom() + 1 + kGap;
        }
    }
    m_docked->move(m_docked->x(), y);
    // The strip the companion stands in belongs to the keyboard: nothing of the content shows
    // there, beside the companion, behind its rounded corners or between it and the keyboard (the
    // screen behind shows).
    QRegion shown(m_scrollView.rect());
    shown -= QRect(0, y, m_scrollView.width(), std::max(0, m_scrollView.height() - y));
    shown += coveredBy(*m_docked);
    if (!m_clipping || shown != m_scrollView.mask()) {
        m_clipping = true;
        m_scrollView.setMask(shown);
    }
}

} // namespace kit
