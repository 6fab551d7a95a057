/*
 * Turns an origin-form request target into a root-relative path and a key/value query, or refuses
 * it and puts the reason in *error. decode checks the leading slash and that there is no '#',
 * splits at the first '?', and hands each half to a helper. Both helpers pass every piece through
 * percentDecoded, which refuses malformed escapes, invalid UTF-8 and control characters.
 * decodedPath also refuses segments that would leave the root, and decodedQuery folds the pairs
 * into a map.
 */
#include "sim/http/RequestTarget.h"

#include <QStringDecoder>
#include <QStringList>

namespace sim {

namespace {

// Gives 0 to 15 for a hex digit of either case and -1 for anything else, e.g. 'b' gives 11, 'F'
// gives 15 and 'g' gives -1.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Strict percent-decoding into UTF-8 text without control characters.
std::optional<QString> percentDecoded(QByteArrayView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes += text[i];
            continue;
        }
        // Both digits must be there: for a trailing "%4", i + 2 equals the size, so high is -1 and
        // decoding fails. Because low is read only when high is valid, text[i + 2] is never read
        // out of range.
        const int high = i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
        if (low < 0) {
            return std::nullopt;
        }
        // "%2F" gives 2 * 16 + 15 = 47, which is '/'. i then skips the two digits it consumed.
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // The decoder keeps no state between calls, so the whole buffer is judged on its own.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(bytes);
    // Tab, newline, other bytes below 0x20 and DEL are refused after decoding, whether they came
    // raw or as "%0A".
    const bool hasControl = std::any_of(decoded.begin(), decoded.end(),
                                        [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
    if (decoder.hasError() || hasControl) {
        return std::nullopt;
    }
    return decoded;
}

// Splits on raw '/' before decoding, so an encoded "%2F" stays inside its segment and is then
// refused below. An empty rawPath is one empty segment and gives the empty path.
std::optional<QString> decodedPath(QByteArrayView rawPath, QString* error) {
    QStringList segments;
    for (const QByteArray& rawSegment : rawPath.toByteArray().split('/')) {
        const std::optional<QString> segment = percentDecoded(rawSegment);
        if (!segment) {
            *error = QStringLiteral("The request path is not validly percent-encoded UTF-8 text.");
            return std::nullopt;
        }
        // A literal backslash is refused here too, not only "%5C".
        if (*segment == u"." || *segment == u".." || segment->contains(u'/') || segment->contains(u'\\')) {
            *error = QStringLiteral("The request path may not step outside the root.");
            return std::nullopt;
        }
        segments << *segment;
    }
    return segments.join(u'/');
}

// "a=1&&b" skips the empty item and maps b to an empty value. Only the first '=' splits, so
// "k=a=b" maps k to "a=b". '+' is kept as it is, not turned into a space. A repeated key keeps its
// last value, because QMap::insert replaces.
std::optional<QMap<QString, QString>> decodedQuery(QByteArrayView rawQuery, QString* error) {
    QMap<QString, QString> query;
    for (const QByteArray& item : rawQuery.toByteArray().split('&')) {
        if (item.isEmpty()) {
            continue;
        }
        const qsizetype equals = item.indexOf('=');
        const std::optional<QString> key = percentDecoded(equals < 0 ? item : item.first(equals));
        const std::optional<QString> value =
            percentDecoded(equals < 0 ? QByteArrayView() : QByteArrayView(item).sliced(equals + 1));
        if (!key || !value) {
            *error = QStringLiteral("The request query is not validly percent-encoded UTF-8 text.");
            return std::nullopt;
        }
        query.insert(*key, *value);
    }
    return query;
}

} // namespace

// For "/a/b?x=1", question is 4, rawPath is sliced(1, 3) = "a/b" and the query is "x=1". "/" alone
// gives the empty path and no query. A '#' is refused even inside the query.
std::optional<RequestTarget> RequestTarget::decode(QByteArrayView target, QString* error) {
    if (!target.startsWith('/') || target.contains('#')) {
        *error = QStringLiteral("The request target must be a path from the root.");
        return std::nullopt;
    }
    const qsizetype question = target.indexOf('?');
    const QByteArrayView rawPath = target.sliced(1, (question < 0 ? target.size() : question) - 1);
    const std::optional<QString> path = decodedPath(rawPath, error);
    if (!path) {
        return std::nullopt;
    }
    const std::optional<QMap<QString, QString>> query =
        decodedQuery(question < 0 ? QByteArrayView() : target.sliced(question + 1), error);
    if (!query) {
        return std::nullopt;
    }
    return RequestTarget{*path, *query};
}

} // namespace sim
