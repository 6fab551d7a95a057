/*
 * Checks the text of the card-kinds JSON file and returns one message per fault, or none.
 * problemsOf parses the text and reports a parse failure with its place. Otherwise it requires
 * each name in kTables and hands every kind of every processor to problemsOfKind. problemsOfKind
 * checks the fields against kFields and passes lists of numbers to faultOfNumbers and prefixes to
 * faultOfPrefix. Checking goes on past faults, so one run lists them all.
 */
#include "CardKindsCheck.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace cardkinds {

namespace {

// Processors that must be present; keys not listed here are still checked as processors.
const QStringList kTables{QStringLiteral("braintree"), QStringLiteral("stripe")};
// Every field a kind may carry; all except "listedAs" are required.
const QStringList kFields{QStringLiteral("kind"),     QStringLiteral("name"),    QStringLiteral("listedAs"),
                          QStringLiteral("prefixes"), QStringLiteral("lengths"), QStringLiteral("code"),
                          QStringLiteral("groups")};

/// Where `offset` lies in `text`: "line L, column C", both counted from 1.
QString placeOf(const QByteArray& text, qsizetype offset) {
    const QByteArray before = text.left(offset);
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    return QStringLiteral("line %1, column %2").arg(before.count('\n') + 1).arg(offset - lineStart + 1);
}

bool isWholeNumber(const QJsonValue& value, int least) {
    const double number = value.toDouble(-1);
    // isDouble rejects non-numbers such as "3". The floor test rejects 2.5. The cap of 1e9 keeps
    // the later toInt conversion within int range.
    return value.isDouble() && std::floor(number) == number && number >= least && number <= 1e9;
}

/// The faults of a list of whole numbers of `least` or more (ascending when `ascending`).
QString faultOfNumbers(const QJsonValue& value, int least, bool ascending) {
    if (!value.isArray() || value.toArray().isEmpty()) {
        return QStringLiteral("is not a list of whole numbers");
    }
    // Starting at -1 lets any first number pass the ascending test. For [12, 16, 16], the second
    // 16 fails because 16 <= 16.
    double previous = -1;
    for (const QJsonValue& number : value.toArray()) {
        if (!isWholeNumber(number, least)) {
            return QStringLiteral("holds something other than a whole number of %1 or more").arg(least);
        }
        if (ascending && number.toDouble() <= previous) {
            return QStringLiteral("is not ascending");
        }
        previous = number.toDouble();
    }
    return {};
}

/// The fault of a prefix: leading digits, or a range of them of one digit count, low to high.
QString faultOfPrefix(const QJsonValue& value) {
    // Compiled once and shared by every call.
    static const QRegularExpression digits(QStringLiteral("^([0-9]+)(?:-([0-9]+))?$"));
    const QRegularExpressionMatch match = digits.match(value.toString());
    if (!value.isString() || !match.hasMatch()) {
        return QStringLiteral("is not leading digits (\"34\") or a range of them (\"2221-2720\")");
    }
    const QString low = match.captured(1);
    const QString high = match.hasCaptured(2) ? match.captured(2) : low;
    // Both ends have the same length, so comparing them as text matches comparing them as numbers.
    // "2221-2720" passes, "51-5" fails on length and "60-59" fails on order.
    if (low.size() != high.size() || low > high) {
        return QStringLiteral("is not a range from low to high of one digit count (\"2221-2720\")");
    }
    return {};
}

/// The faults of one kind, each led by `where`.
QStringList problemsOfKind(const QJsonValue& value, const QString& where, QSet<int>& kindNumbers) {
    if (!value.isObject()) {
        return {where + QStringLiteral(" is not an object")};
    }
    const QJsonObject kind = value.toObject();
    QStringList problems;
    // Checks pass an empty string for "no fault", so only real faults are appended.
    const auto fault = [&](const char* field, const QString& what) {
        if (!what.isEmpty()) {
            problems << QStringLiteral("%1 \"%2\" %3").arg(where, QLatin1String(field), what);
        }
    };
    for (auto field = kind.begin(); field != kind.end(); ++field) {
        if (!kFields.contains(field.key())) {
            problems << QStringLiteral("%1 has an unknown field \"%2\"").arg(where, field.key());
        }
    }
    for (const QString& field : kFields) {
        if (field != QStringLiteral("listedAs") && !kind.contains(field)) {
            problems << QStringLiteral("%1 has no \"%2\"").arg(where, field);
        }
    }
    // The number is looked up before it is inserted, so only later repeats are reported. If two
    // kinds both use 3, only the second is told it is taken.
    if (kind.contains("kind")) {
        const QJsonValue number = kind.value("kind");
        fault("kind", !isWholeNumber(number, 0) ? QStringLiteral("is not a whole number of 0 or more")
                      : kindNumbers.contains(number.toInt()) ? QStringLiteral("is taken by another kind")
                                                             : QString());
        kindNumbers.insert(number.toInt());
    }
    // "name" and "listedAs" follow one rule, but "listedAs" is only checked when present.
    for (const char* text : {"name", "listedAs"}) {
        if (kind.contains(QLatin1String(text))) {
            const QJsonValue name = kind.value(QLatin1String(text));
            fault(text, !name.isString()            ? QStringLiteral("is not a text")
                        : name.toString().isEmpty() ? QStringLiteral("is empty")
                                                    : QString());
        }
    }
    if (kind.contains("prefixes")) {
        const QJsonValue prefixes = kind.value("prefixes");
        if (!prefixes.isArray() || prefixes.toArray().isEmpty()) {
            fault("prefixes", QStringLiteral("is not a list of prefixes"));
        } else {
            // Each bad prefix is reported with its index. A missing or empty list gets one fault
            // instead.
            for (qsizetype index = 0; index < prefixes.toArray().size(); ++index) {
                const QJsonValue prefix = prefixes.toArray().at(index);
                const QString what = faultOfPrefix(prefix);
                if (!what.isEmpty()) {
                    problems << QStringLiteral("%1 \"prefixes\" [%2] %3").arg(where).arg(index).arg(what);
                }
            }
        }
    }
    if (kind.contains("lengths")) {
        // Lengths must be ascending; groups below need not be.
        fault("lengths", faultOfNumbers(kind.value("lengths"), 1, true));
    }
    if (kind.contains("code")) {
        fault("code", isWholeNumber(kind.value("code"), 1) ? QString()
                                                           : QStringLiteral("is not a whole number above 0"));
    }
    if (kind.contains("groups")) {
        fault("groups", faultOfNumbers(kind.value("groups"), 1, false));
    }
    return problems;
}

} // namespace

QStringList problemsOf(const QByteArray& text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // The offset is given both raw and as a line and column.
    if (error.error != QJsonParseError::NoError) {
        return {QStringLiteral("not JSON at offset %1 (%2): %3")
                    .arg(error.offset)
                    .arg(placeOf(text, error.offset), error.errorString())};
    }
    if (!document.isObject()) {
        return {QStringLiteral("is not an object of processors")};
    }
    const QJsonObject processors = document.object();
    QStringList problems;
    for (const QString& table : kTables) {
        if (!processors.contains(table)) {
            problems << QStringLiteral("has no processor \"%1\"").arg(table);
        }
    }
    // Every key is checked as a processor, not only those in kTables.
    for (auto processor = processors.begin(); processor != processors.end(); ++processor) {
        const QString where = QStringLiteral("\"%1\"").arg(processor.key());
        // A value that is not a list, or is an empty one, yields one fault, and its kinds are
        // skipped.
        if (!processor.value().isArray() || processor.value().toArray().isEmpty()) {
            problems << where + QStringLiteral(" is not a list of kinds");
            continue;
        }
        const QJsonArray kinds = processor.value().toArray();
        // Made fresh for each processor, so the same kind number may appear in two processors.
        QSet<int> kindNumbers;
        for (qsizetype index = 0; index < kinds.size(); ++index) {
            problems << problemsOfKind(kinds.at(index), QStringLiteral("%1 [%2]").arg(where).arg(index),
                                       kindNumbers);
        }
    }
    return problems;
}

} // namespace cardkinds
