#pragma once

namespace sim {

class BookingService;

/// The booking form's endpoints around the service's city: POST "addresses" (search by
/// "SearchTerm" near "CloseTo" or "CloseToCoordinates"), POST "streetnumbers" (the address
/// closest to "Lat" and "Lon"), GET "streetnumbers/<id>" (a street's numbers), POST
/// "tripcalculation" (the price of a trip) and POST "vehicles" (the closest car's arrival
/// estimate). The price and the closest car are for signed passengers only (401
/// "invalidcredentials" otherwise); what cannot be located is 400 with a "Message".
class CityRoutes {
public:
    CityRoutes() = delete;

    static void install(BookingService& service);
};

} // namespace sim
