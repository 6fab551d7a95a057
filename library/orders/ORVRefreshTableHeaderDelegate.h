#pragma once

#include <QDateTime>
#include <optional>

class ORVRefreshTableHeaderView;

/// The owner of a pull-to-refresh header: it starts and ends the refresh. Every method is
/// optional; a header without a delegate never loads and shows no last-update line.
class ORVRefreshTableHeaderDelegate {
public:
    virtual ~ORVRefreshTableHeaderDelegate() = default;

    /// The passenger let go of the list pulled past the threshold.
    virtual void refreshTableHeaderDidTriggerRefresh(ORVRefreshTableHeaderView& header) { (void)header; }
    /// Whether the owner's refresh runs.
    virtual bool refreshTableHeaderDataSourceIsLoading(ORVRefreshTableHeaderView& header) {
        (void)header;
        return false;
    }
    /// When the owner last refreshed successfully; none before that.
    virtual std::optional<QDateTime>
    refreshTableHeaderDataSourceLastUpdated(ORVRefreshTableHeaderView& header) {
        (void)header;
        return std::nullopt;
    }
};
