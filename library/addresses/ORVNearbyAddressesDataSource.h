#pragma once

#include "kit/foundation/Error.h"
#include "kit/net/HTTPURLResponse.h"
#include "kit/ui/table/TableViewDataSource.h"

#include <QGeoCoordinate>
#include <QJsonValue>
#include <QList>
#include <functional>
#include <memory>
#include <optional>

class ORVAddress;

namespace kit {
struct IndexPath;
}

/// The nearby list's content: up to ten addresses the booking service reports close to a
/// coordinate, in its order. While a search runs the list shows seven placeholder rows with a
/// spinner in the third; afterwards one row per address (none after a failure).
class ORVNearbyAddressesDataSource : public kit::TableViewDataSource,
                                     public std::enable_shared_from_this<ORVNearbyAddressesDataSource> {
public:
    static constexpr int kMaximumResults = 10;
    static constexpr int kPlaceholderRows = 7;
    static constexpr int kLoadingRow = 2;
    static inline const QString AddressCellIdentifier = QStringLiteral("addressCell");
    static inline const QString LoadingCellIdentifier = QStringLiteral("loadingCell");
    static inline const QString EmptyCellIdentifier = QStringLiteral("emptyCell");

    using Started = std::function<void()>;
    using Completion = std::function<void()>;
    using Failure =
        std::function<void(const kit::HTTPURLResponse& response, const std::optional<kit::Error>& error)>;

    /// The found addresses; none before the first successful search and while one runs.
    const std::optional<QList<std::shared_ptr<ORVAddress>>>& searchResults() const { return m_searchResults; }
    bool inProgress() const { return m_inProgress; }
    /// A search has succeeded (an empty list counts).
    bool didSuccessfullyUpdate() const { return m_searchResults.has_value(); }

    /// Searches near `coordinate`: drops the results and calls `onStarted`, then `onCompletion`
    /// with the results stored, or `onFailure`. An answer that is not a list is a failure;
    /// elements that are not objects are skipped. A search replaced by another POST
    /// "addresses" calls nothing; nothing is called once this object is gone.
    void updateWithCoordinate(const QGeoCoordinate& coordinate, Started onStarted, Completion onCompletion,
                              Failure onFailure);
    /// The addresses of a search answer: the first `kMaximumResults` objects of the list, in
    /// its order; none when the answer is not a list.
    static std::optional<QList<std::shared_ptr<ORVAddress>>> addressesFromAnswer(const QJsonValue& answer);
    /// The placeholder rows without a search (while the position is not known yet).
    void showPlaceholders();
    /// No rows and no results, as after a failed search.
    void showNoResults();
    /// The address of a row; none for a row beyond the results (every placeholder row).
    std::shared_ptr<ORVAddress> addressForIndexPath(const kit::IndexPath& indexPath) const;

    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    kit::TableViewCell* tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                       const kit::IndexPath& indexPath) override;

private:
    void succeed(const QJsonValue& answer, const Completion& onCompletion, const Failure& onFailure);

    std::optional<QList<std::shared_ptr<ORVAddress>>> m_searchResults;
    bool m_inProgress = false;
};
