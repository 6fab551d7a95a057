#pragma once

#include <QString>
#include <memory>

class DbAddress;
class ORVAddress;

/// What a stored address shows and turns back into.
namespace DbAddress_OrvantaLibrary {

/// The street name, a blank and the number part (the number followed by the letter); so an
/// address without number and letter ends in the blank.
QString addressDisplayString(const DbAddress& address);
/// `addressDisplayStringWithCityWithMaxLength` with a budget of 36.
QString addressDisplayStringWithCity(const DbAddress& address);
/// "street number, city", the street name shortened with "..." when the whole would be longer
/// than the budget (counted in UTF-16 units; 9 more on phones 667 points tall, 13 more on phones
/// 736 points tall). The cut never splits a character or takes a mark from its letter. Empty
/// for an address with neither street, number nor city.
QString addressDisplayStringWithCityWithMaxLength(const DbAddress& address, int maxLength);
/// "street number, city" whole, for a view that cuts the text itself (a fade); empty like the
/// above.
QString wholeAddressDisplayStringWithCity(const DbAddress& address);
/// Any favourite of the address belongs to exactly that user name.
bool isFavoriteForUsername(const DbAddress& address, const QString& username);
/// A new address value from the stored one; numbers and position the store lacks are 0.
std::shared_ptr<ORVAddress> toAddress(const DbAddress& address);

} // namespace DbAddress_OrvantaLibrary
