/*
 * Builds replies by value. Both `json` overloads serialise compactly and go through `raw`, which
 * starts from `empty` and adds the Content-Type header. `withHeader` and `withDelay` return
 * changed copies, so calls can be chained without altering the reply they start from.
 */
#include "sim/Reply.h"

#include <QJsonDocument>

namespace sim {

namespace {

constexpr char JsonContentType[] = "application/json";

} // namespace

Reply Reply::json(const QJsonObject& body, int status) {
    return raw(QJsonDocument(body).toJson(QJsonDocument::Compact), JsonContentType, status);
}

Reply Reply::json(const QJsonArray& body, int status) {
    return raw(QJsonDocument(body).toJson(QJsonDocument::Compact), JsonContentType, status);
}

Reply Reply::raw(const QByteArray& body, const QByteArray& contentType, int status) {
    Reply reply = empty(status).withHeader(ContentTypeHeader, contentType);
    reply.body = body;
    return reply;
}

Reply Reply::empty(int status) {
    Reply reply;
    reply.status = status;
    return reply;
}

Reply Reply::message(int status, const QString& text) {
    return json(QJsonObject{{QStringLiteral("Message"), text}}, status);
}

// Keeps the default status 200, but with delivery Hold that status is never sent.
Reply Reply::hold() {
    Reply reply;
    reply.delivery = Delivery::Hold;
    return reply;
}

Reply Reply::withHeader(const QByteArray& name, const QByteArray& value) const {
    Reply reply = *this;
    // Appends rather than replaces, so adding the same header name twice sends both.
    reply.headers.append({name, value});
    return reply;
}

Reply Reply::withDelay(int milliseconds) const {
    Reply reply = *this;
    reply.delayMilliseconds = milliseconds;
    return reply;
}

} // namespace sim
