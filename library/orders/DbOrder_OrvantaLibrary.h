#pragma once

#include "kit/ui/controls/Image.h"

#include <QColor>
#include <QString>

class DbOrder;

/// What the screens show of a stored order's status, and the rules they read it by.
namespace DbOrder_OrvantaLibrary {

/// The booking service's order status texts.
namespace Status {
inline const QString pending = QStringLiteral("pending");
inline const QString searchingNewCab = QStringLiteral("searchingNewCab");
inline const QString underway = QStringLiteral("underway");
inline const QString withCustomer = QStringLiteral("withCustomer");
inline const QString completed = QStringLiteral("completed");
inline const QString noShow = QStringLiteral("noShow");
inline const QString deleted = QStringLiteral("deleted");
inline const QString external = QStringLiteral("external");
} // namespace Status

/// The icon styles of a status.
enum IconStyle : int { Running = 0, Completed = 1, Failed = 2, Pending = 3 };

/// Running for "underway", "searchingNewCab" and "withCustomer"; failed for "noShow" and
/// "deleted"; pending for "pending" and an "external" order not yet completed; completed for
/// everything else.
int iconStyle(const DbOrder& order);
/// The colour of the icon style; the failed colour is the brand's badge colour of the moment.
QColor statusColor(const DbOrder& order);
/// The localized status title.
QString statusDescription(const DbOrder& order);
/// The upper-case caption of the trip list for "underway", "noShow" and "deleted"; else "".
QString statusListDescription(const DbOrder& order);
/// The current-booking banner's picture: "status_onway_big" for "underway", else
/// "status_waiting_big".
kit::Image largeStatusImage(const DbOrder& order);
/// Over, as the order screen treats it: not while "underway", "searchingNewCab" or "pending"; an
/// "external" order when stored as completed; an order of any other status (or none).
bool orderIsCompleted(const DbOrder& order);
/// Finished by its stored data: "completed", "noShow" or "deleted", or "external" and stored as
/// completed.
bool isFinished(const DbOrder& order);
/// Whether the order's mail is a receipt (else its details): stored as completed, with a receipt
/// to be asked for.
bool sendsReceipt(const DbOrder& order);
/// Booked for immediate pickup: the pickup lies less than 300 s after the order time, the order
/// is not with the customer, a no-show or deleted, and not completed. An order without a known
/// order or pickup time is not.
bool isBookNowTrip(const DbOrder& order);

} // namespace DbOrder_OrvantaLibrary
