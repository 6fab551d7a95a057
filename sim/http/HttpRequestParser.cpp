/*
 * Reads requests from a buffer that may hold part of a request or several of them. `parse` walks
 * CR LF lines through the request-line and header stages, handing each line to `readRequestLine`
 * or `readHeaderLine`. Then `finishHeaders` fixes the body length and keep-alive, and the body is
 * cut once all its bytes are there. The stage, header byte count, body length and request so far
 * persist between calls, so a request split over several reads resumes where it stopped.
 * `takeRequest` resets them for the next request, and every failure records its message through
 * `fail`.
 */
#include "sim/http/HttpRequestParser.h"

#include <algorithm>

namespace sim {

namespace {

// RFC 9110 token characters.
bool isTokenCharacter(char c) {
    static constexpr QByteArrayView symbols("!#$%&'*+-.^_`|~");
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || symbols.contains(c);
}

bool isToken(QByteArrayView text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isTokenCharacter);
}

bool isVisible(char c) {
    return c > 0x20 && c < 0x7f;
}

// What may stand in a request line that has not ended yet: visible ASCII, spaces, a final CR.
bool mayStartRequestLine(QByteArrayView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!(isVisible(c) || c == ' ' || (c == '\r' && i == text.size() - 1))) {
            return false;
        }
    }
    return true;
}

// Tab is allowed and bytes 0x80 and above pass; other controls and DEL are refused.
bool isFieldValue(QByteArrayView text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t') || byte == 0x7f;
    });
}

// "Keep-Alive, Upgrade" holds "keep-alive": items are split on commas, trimmed and compared
// without regard to case.
bool hasToken(QByteArrayView list, QByteArrayView token) {
    for (const QByteArray& item : list.toByteArray().split(',')) {
        if (item.trimmed().compare(token, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

HttpRequestParser::Progress HttpRequestParser::parse(QByteArray& buffer) {
    qsizetype position = 0;
    // Only what this call has fully read is removed. On NeedMore, `position` stands at the start
    // of the unfinished line, so that line stays in the buffer and is scanned again next call.
    const auto consumed = [&](Progress progress) {
        buffer.remove(0, position);
        return progress;
    };
    while (m_stage != Stage::Body) {
        const qsizetype newline = buffer.indexOf('\n', position);
        const QByteArrayView rest = QByteArrayView(buffer).sliced(position);
        if (newline < 0) {
            // An unterminated line already over the limit fails now, rather than growing until its
            // newline comes.
            if (rest.size() > MaxLineBytes) {
                fail(QStringLiteral("A line of the request is too long."));
                return consumed(Progress::Malformed);
            }
            if (m_stage == Stage::RequestLine && !mayStartRequestLine(rest)) {
                fail(QStringLiteral("The request line is not HTTP."));
                return consumed(Progress::Malformed);
            }
            return consumed(Progress::NeedMore);
        }
        QByteArrayView line = QByteArrayView(buffer).sliced(position, newline - position);
        position = newline + 1;
        // A bare LF is refused, as is any line over the limit.
        if (line.size() > MaxLineBytes || !line.endsWith('\r')) {
            fail(line.endsWith('\r') ? QStringLiteral("A line of the request is too long.")
                                     : QStringLiteral("Lines of the request must end with CR LF."));
            return consumed(Progress::Malformed);
        }
        line.chop(1);
        bool valid = true;
        if (m_stage == Stage::RequestLine) {
            if (line.isEmpty()) {
                continue; // empty lines before a request are allowed
            }
            valid = readRequestLine(line);
            m_stage = Stage::Headers;
        } else {
            // The 2 counts the CR LF chopped off the line.
            m_headerBytes += line.size() + 2;
            if (m_headerBytes > MaxHeaderBytes) {
                valid = fail(QStringLiteral("The request headers are too large."));
            } else if (line.isEmpty()) {
                valid = finishHeaders();
                m_stage = Stage::Body;
            } else {
                valid = readHeaderLine(line);
            }
        }
        if (!valid) {
            return consumed(Progress::Malformed);
        }
    }
    // Once in the Body stage, a later call skips the loop and only waits for the body. Bytes
    // beyond the body stay in the buffer for the next pipelined request.
    if (buffer.size() - position < m_bodyLength) {
        return consumed(Progress::NeedMore);
    }
    m_request.body = buffer.mid(position, m_bodyLength);
    position += m_bodyLength;
    return consumed(Progress::Complete);
}

RawRequest HttpRequestParser::takeRequest() {
    RawRequest request = std::move(m_request);
    // The moved-from request is reset explicitly so the next request starts empty.
    m_request = RawRequest();
    m_stage = Stage::RequestLine;
    m_headerBytes = 0;
    m_bodyLength = 0;
    return request;
}

bool HttpRequestParser::readRequestLine(QByteArrayView line) {
    // The split is on single spaces, so a doubled space makes an extra empty part and the line is
    // refused.
    const QList<QByteArray> parts = line.toByteArray().split(' ');
    if (parts.size() != 3) {
        return fail(QStringLiteral("The request line must be: method, target, version."));
    }
    if (!isToken(parts[0])) {
        return fail(QStringLiteral("The request method is not valid."));
    }
    if (parts[1].isEmpty() || !std::all_of(parts[1].begin(), parts[1].end(), isVisible)) {
        return fail(QStringLiteral("The request target is not valid."));
    }
    if (parts[2] != "HTTP/1.1" && parts[2] != "HTTP/1.0") {
        return fail(QStringLiteral("Only HTTP/1.0 and HTTP/1.1 are spoken here."));
    }
    m_request.method = parts[0];
    m_request.target = parts[1];
    m_request.version = parts[2];
    return true;
}

bool HttpRequestParser::readHeaderLine(QByteArrayView line) {
    if (line.front() == ' ' || line.front() == '\t') {
        return fail(QStringLiteral("Folded header lines are not accepted."));
    }
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0 || !isToken(line.first(colon))) {
        return fail(QStringLiteral("A header line is not valid."));
    }
    const QByteArrayView value = line.sliced(colon + 1).trimmed();
    if (!isFieldValue(value)) {
        return fail(QStringLiteral("A header value holds control characters."));
    }
    // The count is checked before appending, so 100 headers pass and the 101st fails.
    if (m_request.headers.size() >= MaxHeaderCount) {
        return fail(QStringLiteral("The request has too many headers."));
    }
    m_request.headers.append({line.first(colon).toByteArray(), value.toByteArray()});
    return true;
}

bool HttpRequestParser::finishHeaders() {
    if (!headerValue(m_request.headers, "Transfer-Encoding").isEmpty()) {
        return fail(QStringLiteral("Transfer codings are not accepted; send a Content-Length."));
    }
    QByteArray length;
    for (const auto& [name, value] : m_request.headers) {
        if (name.compare(ContentLengthHeader, Qt::CaseInsensitive) != 0) {
            continue;
        }
        // At most 18 digits keeps `toLongLong` within a 64-bit value. A repeated Content-Length
        // must be byte-for-byte equal, so "5" and "05" conflict.
        const bool digits =
            !value.isEmpty() && value.size() <= 18 &&
            std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits || (!length.isNull() && value != length)) {
            return fail(QStringLiteral("The Content-Length is not valid."));
        }
        length = value;
    }
    // Without Content-Length the body is empty.
    m_bodyLength = length.isNull() ? 0 : length.toLongLong();
    if (m_bodyLength > MaxBodyBytes) {
        return fail(QStringLiteral("The request body is larger than %1 bytes.").arg(MaxBodyBytes));
    }
    const QByteArray connection = headerValue(m_request.headers, ConnectionHeader);
    // HTTP/1.1 stays open unless "close" is listed; HTTP/1.0 closes unless "keep-alive" is listed.
    m_request.keepAlive =
        m_request.version == "HTTP/1.1" ? !hasToken(connection, "close") : hasToken(connection, "keep-alive");
    return true;
}

// It always returns false, so callers can write `return fail(...)`.
bool HttpRequestParser::fail(const QString& error) {
    m_error = error;
    return false;
}

} // namespace sim
