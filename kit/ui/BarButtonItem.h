#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace kit {

/// A button of the navigation bar: a title or an image, a style and an action. The action runs
/// only while its target object is alive. Keep items with `kit::makeShared`.
class BarButtonItem : public QObject {
    Q_OBJECT
public:
    enum class Style { Plain, Bordered, Done };

    BarButtonItem() = default;
    BarButtonItem(const QString& title, Style style, QObject* target, std::function<void()> action);
    BarButtonItem(const QImage& image, Style style, QObject* target, std::function<void()> action);

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    Style style() const { return m_style; }
    void setStyle(Style style);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    /// The colour of the title; invalid means the bar's tint.
    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor& colour);

    /// The action and the object it belongs to (null for an action that needs none).
    void setAction(QObject* target, std::function<void()> action);
    bool hasAction() const { return static_cast<bool>(m_action); }
    /// Runs the action, as a touch on the item does; nothing when disabled or the target died.
    void trigger();

Q_SIGNALS:
    /// The title, image, style, enabled state or tint changed.
    void changed();

private:
    QString m_title;
    QImage m_image;
    Style m_style = Style::Plain;
    bool m_enabled = true;
    QColor m_tintColor;
    bool m_hasTarget = false;
    QPointer<QObject> m_target;
    std::function<void()> m_action;
};

} // namespace kit
