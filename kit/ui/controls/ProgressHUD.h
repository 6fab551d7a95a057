#pragma once

#include "kit/foundation/Scheduler.h"
#include "kit/ui/controls/View.h"

#include <QList>
#include <QPointer>

#include <optional>

namespace kit {

class ActivityIndicator;
class Label;

/// A progress overlay over a whole view: a rounded dark box in the middle with a spinner, a
/// custom view (a check mark, say) or nothing, and an optional label under it. While shown it
/// takes every touch meant for what it covers. It follows the size of the view it was added
/// to, fades in and out through the Animator, and can hide after a delay through the
/// Scheduler. By default it removes itself once hidden.
class ProgressHUD : public View {
    Q_OBJECT
public:
    enum class Mode { Indeterminate, CustomView, Text };
    Q_ENUM(Mode)

    static constexpr double kFadeSeconds = 0.3;

    /// A HUD over `view`, not shown yet.
    explicit ProgressHUD(QWidget* view);

    /// Adds a HUD to `view` and shows it.
    static ProgressHUD* showHUDAddedTo(QWidget* view, bool animated);
    /// Hides the HUD most recently added to `view`; false when there is none.
    static bool hideHUDForView(QWidget* view, bool animated);
    /// The HUD most recently added to `view` that is not on its way out, or null.
    static ProgressHUD* HUDForView(QWidget* view);

    void show(bool animated);
    void hide(bool animated);
    void hideAfterDelay(bool animated, double delaySeconds);
    bool isHiding() const { return m_hiding; }

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);

    QString labelText() const;
    void setLabelText(const QString& text);
    QFont labelFont() const;
    void setLabelFont(const QFont& font);

    QWidget* customView() const { return m_customView; }
    /// Takes ownership of `view`, shown in CustomView mode.
    void setCustomView(QWidget* view);

    /// Space between the box's edge and what it holds.
    qreal margin() const { return m_margin; }
    void setMargin(qreal margin);
    /// The box colour's opacity.
    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity);

    bool removeFromSuperViewOnHide() const { return m_removeOnHide; }
    void setRemoveFromSuperViewOnHide(bool remove);

    QRectF boxRect() const { return m_boxRect; }
    /// Places the box so that it leaves `widgets` (inside the view, the most important first)
    /// and the keyboard in sight: centred in the tallest band of the view between them that
    /// holds it whole, its margins narrowed (down to `kNarrowestMargin`) where that makes it
    /// fit; where no band does, the last widget is given up, then the one before, down to the
    /// first; where even that leaves no room, centred in the view. It follows the widgets as
    /// they move and the keyboard as it comes and goes. The HUD still covers, and takes the
    /// touches of, the whole view. No widgets: the box in the middle of the view.
    void keepBoxClearOf(const QList<QWidget*>& widgets);
    static constexpr qreal kNarrowestMargin = 6;

Q_SIGNALS:
    void wasHidden();

protected:
    void drawContent(QPainter& painter, const QRectF& bounds) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void layoutContents();
    /// Where the box around `content` goes clear of the widgets it keeps in sight, or nothing
    /// when they leave no band that holds it.
    std::optional<QRectF> placeBox(const QSizeF& content) const;
    void didHide();
    void cancelDelayedHide();

    Mode m_mode = Mode::Indeterminate;
    ActivityIndicator* m_indicator = nullptr;
    Label* m_label = nullptr;
    QPointer<QWidget> m_customView;
    qreal m_margin = 20;
    qreal m_opacity = 0.8;
    bool m_removeOnHide = false;
    bool m_hiding = false;
    Scheduler::Handle m_delayedHide = 0;
    QRectF m_boxRect;
    QList<QPointer<QWidget>> m_clearOf;
};

} // namespace kit
