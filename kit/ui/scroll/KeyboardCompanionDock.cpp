#include "kit/ui/scroll/KeyboardCompanionDock.h"

#include "kit/ui/scroll/ScrollView.h"
#include "kit/ui/text/FirstResponder.h"
#include "kit/ui/text/Keyboard.h"
#include "kit/ui/text/KeyboardPanel.h"

#include <QEvent>
#include <QLayout>
#include <QRegion>
#include <algorithm>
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
    clearClipping();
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
    // there, beside the companion or between it and the keyboard (the screen behind shows), nor
    // behind the companion's rounded corners: the scroll view shows only the companion there, and
    // its content none of the strip.
    QRegion shown(m_scrollView.rect());
    shown -= QRect(0, y, m_scrollView.width(), std::max(0, m_scrollView.height() - y));
    shown += m_docked->geometry();
    clip(m_scrollView, shown);
    QWidget* content = m_scrollView.contentView();
    if (content != m_clippedContent) {
        if (m_clippedContent) {
            m_clippedContent->clearMask();
        }
        m_clippedContent = content;
    }
    if (content) {
        const int stripTop = content->mapFrom(&m_scrollView, QPoint(0, y)).y();
        QRegion contentShown(content->rect());
        contentShown -= QRect(0, stripTop, content->width(), std::max(0, content->height() - stripTop));
        clip(*content, contentShown);
    }
}

void KeyboardCompanionDock::clip(QWidget& widget, const QRegion& shown) {
    if (shown != widget.mask()) {
        widget.setMask(shown);
    }
}

void KeyboardCompanionDock::clearClipping() {
    m_scrollView.clearMask();
    if (m_clippedContent) {
        m_clippedContent->clearMask();
    }
    m_clippedContent = nullptr;
}

} // namespace kit
