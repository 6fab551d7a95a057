#include "core/ORVOutsideLinks.h"

#include <algorithm>

namespace ORVOutsideLinks {

namespace {

// The checks below are written out rather than as regular expressions: the guide makes its
// links at launch, and a first regular expression loads and compiles the pattern engine.

bool isAsciiDigit(QChar character) {
    return character >= QLatin1Char('0') && character <= QLatin1Char('9');
}

bool isAsciiLetterOrDigit(QChar character) {
    return isAsciiDigit(character) || (character >= QLatin1Char('a') && character <= QLatin1Char('z')) ||
           (character >= QLatin1Char('A') && character <= QLatin1Char('Z'));
}

/// Space as a pattern's "\s" knows it: ASCII space, tab, line feed, vertical tab, form feed,
/// carriage return.
bool isAsciiSpace(QChar character) {
    return character == QLatin1Char(' ') ||
           (character >= QLatin1Char('\t') && character <= QLatin1Char('\r'));
}

qsizetype skipSpace(const QString& text, qsizetype at) {
    while (at < text.size() && isAsciiSpace(text.at(at))) {
        ++at;
    }
    return at;
}

/// `text` without a bracketed trunk zero right after its country code ("+46 (0)8" is "+46 8"):
/// "+" or "00", the code's one to three digits, then "(0)", with spaces anywhere between.
QString withoutTrunkZero(const QString& text) {
    qsizetype at = text.startsWith(QLatin1Char('+')) ? 1 : text.startsWith(QLatin1String("00")) ? 2 : 0;
    if (at == 0) {
        return text;
    }
    at = skipSpace(text, at);
    const qsizetype codeStart = at;
    while (at < text.size() && isAsciiDigit(text.at(at))) {
        ++at;
    }
    const qsizetype codeEnd = at;
    if (codeEnd == codeStart || codeEnd - codeStart > 3) {
        return text;
    }
    for (const QChar expected : {QLatin1Char('('), QLatin1Char('0'), QLatin1Char(')')}) {
        at = skipSpace(text, at);
        if (at == text.size() || text.at(at) != expected) {
            return text;
        }
        ++at;
    }
    return text.left(codeEnd) + text.mid(at);
}

/// Whether `character`, after a number's first digit, begins what is dialled after the number:
/// a word ("ankn.", "ext", a wait "w"), a pause "," or ";", a "#" or a "/".
bool beginsExtension(QChar character) {
    return character.isLetter() || character == u',' || character == u';' || character == u'#' ||
           character == u'/';
}

/// `text` up to where an extension begins after its first digit: what follows
/// ("08-123 45 67 ankn. 12", "ext 4", "08-123 45 67,12", "#12", "/12") is not part of the number
/// that is dialled, and joined to it would ring another number.
QString withoutExtension(const QString& text) {
    bool inNumber = false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        inNumber = inNumber || isAsciiDigit(text.at(at));
        if (inNumber && beginsExtension(text.at(at))) {
            return text.left(at);
        }
    }
    return text;
}

/// Whether `part` is one or more pieces joined by single dots, each piece passing `isPiece`.
template <typename IsPiece> bool isDottedRun(QStringView part, IsPiece isPiece) {
    for (const QStringView piece : part.split(QLatin1Char('.'))) {
        if (!isPiece(piece)) {
            return false;
        }
    }
    return true;
}

std::optional<QUrl> dialLink(const QString& scheme, const QString& number) {
    const QString dialable = dialableNumber(number);
    if (dialable.isEmpty()) {
        return std::nullopt;
    }
    return QUrl(scheme + QLatin1Char(':') + dialable);
}

} // namespace

QString dialableNumber(const QString& number) {
    // From abroad the trunk zero is not dialled: "+46 (0)8" is "+468".
    const QString text = withoutTrunkZero(withoutExtension(number.trimmed()));
    QString digits;
    for (const QChar character : text) {
        if (isAsciiDigit(character)) {
            digits += character;
        }
    }
    if (digits.isEmpty()) {
        return QString();
    }
    return text.startsWith(QLatin1Char('+')) ? QLatin1Char('+') + digits : digits;
}

std::optional<QUrl> telephoneURL(const QString& number) {
    return dialLink(QStringLiteral("tel"), number);
}

std::optional<QUrl> telephonePromptURL(const QString& number) {
    return dialLink(QStringLiteral("telprompt"), number);
}

std::optional<QUrl> httpsURL(const QString& link) {
    const QUrl address(link.trimmed(), QUrl::StrictMode);
    if (!address.isValid() || address.scheme() != QLatin1String("https") || address.host().isEmpty()) {
        return std::nullopt;
    }
    return address;
}

bool isPlainEmailAddress(const QString& address) {
    // Dot-separated runs of letters, digits and "_+-" before the one "@"; after it, two or more
    // dot-separated labels of letters, digits and inner hyphens.
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at < 0) {
        return false;
    }
    const QStringView local = QStringView(address).left(at);
    const QStringView domain = QStringView(address).mid(at + 1);
    const bool plainLocal = isDottedRun(local, [](QStringView piece) {
        return !piece.isEmpty() && std::all_of(piece.begin(), piece.end(), [](QChar character) {
            return isAsciiLetterOrDigit(character) || character == QLatin1Char('_') ||
                   character == QLatin1Char('+') || character == QLatin1Char('-');
        });
    });
    const bool plainDomain =
        domain.contains(QLatin1Char('.')) && isDottedRun(domain, [](QStringView label) {
            return !label.isEmpty() && label.front() != QLatin1Char('-') &&
                   label.back() != QLatin1Char('-') &&
                   std::all_of(label.begin(), label.end(), [](QChar character) {
                       return isAsciiLetterOrDigit(character) || character == QLatin1Char('-');
                   });
        });
    return plainLocal && plainDomain;
}

std::optional<QUrl> mailURL(const QString& address) {
    if (!isPlainEmailAddress(address)) {
        return std::nullopt;
    }
    QUrl link;
    link.setScheme(QStringLiteral("mailto"));
    link.setPath(address);
    return link;
}

} // namespace ORVOutsideLinks
