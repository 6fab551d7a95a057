#pragma once

#include "kit/ui/controls/View.h"

#include <QPointer>
#include <QWidget>

/// The dimming laid over the drawer's content while the menu is out: an inner black view whose
/// alpha is half the menu's progress.
class ORVDrawerOverlayView : public QWidget {
    Q_OBJECT
public:
    static constexpr double kFullDimming = 0.5;

    explicit ORVDrawerOverlayView(QWidget* parent = nullptr);

    void drawerMenuChangedProgress(double progress, double duration);
    void drawerMenuSizeChanged(double menuSize) { m_menuSize = menuSize; }
    double menuSize() const { return m_menuSize; }
    kit::View* transparentOverlayView() const { return m_transparentOverlayView; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    double m_menuSize = 0;
    QPointer<kit::View> m_transparentOverlayView;
};
