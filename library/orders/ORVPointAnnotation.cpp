/*
 * Turns a vehicle id into its leading decimal number: whitespace is trimmed, reading stops at the
 * first non-digit, and the result saturates at the qint64 maximum.
 */
#include "orders/ORVPointAnnotation.h"

#include <limits>

qint64 ORVPointAnnotation::vehicleNumberFromId(const QString& vehicleId) {
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    qint64 number = 0;
    for (const QChar character : vehicleId.trimmed()) {
        if (character < QLatin1Char('0') || character > QLatin1Char('9')) {
            break;
        }
        const int digit = character.unicode() - '0';
        // Tests before multiplying, because number * 10 + digit exceeds the maximum exactly when
        // number > (max − digit) / 10.
        if (number > (largest - digit) / 10) {
            return largest;
        }
        number = number * 10 + digit;
    }
    return number;
}
