#pragma once

class ORVTravelInformation;

/// Told by a trip about its changes. A setter of the trip tells exactly one kind of change; the
/// order draft tells none of them (all three false) after it refilled itself for an updated
/// passenger, so that the trip is priced again.
class ORVTravelInformationProtocol {
public:
    virtual ~ORVTravelInformationProtocol() = default;

    virtual void travelInformationDidUpdate(ORVTravelInformation& travelInformation, bool didUpdateAddress,
                                            bool didUpdateTime, bool didUpdatePassengerOption) = 0;
};
