#pragma once

#include "sim/HeaderList.h"

#include <QByteArray>
#include <QString>

namespace sim {

/// A request as it came off the wire: framing checked, nothing decoded.
struct RawRequest {
    QByteArray method;
    QByteArray target;
    QByteArray version;
    HeaderList headers;
    QByteArray body;
    /// Whether the connection stays open after the answer.
    bool keepAlive = true;
};

/// Reads HTTP/1.x requests from a byte stream, one at a time. Bodies come only with
/// "Content-Length"; every part is bounded, and anything outside the bounds or the grammar is
/// malformed. After a malformed request the stream cannot be trusted any more.
class HttpRequestParser {
public:
    static constexpr qsizetype MaxLineBytes = 8 * 1024;
    static constexpr qsizetype MaxHeaderBytes = 64 * 1024;
    static constexpr int MaxHeaderCount = 100;
    static constexpr qsizetype MaxBodyBytes = 1024 * 1024;

    enum class Progress { NeedMore, Complete, Malformed };

    /// Parses from the front of `buffer`, removing what it has read. On `Complete` the request is
    /// ready in `takeRequest()`; on `Malformed`, `error()` says why.
    Progress parse(QByteArray& buffer);
    RawRequest takeRequest();
    QString error() const { return m_error; }

private:
    enum class Stage { RequestLine, Headers, Body };

    bool readRequestLine(QByteArrayView line);
    bool readHeaderLine(QByteArrayView line);
    bool finishHeaders();
    bool fail(const QString& error);

    Stage m_stage = Stage::RequestLine;
    RawRequest m_request;
    qsizetype m_headerBytes = 0;
    qsizetype m_bodyLength = 0;
    QString m_error;
};

} // namespace sim
