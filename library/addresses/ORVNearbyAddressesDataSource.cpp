/*
 * Supplies the nearby list's rows from one address search at a time. updateWithCoordinate clears
 * the stored results, raises the in-progress flag and asks the shared API client for addresses
 * near the coordinate. The answer goes through succeed, which parses it with addressesFromAnswer
 * and stores the list. While the flag is up, the table shows placeholder rows with one loading
 * cell; otherwise it shows one address cell per stored result. showPlaceholders and showNoResults
 * set the same two fields without starting a search.
 */
#include "addresses/ORVNearbyAddressesDataSource.h"

#include "addresses/ORVNearbyAddressCell.h"
#include "core/ORVAddress.h"
#include "core/ORVTexts.h"
#include "core/OrvantaAPIClient.h"
#include "ui/table/ORVEmptyCell.h"
#include "ui/table/ORVLoadingCell.h"

#include "kit/net/HTTPRequestOperation.h"
#include "kit/ui/table/IndexPath.h"
#include "kit/ui/table/TableView.h"

#include <QJsonArray>

namespace {

const QString kLoadingTextKey = QStringLiteral("map_picker_status_loading_plural");

// Takes a queued cell for the identifier, or builds a new subtitle cell when the queue is empty or
// holds a cell of another class.
template <class Cell> Cell* reusableCell(kit::TableView& tableView, const QString& identifier) {
    if (auto* cell = qobject_cast<Cell*>(tableView.dequeueReusableCell(identifier))) {
        return cell;
    }
    return new Cell(kit::TableViewCell::Style::Subtitle, identifier);
}

} // namespace

void ORVNearbyAddressesDataSource::updateWithCoordinate(const QGeoCoordinate& coordinate, Started onStarted,
                                                        Completion onCompletion, Failure onFailure) {
    // Clearing first makes the row count switch to placeholders and addressForIndexPath return
    // null before any answer arrives.
    m_searchResults.reset();
    m_inProgress = true;
    if (onStarted) {
        onStarted();
    }
    // The callbacks hold only a weak reference, so an answer that arrives after this object is
    // gone is dropped. weak_from_this is empty unless the object is owned by a shared_ptr, and in
    // that case no callback would ever run.
    const std::weak_ptr<ORVNearbyAddressesDataSource> weakSelf = weak_from_this();
    OrvantaAPIClient::sharedClient().searchAddressesWithQuery(
        QString(), nullptr, coordinate,
        [weakSelf, onCompletion, onFailure](const QJsonValue& answer) {
            if (const auto self = weakSelf.lock()) {
                self->succeed(answer, onCompletion, onFailure);
            }
        },
        [weakSelf, onFailure](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            const auto self = weakSelf.lock();
            if (!self) {
                return;
            }
            // The results stay cleared after a transport failure, so a reload shows no rows.
            self->m_inProgress = false;
            if (onFailure) {
                onFailure(operation.response(), error);
            }
        });
}

std::optional<QList<std::shared_ptr<ORVAddress>>>
ORVNearbyAddressesDataSource::addressesFromAnswer(const QJsonValue& answer) {
    if (!answer.isArray()) {
        return std::nullopt;
    }
    QList<std::shared_ptr<ORVAddress>> results;
    for (const QJsonValue& element : answer.toArray()) {
        // The cap is checked before adding. With 14 objects the loop stops once 10 are stored.
        // Non-object elements are skipped without counting, so [object, 5, object] gives 2.
        if (results.size() == kMaximumResults) {
            break;
        }
        if (element.isObject()) {
            results << ORVAddress::addressFromJsonDictionary(element.toObject());
        }
    }
    // An empty array gives an empty list, which still counts as a successful search.
    return results;
}

void ORVNearbyAddressesDataSource::succeed(const QJsonValue& answer, const Completion& onCompletion,
                                           const Failure& onFailure) {
    // The flag is lowered before parsing, so both outcomes leave the list out of the placeholder
    // state.
    m_inProgress = false;
    std::optional<QList<std::shared_ptr<ORVAddress>>> results = addressesFromAnswer(answer);
    if (!results) {
        // Not a list of addresses: the search failed, and the next appearance tries again.
        if (onFailure) {
            onFailure(kit::HTTPURLResponse(), std::nullopt);
        }
        return;
    }
    m_searchResults = std::move(results);
    if (onCompletion) {
        onCompletion();
    }
}

void ORVNearbyAddressesDataSource::showPlaceholders() {
    m_searchResults.reset();
    m_inProgress = true;
}

void ORVNearbyAddressesDataSource::showNoResults() {
    m_searchResults.reset();
    m_inProgress = false;
}

std::shared_ptr<ORVAddress>
ORVNearbyAddressesDataSource::addressForIndexPath(const kit::IndexPath& indexPath) const {
    // Rows past the end or below zero give null instead of reading outside the list.
    if (m_inProgress || !m_searchResults || indexPath.row < 0 || indexPath.row >= m_searchResults->size()) {
        return nullptr;
    }
    return m_searchResults->at(indexPath.row);
}

int ORVNearbyAddressesDataSource::tableViewNumberOfRowsInSection(kit::TableView&, int) {
    if (m_inProgress) {
        // The count is fixed during a search: 7 rows, and row 2 carries the loading text.
        return kPlaceholderRows;
    }
    // There are zero rows before the first search and after a failure.
    return m_searchResults ? int(m_searchResults->size()) : 0;
}

kit::TableViewCell*
ORVNearbyAddressesDataSource::tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                             const kit::IndexPath& indexPath) {
    if (m_inProgress) {
        if (indexPath.row == kLoadingRow) {
            auto* cell = reusableCell<ORVLoadingCell>(tableView, LoadingCellIdentifier);
            cell->updateWithText(ORVTexts::text(kLoadingTextKey));
            return cell;
        }
        return reusableCell<ORVEmptyCell>(tableView, EmptyCellIdentifier);
    }
    auto* cell = reusableCell<ORVNearbyAddressCell>(tableView, AddressCellIdentifier);
    if (const auto address = addressForIndexPath(indexPath)) {
        cell->updateWithAddress(*address);
    }
    return cell;
}
