#include "sim/CardBrands.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace sim {

namespace {

/// A kind's name as the service lists it, and the ranges of leading digits that make it.
struct Kind {
    QString listed;
    /// {low, high} of the same digit count, both inclusive.
    QList<std::pair<QString, QString>> prefixes;
};

/// The digits a prefix range "2221-2720" or "34" starts and ends with.
std::pair<QString, QString> rangeOf(const QString& text) {
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    return dash < 0 ? std::pair(text, text) : std::pair(text.left(dash), text.mid(dash + 1));
}

QHash<QString, QList<Kind>> readKinds() {
    QFile file(QStringLiteral(":/sim/fixtures/card-kinds.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("The card kinds are missing");
        return {};
    }
    const QJsonObject processors = QJsonDocument::fromJson(file.readAll()).object();
    QHash<QString, QList<Kind>> kinds;
    for (auto processor = processors.begin(); processor != processors.end(); ++processor) {
        for (const QJsonValue& entry : processor.value().toArray()) {
            const QJsonObject fields = entry.toObject();
            Kind kind{fields.value("listedAs").toString(fields.value("name").toString()), {}};
            for (const QJsonValue& prefix : fields.value("prefixes").toArray()) {
                kind.prefixes << rangeOf(prefix.toString());
            }
            kinds[processor.key()] << kind;
        }
    }
    return kinds;
}

/// How many leading digits make `digits` of `kind`; 0 when none do.
qsizetype matchingPrefixLength(const Kind& kind, const QString& digits) {
    qsizetype longest = 0;
    for (const auto& [low, high] : kind.prefixes) {
        const QString leading = digits.left(low.size());
        // Of the same digit count, digit strings compare as their numbers do.
        if (leading.size() == low.size() && leading >= low && leading <= high) {
            longest = std::max(longest, low.size());
        }
    }
    return longest;
}

} // namespace

QString CardBrands::brandOf(const QString& processor, const QString& digits) {
    static const QHash<QString, QList<Kind>> kinds = readKinds();
    QString brand = QStringLiteral("Card");
    qsizetype bestLength = 0;
    for (const Kind& kind : kinds.value(processor)) {
        const qsizetype length = matchingPrefixLength(kind, digits);
        if (length > bestLength) {
            brand = kind.listed;
            bestLength = length;
        }
    }
    return brand;
}

} // namespace sim
