#include "core/ORVOutsideLinks.h"

#include <QRegularExpression>

namespace ORVOutsideLinks {

namespace {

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
    static const QRegularExpression trunkZero(QStringLiteral("^((?:\\+|00)\\s*\\d{1,3})\\s*\\(\\s*0\\s*\\)"));
    QString text = number.trimmed();
    text.replace(trunkZero, QStringLiteral("\\1"));
    QString digits;
    for (const QChar character : std::as_const(text)) {
        if (character >= QLatin1Char('0') && character <= QLatin1Char('9')) {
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
    static const QString local = QStringLiteral("[A-Za-z0-9_+-]+");
    static const QString label = QStringLiteral("[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?");
    static const QRegularExpression plain(
        QRegularExpression::anchoredPattern(QStringLiteral("%1(?:\\.%1)*@(?:%2\\.)+%2").arg(local, label)));
    return plain.match(address).hasMatch();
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
