#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace kit {

class BarButtonItem;

/// What the navigation bar shows while its screen is on top: the title, the left and right
/// buttons, and the back button that screens pushed above this one show.
class NavigationItem : public QObject {
    Q_OBJECT
public:
    explicit NavigationItem(QObject* parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString& title);

    std::shared_ptr<BarButtonItem> leftBarButtonItem() const { return m_left; }
    void setLeftBarButtonItem(const std::shared_ptr<BarButtonItem>& item, bool animated = false);
    std::shared_ptr<BarButtonItem> rightBarButtonItem() const { return m_right; }
    void setRightBarButtonItem(const std::shared_ptr<BarButtonItem>& item, bool animated = false);
    /// The back button of the screens above: its title replaces this item's title there.
    std::shared_ptr<BarButtonItem> backBarButtonItem() const { return m_back; }
    void setBackBarButtonItem(const std::shared_ptr<BarButtonItem>& item);

Q_SIGNALS:
    /// Anything shown in the bar changed, the items' own changes included.
    void changed();

private:
    void track(const std::shared_ptr<BarButtonItem>& item);

    QString m_title;
    std::shared_ptr<BarButtonItem> m_left;
    std::shared_ptr<BarButtonItem> m_right;
    std::shared_ptr<BarButtonItem> m_back;
};

} // namespace kit
