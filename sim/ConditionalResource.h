#pragma once

#include "sim/Reply.h"
#include "sim/Request.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QString>

namespace sim {

/// A JSON document with the time it last changed, answering GET requests that carry
/// "If-Modified-Since": 304 with no body when the client's copy is not older, else 200 with the
/// document and "Last-Modified".
class ConditionalResource {
public:
    ConditionalResource(const QJsonDocument& document, const QDateTime& lastModified);
    /// The fixture `name` compiled into the stand-in (sim/fixtures).
    static ConditionalResource fromFixture(const QString& name, const QDateTime& lastModified);

    QJsonDocument document() const { return m_document; }
    void setDocument(const QJsonDocument& document) { m_document = document; }
    QDateTime lastModified() const { return m_lastModified; }
    /// Kept to whole seconds, as HTTP dates are.
    void setLastModified(const QDateTime& lastModified);

    Reply answer(const Request& request) const;

private:
    QJsonDocument m_document;
    QDateTime m_lastModified;
};

} // namespace sim
