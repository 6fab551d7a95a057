#include "kit/ui/controls/ProgressHUD.h"

#include "kit/ui/Font.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/ActivityIndicator.h"
#include "kit/ui/controls/Label.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace kit {

namespace {

constexpr qreal kBoxCornerRadius = 10;
constexpr qreal kLabelSpacing = 8;
constexpr qreal kMinimumBoxSide = 80;
constexpr int kLabelPixelSize = 16;

} // namespace

ProgressHUD::ProgressHUD(QWidget* view) : View(view) {
    Q_ASSERT(view);
    m_indicator = new ActivityIndicator(ActivityIndicator::Style::WhiteLarge, this);
    m_label = new Label(this);
    m_label->setTextColor(Qt::white);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setNumberOfLines(0);
    m_label->setFont(Font::boldSystemFontOfSize(kLabelPixelSize));
    m_label->setVisible(false);
    setGeometry(view->rect());
    view->installEventFilter(this);
    setVisible(false);
}

ProgressHUD* ProgressHUD::showHUDAddedTo(QWidget* view, bool animated) {
    auto* hud = new ProgressHUD(view);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->show(animated);
    return hud;
}

ProgressHUD* ProgressHUD::HUDForView(QWidget* view) {
    const QList<ProgressHUD*> huds = view->findChildren<ProgressHUD*>(Qt::FindDirectChildrenOnly);
    for (auto it = huds.rbegin(); it != huds.rend(); ++it) {
        if (!(*it)->isHiding()) {
            return *it;
        }
    }
    return nullptr;
}

bool ProgressHUD::hideHUDForView(QWidget* view, bool animated) {
    ProgressHUD* hud = HUDForView(view);
    if (!hud) {
        return false;
    }
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(animated);
    return true;
}

void ProgressHUD::show(bool animated) {
    cancelDelayedHide();
    m_hiding = false;
    layoutContents();
    setVisible(true);
    raise();
    if (m_mode == Mode::Indeterminate) {
        m_indicator->startAnimating();
    }
    if (animated) {
        if (!Animator::shared().isAnimating(this)) {
            setAlpha(0);
        }
        AnimationOptions options;
        options.duration = kFadeSeconds;
        Animator::shared().animate(options, {AnimatedChange::alpha(this, 1)});
    } else {
        Animator::shared().cancelAll(this);
        setAlpha(1);
    }
}

void ProgressHUD::hide(bool animated) {
    cancelDelayedHide();
    m_hiding = true;
    if (!animated) {
        Animator::shared().cancelAll(this);
        setAlpha(0);
        didHide();
        return;
    }
    AnimationOptions options;
    options.duration = kFadeSeconds;
    QPointer<ProgressHUD> self(this);
    Animator::shared().animate(options, {AnimatedChange::alpha(this, 0)}, [self](bool finished) {
        if (self && finished && self->m_hiding) {
            self->didHide();
        }
    });
}

void ProgressHUD::hideAfterDelay(bool animated, double delaySeconds) {
    cancelDelayedHide();
    m_delayedHide = Scheduler::shared().after(delaySeconds, this, [this, animated] {
        m_delayedHide = 0;
        hide(animated);
    });
}

void ProgressHUD::cancelDelayedHide() {
    if (m_delayedHide != 0) {
        Scheduler::shared().cancel(m_delayedHide);
        m_delayedHide = 0;
    }
}

void ProgressHUD::didHide() {
    m_indicator->stopAnimating();
    setVisible(false);
    Q_EMIT wasHidden();
    if (m_removeOnHide) {
        deleteLater();
    }
}

void ProgressHUD::setMode(Mode mode) {
    m_mode = mode;
    if (m_mode != Mode::Indeterminate) {
        m_indicator->stopAnimating();
    } else if (isVisible() && !m_hiding) {
        m_indicator->startAnimating();
    }
    layoutContents();
}

QString ProgressHUD::labelText() const {
    return m_label->text();
}

void ProgressHUD::setLabelText(const QString& text) {
    m_label->setText(text);
    layoutContents();
}

QFont ProgressHUD::labelFont() const {
    return m_label->font();
}

void ProgressHUD::setLabelFont(const QFont& font) {
    m_label->setFont(font);
    layoutContents();
}

void ProgressHUD::setCustomView(QWidget* view) {
    if (m_customView && m_customView != view) {
        m_customView->deleteLater();
    }
    m_customView = view;
    if (view) {
        view->setParent(this);
    }
    layoutContents();
}

void ProgressHUD::setMargin(qreal margin) {
    m_margin = margin;
    layoutContents();
}

void ProgressHUD::setOpacity(qreal opacity) {
    m_opacity = opacity;
    update();
}

void ProgressHUD::setRemoveFromSuperViewOnHide(bool remove) {
    m_removeOnHide = remove;
}

void ProgressHUD::layoutContents() {
    QWidget* indicator = nullptr;
    if (m_mode == Mode::Indeterminate) {
        indicator = m_indicator;
    } else if (m_mode == Mode::CustomView) {
        indicator = m_customView;
    }
    if (m_customView) {
        m_customView->setVisible(indicator == m_customView);
    }

    const QSizeF indicatorSize = indicator ? QSizeF(indicator->sizeHint()) : QSizeF();
    const bool hasLabel = !m_label->text().isEmpty();
    const qreal labelRoom = std::max<qreal>(0, width() - 4 * m_margin);
    const QSizeF labelSize =
        hasLabel ? QSizeF(m_label->sizeHint()).boundedTo(QSizeF(labelRoom, 1e6)) : QSizeF();
    const qreal labelHeight =
        hasLabel ? m_label->heightForWidth(static_cast<int>(std::ceil(labelSize.width()))) : 0;
    const qreal spacing = indicator && hasLabel ? kLabelSpacing : 0;

    const qreal contentWidth = std::max(indicatorSize.width(), labelSize.width());
    const qreal contentHeight = indicatorSize.height() + spacing + labelHeight;
    QSizeF box(contentWidth + 2 * m_margin, contentHeight + 2 * m_margin);
    box = box.expandedTo(QSizeF(kMinimumBoxSide, kMinimumBoxSide));
    m_boxRect = QRectF(QPointF(), box);
    QRectF area(rect());
    if (m_boxAbove && parentWidget() && parentWidget()->isAncestorOf(m_boxAbove)) {
        const qreal top = m_boxAbove->mapTo(parentWidget(), QPoint(0, 0)).y();
        if (top >= box.height()) {
            area.setHeight(top);
        }
    }
    m_boxRect.moveCenter(area.center());

    qreal y = m_boxRect.center().y() - contentHeight / 2;
    if (indicator) {
        QRectF place(QPointF(), indicatorSize);
        place.moveCenter(QPointF(m_boxRect.center().x(), y + indicatorSize.height() / 2));
        indicator->setGeometry(place.toAlignedRect());
        y += indicatorSize.height() + spacing;
    }
    m_label->setVisible(hasLabel);
    if (hasLabel) {
        const QRectF place(m_boxRect.center().x() - labelSize.width() / 2, y, labelSize.width(), labelHeight);
        m_label->setGeometry(place.toAlignedRect());
    }
    update();
}

void ProgressHUD::drawContent(QPainter& painter, const QRectF&) {
    QColor box(Qt::black);
    box.setAlphaF(static_cast<float>(m_opacity));
    painter.setPen(Qt::NoPen);
    painter.setBrush(box);
    painter.drawRoundedRect(m_boxRect, kBoxCornerRadius, kBoxCornerRadius);
}

bool ProgressHUD::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    } else if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && watched == m_boxAbove) {
        layoutContents();
    }
    return View::eventFilter(watched, event);
}

void ProgressHUD::keepBoxAbove(QWidget* widget) {
    if (m_boxAbove) {
        m_boxAbove->removeEventFilter(this);
    }
    m_boxAbove = widget;
    if (widget) {
        widget->installEventFilter(this);
    }
    layoutContents();
}

void ProgressHUD::resizeEvent(QResizeEvent* event) {
    View::resizeEvent(event);
    layoutContents();
}

// Every touch on the overlay stops here: nothing under it may react.
void ProgressHUD::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void ProgressHUD::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void ProgressHUD::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void ProgressHUD::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void ProgressHUD::wheelEvent(QWheelEvent* event) {
    event->accept();
}

} // namespace kit
