/*
 * Feeds the street-number table. updateWithAddress marks a fetch as running, asks the booking
 * service for the street's numbers and, on success, stores them together with the row closest to
 * the passenger's last known location. While m_inProgress is set, the table shows kLoadingRows
 * placeholder rows and streetNumberWithIndexPath returns null; afterwards it shows one row per
 * stored number. The response callbacks hold only a weak reference, so they do nothing once the
 * data source is released, and a failed fetch keeps the previous list.
 */
#include "addresses/ORVStreetNumbersDataSource.h"

#include "addresses/ORVStreetNumber.h"
#include "addresses/ORVStreetNumberCell.h"
#include "core/ORVAddress.h"
#include "core/ORVLocationManager.h"
#include "core/ORVTexts.h"
#include "core/OrvantaAPIClient.h"
#include "ui/table/ORVEmptyCell.h"
#include "ui/table/ORVLoadingCell.h"

#include "kit/net/HTTPRequestOperation.h"
#include "kit/ui/table/TableView.h"

#include <QJsonArray>
#include <limits>

ORVStreetNumbersDataSource::ORVStreetNumbersDataSource() = default;
ORVStreetNumbersDataSource::~ORVStreetNumbersDataSource() = default;

ORVStreetNumbersDataSource::Answer
ORVStreetNumbersDataSource::streetNumbersFromAnswer(const QJsonValue& answer, const QGeoCoordinate& here) {
    Answer read;
    // best starts at the largest double, so the first object always becomes closest. Because the
    // comparison is strict, ties keep the earlier row: distances 120, 40, 40 mark row 1.
    double best = std::numeric_limits<double>::max();
    for (const QJsonValue& element : answer.toArray()) {
        if (!element.isObject()) {
            continue;
        }
        // Non-object elements are skipped, so rows count only appended numbers, and numbers.size()
        // before the append is the row this number takes.
        const auto number = ORVStreetNumber::addressNumberFromDictionary(element.toObject());
        double distance = 0;
        // The distance stays 0 when either coordinate is invalid, so such a number beats every
        // positive distance before it.
        if (here.isValid() && number->location().isValid()) {
            distance = here.distanceTo(number->location());
        }
        if (distance < best) {
            best = distance;
            read.closest = kit::IndexPath::forRow(int(read.numbers.size()), 0);
        }
        read.numbers << number;
    }
    return read;
}

void ORVStreetNumbersDataSource::updateWithAddress(const std::shared_ptr<ORVAddress>& address,
                                                   Started onStarted, Completion onCompletion,
                                                   Failure onFailure) {
    // The address and the in-progress flag are set before onStarted, so a reload from that
    // callback already shows the placeholder rows.
    m_address = address;
    m_inProgress = true;
    if (onStarted) {
        onStarted();
    }
    // A null address ends at once without onCompletion; the earlier list and closest row stay.
    if (!address) {
        m_inProgress = false;
        return;
    }
    // This must be owned by a shared_ptr; otherwise lock() fails and both callbacks return without
    // doing anything.
    const std::weak_ptr<ORVStreetNumbersDataSource> weakSelf = weak_from_this();
    OrvantaAPIClient::sharedClient().fetchStreetNumbersForAddress(
        *address,
        [weakSelf, onCompletion](kit::HTTPRequestOperation&, const QJsonValue& responseObject) {
            const auto self = weakSelf.lock();
            if (!self) {
                return;
            }
            // The location is read when the answer arrives; with none, every distance is 0 and row
            // 0 is marked, while an empty answer marks no row.
            const auto location = ORVLocationManager::sharedManager().mostRecentLocation();
            Answer read =
                streetNumbersFromAnswer(responseObject, location ? location->coordinate() : QGeoCoordinate());
            // Even an empty answer replaces the list, so didSuccessfullyUpdate becomes true.
            self->m_streetNumbers = std::move(read.numbers);
            self->m_closestAddressIndexPath = read.closest;
            // The flag is cleared before onCompletion so that a reload there counts the real rows.
            self->m_inProgress = false;
            if (onCompletion) {
                onCompletion();
            }
        },
        [weakSelf, onFailure](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            const auto self = weakSelf.lock();
            if (!self) {
                return;
            }
            // A failure leaves the stored numbers and the closest row as they were.
            self->m_inProgress = false;
            if (onFailure) {
                onFailure(operation.response(), error);
            }
        });
}

std::shared_ptr<ORVStreetNumber>
ORVStreetNumbersDataSource::streetNumberWithIndexPath(const kit::IndexPath& indexPath) const {
    // QList::value gives null beyond the list, so out-of-range rows need no separate check.
    if (m_inProgress || !m_streetNumbers) {
        return nullptr;
    }
    return m_streetNumbers->value(indexPath.row);
}

int ORVStreetNumbersDataSource::tableViewNumberOfRowsInSection(kit::TableView&, int) {
    if (m_inProgress) {
        return kLoadingRows;
    }
    return m_streetNumbers ? int(m_streetNumbers->size()) : 0;
}

kit::TableViewCell*
ORVStreetNumbersDataSource::tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                           const kit::IndexPath& indexPath) {
    if (m_inProgress) {
        // Only the last placeholder row (row 2 of rows 0 to 2) carries the spinner and the
        // fetching text; the rows above it are empty cells.
        if (indexPath.row == kLoadingRows - 1) {
            auto* cell = static_cast<ORVLoadingCell*>(tableView.dequeueReusableCell(LoadingCellIdentifier));
            if (!cell) {
                cell = new ORVLoadingCell(kit::TableViewCell::Style::Subtitle, LoadingCellIdentifier);
            }
            cell->updateWithText(ORVTexts::text(QStringLiteral("fetching_streetnumber")));
            return cell;
        }
        kit::TableViewCell* cell = tableView.dequeueReusableCell(EmptyCellIdentifier);
        return cell ? cell : new ORVEmptyCell(kit::TableViewCell::Style::Subtitle, EmptyCellIdentifier);
    }
    // The cast relies on this identifier's reuse pool holding only ORVStreetNumberCell.
    auto* cell = static_cast<ORVStreetNumberCell*>(tableView.dequeueReusableCell(StreetNumberCellIdentifier));
    if (!cell) {
        cell = new ORVStreetNumberCell(StreetNumberCellIdentifier);
    }
    // The highlight flag is true only for the row equal to the stored closest row.
    cell->updateWithStreetNumber(streetNumberWithIndexPath(indexPath), m_address,
                                 m_closestAddressIndexPath && *m_closestAddressIndexPath == indexPath);
    return cell;
}
