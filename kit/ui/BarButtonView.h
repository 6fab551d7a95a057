#pragma once

#include "kit/ui/Appearance.h"

#include <QAbstractButton>
#include <QPointer>
#include <memory>

namespace kit {

class BarButtonItem;

/// Draws one bar button in the navigation bar: the item's image, or its title in the bar
/// button font and the tint colour; or, for the back button, the back chevron and a title.
/// A touch runs the item's action (the back button emits `clicked`); it takes no keyboard focus,
/// so the input that edits keeps the keys.
class BarButtonView : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kHeight = 44;

    /// A view of `item`, which it keeps alive while it shows it.
    BarButtonView(std::shared_ptr<BarButtonItem> item, const QColor& tint, QWidget* parent = nullptr);
    /// A back button titled `title`.
    BarButtonView(const QString& backTitle, const QColor& tint, QWidget* parent = nullptr);

    bool isBackButton() const { return m_isBack; }
    const std::shared_ptr<BarButtonItem>& item() const { return m_item; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setUpForTouches();
    void refresh();
    QColor contentColor() const;
    QFont titleFont() const;
    QString displayedTitle() const;
    int backIndicatorWidth() const;
    int backTitleLeft() const;
    void drawBackIndicator(QPainter& painter) const;

    std::shared_ptr<BarButtonItem> m_item;
    bool m_isBack = false;
    QString m_backTitle;
    QColor m_tint;
    Appearance::BarButtonStyle m_style;
};

} // namespace kit
