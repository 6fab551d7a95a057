/*
 * Serves a fixed JSON document with a Last-Modified time, answering 304 when the client's
 * If-Modified-Since is not older than that time.
 */
#include "sim/ConditionalResource.h"

#include "sim/http/HttpDate.h"

#include <QFile>

namespace sim {

ConditionalResource::ConditionalResource(const QJsonDocument& document, const QDateTime& lastModified)
    : m_document(document) {
    setLastModified(lastModified);
}

ConditionalResource ConditionalResource::fromFixture(const QString& name, const QDateTime& lastModified) {
    QFile file(QStringLiteral(":/sim/fixtures/") + name);
    // A missing fixture is only logged: the empty read gives a null document, which is answered as
    // an empty JSON object.
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("orvanta-sim: fixture %s is missing", qPrintable(name));
    }
    return ConditionalResource(QJsonDocument::fromJson(file.readAll()), lastModified);
}

void ConditionalResource::setLastModified(const QDateTime& lastModified) {
    const QDateTime utc = lastModified.toUTC();
    // HTTP dates carry whole seconds, so 12:00:00.750 becomes 12:00:00. Otherwise a client echoing
    // the header back would always look older and never get 304.
    m_lastModified = utc.addMSecs(-utc.time().msec());
}

Reply ConditionalResource::answer(const Request& request) const {
    const std::optional<QDateTime> clientCopy = HttpDate::parse(request.header("If-Modified-Since"));
    if (clientCopy && *clientCopy >= m_lastModified) {
        return Reply::empty(304);
    }
    const Reply reply =
        m_document.isArray() ? Reply::json(m_document.array()) : Reply::json(m_document.object());
    return reply.withHeader("Last-Modified", HttpDate::format(m_lastModified));
}

} // namespace sim
