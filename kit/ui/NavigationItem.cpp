/*
 * Holds a title and three bar button items and funnels every change into one changed signal. The
 * setters emit it directly, and each button item's own changed signal is connected through to it.
 * A button setter emits even when given the same item; setTitle emits only on a real change.
 */
#include "kit/ui/NavigationItem.h"

#include "kit/ui/BarButtonItem.h"

namespace kit {

NavigationItem::NavigationItem(QObject* parent) : QObject(parent) {}

void NavigationItem::setTitle(const QString& title) {
    // Comparing first avoids a rebuild of the bar when the title is set to its current value.
    if (m_title != title) {
        m_title = title;
        Q_EMIT changed();
    }
}

void NavigationItem::track(const std::shared_ptr<BarButtonItem>& item) {
    if (item) {
        // UniqueConnection connects an item once even when it is set again or used in two slots.
        connect(item.get(), &BarButtonItem::changed, this, &NavigationItem::changed, Qt::UniqueConnection);
    }
}

void NavigationItem::setLeftBarButtonItem(const std::shared_ptr<BarButtonItem>& item, bool) {
    m_left = item;
    track(item);
    Q_EMIT changed();
}

void NavigationItem::setRightBarButtonItem(const std::shared_ptr<BarButtonItem>& item, bool) {
    m_right = item;
    track(item);
    Q_EMIT changed();
}

void NavigationItem::setBackBarButtonItem(const std::shared_ptr<BarButtonItem>& item) {
    m_back = item;
    track(item);
    Q_EMIT changed();
}

} // namespace kit
