#pragma once

#include <QString>

class DbDeliveryStatus;

/// What the screens show of a company handling an order.
namespace DbDeliveryStatus_OrvantaLibrary {

/// The company's name, followed by ", <car> <vehicle id>" when it has a vehicle id.
QString displayString(const DbDeliveryStatus& status);

} // namespace DbDeliveryStatus_OrvantaLibrary
