#pragma once

#include <QDateTime>

/// Hears what the passenger chose in the time picker. The picker tells it first and then
/// dismisses itself.
class ORVDateTimePickerDelegate {
public:
    virtual ~ORVDateTimePickerDelegate() = default;

    /// A later time: a departure time, or an arrival time when `isArrivalTime`.
    virtual void datePickerDidPickTravelLaterDateTime(const QDateTime& date, bool isArrivalTime) = 0;
    /// Travel now.
    virtual void datepickerDidPickTravelNow() = 0;
    /// The passenger left without choosing.
    virtual void datePickerDidCancel() = 0;
};
