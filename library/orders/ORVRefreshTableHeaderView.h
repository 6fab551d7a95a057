#pragma once

#include "kit/ui/controls/ActivityIndicator.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <memory>

class ORVRefreshTableHeaderDelegate;
namespace kit {
class ScrollView;
} // namespace kit

/// The header above a list's content that refreshes the list when the passenger pulls it down
/// past a threshold and lets go: an arrow that turns once the pull is far enough, a status line,
/// a spinner while the owner loads and the time of the last successful update. It holds no
/// loading logic: the owner is its delegate and hands it its list's scroll events.
class ORVRefreshTableHeaderView : public kit::View {
    Q_OBJECT
public:
    enum State { Pulling = 0, Normal = 1, Loading = 2 };

    /// Pulled this far (points of content offset above the top) and let go, the list refreshes.
    static constexpr double kTriggerOffset = 65;
    /// The room kept above the list's content while the owner loads.
    static constexpr double kLoadingInset = 60;
    static constexpr double kArrowTurnSeconds = 0.18;
    static constexpr double kRevealSeconds = 0.2;
    static constexpr double kHideSeconds = 0.3;
    /// Where the last-update line is kept in the user defaults.
    static inline const QString LastUpdatedLineKey = QStringLiteral("ORVRefreshTableHeaderLastUpdated");

    /// The header at `frame` (the owner puts it just above the content: y is minus its height),
    /// with the arrow picture `arrowImageName` from the library's pictures and texts in `textColor`.
    ORVRefreshTableHeaderView(const QRect& frame, const QString& arrowImageName, const QColor& textColor,
                              QWidget* parent = nullptr);
    ~ORVRefreshTableHeaderView() override;

    std::shared_ptr<ORVRefreshTableHeaderDelegate> delegate() const { return m_delegate.lock(); }
    /// Held weakly.
    void setDelegate(const std::weak_ptr<ORVRefreshTableHeaderDelegate>& delegate) { m_delegate = delegate; }

    State state() const { return m_state; }
    void setState(State state);

    /// Sets the last-update line from the delegate's date.
    void refreshLastUpdatedDate();

    /// The owner hands on its list's scrolls, the end of each drag and the end of its refresh.
    void refreshScrollViewDidScroll(kit::ScrollView& scrollView);
    void refreshScrollViewDidEndDragging(kit::ScrollView& scrollView);
    void refreshScrollViewDataSourceDidFinishedLoading(kit::ScrollView& scrollView);

    /// Keeps the loading look while the owner loads and, lying in a list, shows itself there.
    void layoutSubviews();
    /// Runs `layoutSubviews` on the next scheduler turn.
    void setNeedsLayout();

    kit::Label* statusLabel() const { return m_statusLabel; }
    kit::Label* lastUpdatedLabel() const { return m_lastUpdatedLabel; }
    kit::ImageView* arrowImage() const { return m_arrowImage; }
    kit::ActivityIndicator* activityView() const { return m_activityView; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool isDelegateLoading();
    void placeSubviews();
    kit::ScrollView* enclosingScrollView() const;

    std::weak_ptr<ORVRefreshTableHeaderDelegate> m_delegate;
    State m_state = Normal;
    QPointer<kit::Label> m_statusLabel;
    QPointer<kit::Label> m_lastUpdatedLabel;
    QPointer<kit::ImageView> m_arrowImage;
    QPointer<kit::ActivityIndicator> m_activityView;
    bool m_layoutPending = false;
};
