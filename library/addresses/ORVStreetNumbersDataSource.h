#pragma once

#include "kit/foundation/Error.h"
#include "kit/net/HTTPURLResponse.h"
#include "kit/ui/table/IndexPath.h"
#include "kit/ui/table/TableViewDataSource.h"

#include <QGeoCoordinate>
#include <QJsonValue>
#include <QList>
#include <functional>
#include <memory>
#include <optional>

class ORVAddress;
class ORVStreetNumber;

/// The street-number list's content: every number the booking service knows for a street, in
/// its order, with the one closest to the passenger marked. While a fetch runs the list shows
/// three placeholder rows, the last with a spinner.
class ORVStreetNumbersDataSource : public kit::TableViewDataSource,
                                   public std::enable_shared_from_this<ORVStreetNumbersDataSource> {
public:
    static constexpr int kLoadingRows = 3;
    static inline const QString StreetNumberCellIdentifier = QStringLiteral("streetNumberCell");
    static inline const QString LoadingCellIdentifier = QStringLiteral("loadingCell");
    static inline const QString EmptyCellIdentifier = QStringLiteral("emptyCell");

    using Started = std::function<void()>;
    using Completion = std::function<void()>;
    using Failure =
        std::function<void(const kit::HTTPURLResponse& response, const std::optional<kit::Error>& error)>;

    ORVStreetNumbersDataSource();
    ~ORVStreetNumbersDataSource() override;

    std::shared_ptr<ORVAddress> address() const { return m_address; }
    /// Null until the first successful fetch; a fetch keeps the old list until it succeeds.
    const std::optional<QList<std::shared_ptr<ORVStreetNumber>>>& streetNumbers() const {
        return m_streetNumbers;
    }
    bool inProgress() const { return m_inProgress; }
    std::optional<kit::IndexPath> closestAddressIndexPath() const { return m_closestAddressIndexPath; }
    bool didSuccessfullyUpdate() const { return m_streetNumbers.has_value(); }

    /// Fetches the numbers of `address`'s street. Callbacks are dropped once this data source is
    /// gone.
    void updateWithAddress(const std::shared_ptr<ORVAddress>& address, Started onStarted,
                           Completion onCompletion, Failure onFailure);
    /// The numbers of an answer of GET "streetnumbers/<id>": each object of the list, in its
    /// order (anything else found nothing), and the row of the first one closest to `here` (a
    /// number without a valid position, or every number when `here` is invalid, is at distance
    /// 0).
    struct Answer {
        QList<std::shared_ptr<ORVStreetNumber>> numbers;
        std::optional<kit::IndexPath> closest;
    };
    static Answer streetNumbersFromAnswer(const QJsonValue& answer, const QGeoCoordinate& here);
    /// The number of that row, or null beyond the list (every placeholder row).
    std::shared_ptr<ORVStreetNumber> streetNumberWithIndexPath(const kit::IndexPath& indexPath) const;

    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    kit::TableViewCell* tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                       const kit::IndexPath& indexPath) override;

private:
    std::shared_ptr<ORVAddress> m_address;
    std::optional<QList<std::shared_ptr<ORVStreetNumber>>> m_streetNumbers;
    std::optional<kit::IndexPath> m_closestAddressIndexPath;
    bool m_inProgress = false;
};
