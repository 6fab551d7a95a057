/*
 * Looks up one header field by name, ignoring case, and joins the values of repeated fields with
 * ", " in list order.
 */
#include "sim/HeaderList.h"

namespace sim {

QByteArray headerValue(const HeaderList& headers, QByteArrayView name) {
    QByteArray value;
    bool found = false;
    for (const auto& [fieldName, fieldValue] : headers) {
        if (fieldName.compare(name, Qt::CaseInsensitive) != 0) {
            continue;
        }
        if (found) {
            value += ", ";
        }
        value += fieldValue;
        found = true;
    }
    return value;
}

} // namespace sim
