#pragma once

#include "sim/HeaderList.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace sim {

/// What the booking service answers to one request.
struct Reply {
    enum class Delivery {
        Answer, ///< Answer after `delayMilliseconds`.
        Hold,   ///< Never answer; the connection stays open until it is released.
    };

    int status = 200;
    HeaderList headers;
    QByteArray body;
    /// Real time the answer waits in the server before it is written.
    int delayMilliseconds = 0;
    Delivery delivery = Delivery::Answer;

    static Reply json(const QJsonObject& body, int status = 200);
    static Reply json(const QJsonArray& body, int status = 200);
    static Reply raw(const QByteArray& body, const QByteArray& contentType, int status = 200);
    static Reply empty(int status);
    /// A JSON object {"Message": text}: how the service explains a failure.
    static Reply message(int status, const QString& text);
    /// No answer at all.
    static Reply hold();

    Reply withHeader(const QByteArray& name, const QByteArray& value) const;
    Reply withDelay(int milliseconds) const;
};

} // namespace sim
