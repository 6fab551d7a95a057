/*
 * Holds the trip's addresses, times and passenger option, and writes what is set into the request
 * body. Each setter tells the weakly held delegate only when the value really changes. Address
 * setters compare by street id, number and letter. The two time setters clear the other time, so
 * the passenger holds at most one. updateTravelDatesAndTimeZones stores both times without
 * clearing either or telling anyone.
 */
#include "booking/ORVTravelInformation.h"

#include "core/ORVAddress.h"
#include "core/ORVPassengerOption.h"

namespace {

void insertAddress(QJsonObject& body, const QString& key, const ORVTravelInformation::Address& address) {
    if (address) {
        body.insert(key, address->toJSONDictionary());
    }
}

// A time whose date is invalid is left out of the body, just like an absent one.
void insertTime(QJsonObject& body, const QString& key, const ORVTravelInformation::Time& time) {
    if (time && time->date().isValid()) {
        body.insert(key, time->localTime());
    }
}

} // namespace

bool ORVTravelInformation::isBookable() const {
    return m_travelFrom && m_travelTo;
}

void ORVTravelInformation::setTravelFrom(const Address& address) {
    setAddress(m_travelFrom, address);
}

void ORVTravelInformation::setTravelTo(const Address& address) {
    setAddress(m_travelTo, address);
}

void ORVTravelInformation::setTravelVia(const Address& address) {
    setAddress(m_travelVia, address);
}

// The new address is stored even when isAddressEqual calls it the same, so a changed name still
// reaches the body, but then the delegate is not told. Null replacing null does notify, because
// isAddressEqual is false whenever either side is null.
void ORVTravelInformation::setAddress(Address& slot, const Address& address) {
    const Address previous = slot;
    slot = address;
    if (!isAddressEqual(previous.get(), address.get())) {
        notify(true, false, false);
    }
}

void ORVTravelInformation::setPickupDateAndTimeZone(const Time& time) {
    setTime(m_pickupDateAndTimeZone, m_arrivalDateAndTimeZone, time);
}

void ORVTravelInformation::setArrivalDateAndTimeZone(const Time& time) {
    setTime(m_arrivalDateAndTimeZone, m_pickupDateAndTimeZone, time);
}

// The early return needs both the new and the current time to be present. Passing none therefore
// always stores none, clears the other time and notifies.
void ORVTravelInformation::setTime(Time& slot, Time& other, const Time& time) {
    if (time && slot && slot->isEqualToDateAndTimeZone(*time)) {
        return;
    }
    slot = time;
    other.reset();
    notify(false, true, false);
}

void ORVTravelInformation::updateTravelDatesAndTimeZones(const Time& pickup, const Time& arrival) {
    m_pickupDateAndTimeZone = pickup;
    m_arrivalDateAndTimeZone = arrival;
}

void ORVTravelInformation::setPassengerOption(const std::shared_ptr<ORVPassengerOption>& option) {
    // A null option is always stored and announced, even over a null one.
    if (option && m_passengerOption && m_passengerOption->isEqual(option.get())) {
        return;
    }
    m_passengerOption = option;
    notify(false, false, true);
}

// Example: From A and To B. To becomes A without a notice, then setTravelFrom(B) compares the old
// pickup A with B and notifies once if they differ.
void ORVTravelInformation::switchTravelFromAndTo() {
    const Address previousDestination = m_travelTo;
    m_travelTo = m_travelFrom;
    setTravelFrom(previousDestination);
}

bool ORVTravelInformation::isAddressEqual(const ORVAddress* address, const ORVAddress* otherAddress) {
    if (address == nullptr || otherAddress == nullptr) {
        return false;
    }
    const QString letter = address->streetLetter();
    const QString otherLetter = otherAddress->streetLetter();
    return address->streetId() == otherAddress->streetId() &&
           address->streetNumber() == otherAddress->streetNumber() && !letter.isNull() &&
           !otherLetter.isNull() && letter == otherLetter;
}

void ORVTravelInformation::notify(bool didUpdateAddress, bool didUpdateTime, bool didUpdatePassengerOption) {
    // Once the delegate is destroyed, lock gives null and changes are stored silently.
    if (const auto delegate = m_delegate.lock()) {
        delegate->travelInformationDidUpdate(*this, didUpdateAddress, didUpdateTime,
                                             didUpdatePassengerOption);
    }
}

QJsonObject ORVTravelInformation::toJSONDictionary() const {
    QJsonObject body;
    insertAddress(body, QStringLiteral("To"), m_travelTo);
    insertAddress(body, QStringLiteral("From"), m_travelFrom);
    insertTime(body, QStringLiteral("PickupTime"), m_pickupDateAndTimeZone);
    insertTime(body, QStringLiteral("DestinationTime"), m_arrivalDateAndTimeZone);
    insertAddress(body, QStringLiteral("Via"), m_travelVia);
    if (m_passengerOption && m_passengerOption->value()) {
        body.insert(QStringLiteral("PassengersOption"), *m_passengerOption->value());
    }
    return body;
}
