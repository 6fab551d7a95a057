#pragma once

#include "kit/ui/Appearance.h"

#include <QPointer>
#include <QWidget>
#include <optional>

namespace kit {

class BarButtonView;
class NavigationItem;

/// The bar at the top of a navigation controller: 20 points under the status bar plus 44 for
/// the title and the buttons. It shows the top screen's navigation item: the title, the left
/// button or else the back button (titled from the item below), and the right button.
class NavigationBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStatusBarInset = 20;
    static constexpr int kContentHeight = 44;
    static constexpr int kHeight = kStatusBarInset + kContentHeight;

    /// A bar styled by the shared appearance.
    explicit NavigationBar(QWidget* parent = nullptr);

    QColor barTintColor() const { return m_style.barTintColor; }
    void setBarTintColor(const QColor& colour);
    QColor tintColor() const { return m_style.tintColor; }
    void setTintColor(const QColor& colour);
    QFont titleFont() const { return m_style.titleFont; }
    void setTitleFont(const QFont& font);
    QColor titleColor() const { return m_style.titleColor; }
    void setTitleColor(const QColor& colour);
    QImage backgroundImage() const { return m_style.backgroundImage; }
    void setBackgroundImage(const QImage& image);
    std::optional<QImage> shadowImage() const { return m_style.shadowImage; }
    void setShadowImage(const std::optional<QImage>& image);

    /// Shows `topItem`; `backItem` is the item of the screen below it (null at the root).
    void setItems(NavigationItem* topItem, NavigationItem* backItem);
    NavigationItem* topItem() const { return m_topItem; }
    NavigationItem* backItem() const { return m_backItem; }

    /// The title as shown.
    QString title() const;
    /// The buttons on show (null where there is none).
    BarButtonView* leftButton() const;
    BarButtonView* rightButton() const;
    BarButtonView* backButton() const;

    QSize sizeHint() const override { return {320, kHeight}; }

Q_SIGNALS:
    void backButtonClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void layoutButtons();
    QString backTitle() const;
    QRect titleRect() const;

    Appearance::NavigationBarStyle m_style;
    QPointer<NavigationItem> m_topItem;
    QPointer<NavigationItem> m_backItem;
    QPointer<BarButtonView> m_left;
    QPointer<BarButtonView> m_right;
    QPointer<BarButtonView> m_back;
};

} // namespace kit
