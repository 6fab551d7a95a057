#pragma once

#include "sim/HeaderList.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QString>

namespace sim {

/// One request as the booking service received it, decoded.
struct Request {
    QString method;
    /// The percent-decoded path relative to the root, without the leading "/": "clientconfig",
    /// "booking/42".
    QString path;
    /// The request target exactly as sent (path and query, still encoded).
    QByteArray target;
    /// The percent-decoded query; a key given twice keeps its last value.
    QMap<QString, QString> query;
    HeaderList headers;
    QByteArray body;
    /// The body decoded as JSON; null when the body is empty or not JSON.
    QJsonDocument json;
    /// The values of the placeholders of the route that handles the request ("booking/<id>" gives
    /// "id"); empty in the recorded requests.
    QMap<QString, QString> arguments;

    QByteArray header(QByteArrayView name) const { return headerValue(headers, name); }
    QJsonObject jsonObject() const { return json.object(); }
};

} // namespace sim
