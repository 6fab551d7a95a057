#include "kit/ui/transitions/ViewSnapshot.h"

#include "kit/ui/DeviceProfile.h"

#include <QLayout>
#include <QPainter>
#include <QWidget>
#include <vector>

namespace kit {

namespace {

QPixmap blank(const QWidget* view, const QColor& fill) {
    const qreal scale = DeviceProfile::current().scale;
    QPixmap pixmap(view->size() * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(fill);
    return pixmap;
}

// Lays out what is waiting for layout, so the picture shows the view as it is about to be.
void activateLayouts(QWidget* view) {
    if (view->layout()) {
        view->layout()->activate();
    }
    for (QWidget* child : view->findChildren<QWidget*>()) {
        if (child->layout()) {
            child->layout()->activate();
        }
    }
}

} // namespace

QPixmap ViewSnapshot::picture(QWidget* view) {
    activateLayouts(view);
    QPixmap pixmap = blank(view, Qt::transparent);
    QPainter painter(&pixmap);
    // Only what the view paints itself: its transparent parts stay transparent.
    view->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return pixmap;
}

QPixmap ViewSnapshot::behind(QWidget* view) {
    // The window itself shows black where nothing else paints.
    QPixmap pixmap = blank(view, Qt::black);
    QPainter painter(&pixmap);
    std::vector<QWidget*> ancestors;
    for (QWidget* ancestor = view->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        ancestors.insert(ancestors.begin(), ancestor);
    }
    for (QWidget* ancestor : ancestors) {
        const QRect area(view->mapTo(ancestor, QPoint(0, 0)), view->size());
        ancestor->render(&painter, QPoint(), QRegion(area), QWidget::DrawWindowBackground);
    }
    if (QWidget* parent = view->parentWidget()) {
        for (QObject* child : parent->children()) {
            if (child == view) {
                break; // siblings are stacked in the order of the children: later ones lie above
            }
            auto* sibling = qobject_cast<QWidget*>(child);
            if (!sibling || !sibling->isVisible() || !sibling->geometry().intersects(view->geometry())) {
                continue;
            }
            const QRect area = sibling->geometry().intersected(view->geometry());
            sibling->render(&painter, area.topLeft() - view->pos(), QRegion(area.translated(-sibling->pos())),
                            QWidget::DrawWindowBackground | QWidget::DrawChildren);
        }
    }
    return pixmap;
}

} // namespace kit
