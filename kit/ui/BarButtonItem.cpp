/*
 * Holds a bar button's title, image, style, enabled state, tint and action. Each visual setter
 * emits `changed` so a view showing the item can refresh. `trigger` runs the action only when the
 * item is enabled, an action is set, and any target that was given is still alive.
 */
#include "kit/ui/BarButtonItem.h"

namespace kit {

BarButtonItem::BarButtonItem(const QString& title, Style style, QObject* target, std::function<void()> action)
    : m_title(title), m_style(style) {
    setAction(target, std::move(action));
}

BarButtonItem::BarButtonItem(const QImage& image, Style style, QObject* target, std::function<void()> action)
    : m_image(image), m_style(style) {
    setAction(target, std::move(action));
}

void BarButtonItem::setTitle(const QString& title) {
    m_title = title;
    Q_EMIT changed();
}

void BarButtonItem::setImage(const QImage& image) {
    m_image = image;
    Q_EMIT changed();
}

void BarButtonItem::setStyle(Style style) {
    m_style = style;
    Q_EMIT changed();
}

void BarButtonItem::setEnabled(bool enabled) {
    m_enabled = enabled;
    Q_EMIT changed();
}

void BarButtonItem::setTintColor(const QColor& colour) {
    m_tintColor = colour;
    Q_EMIT changed();
}

void BarButtonItem::setAction(QObject* target, std::function<void()> action) {
    // The flag separates "no target given" from "a target given and since destroyed", because the
    // QPointer is null in both cases.
    m_hasTarget = target != nullptr;
    m_target = target;
    m_action = std::move(action);
}

void BarButtonItem::trigger() {
    if (!m_enabled || !m_action || (m_hasTarget && m_target.isNull())) {
        return;
    }
    // Hold a copy: the action may replace this item's action or release the item.
    const std::function<void()> action = m_action;
    action();
}

} // namespace kit
