/*
 * Looks up texts of the application's own strings table, falling back to the key itself. It also
 * fills printf-style placeholders by hand with a regular expression, so a text is never used as a
 * real format.
 */
#include "account/ORVAccountTexts.h"

#include "kit/foundation/Bundle.h"

#include <QRegularExpression>

namespace ORVAccountTexts {

QString applicationText(const char* key) {
    const QString name = QString::fromLatin1(key);
    const QString value = kit::Bundle::mainBundle().localizedString(name);
    return value.isEmpty() ? name : value;
}

QString filled(const QString& format, const QStringList& values) {
    static const QRegularExpression placeholder(
        QStringLiteral("%%|%(?:([1-9]\\d*)\\$)?(?:ll|l|z|h|q)?[@dDiuUs]"));
    QString result;
    qsizetype last = 0;
    qsizetype next = 0;
    QRegularExpressionMatchIterator matches = placeholder.globalMatch(format);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result += QStringView(format).mid(last, match.capturedStart() - last);
        last = match.capturedEnd();
        if (match.captured() == QLatin1String("%%")) {
            result += QLatin1Char('%');
            continue;
        }
        // A numbered placeholder uses its own one-based number. An unnumbered one takes the next
        // value of a running count, which numbered ones do not advance. Example: "%2$@ %@" with
        // {"a", "b"} gives "b a".
        const qsizetype index = match.hasCaptured(1) ? match.captured(1).toLongLong() - 1 : next++;
        // An index outside the list leaves the placeholder's own text in place, so a missing value
        // shows as "%@" rather than failing.
        result += index >= 0 && index < values.size() ? values.at(index) : match.captured();
    }
    result += QStringView(format).mid(last);
    return result;
}

} // namespace ORVAccountTexts
