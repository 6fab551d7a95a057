/*
 * Loads a processor's card kinds from a JSON resource compiled into the application and checks
 * card numbers against them. ofProcessor reads the resource once per table, kindOf turns each
 * entry into a CardKind, and prefixOf splits each prefix range. Lookups compare leading digits
 * against every kind's prefix ranges. kindForDigits needs a whole prefix, while possibleKinds also
 * accepts the start of one. The static helpers for digits, the check digit, the expiry window and
 * group ends need no table and share no state.
 */
#include "kit/services/payments/CardRuleTable.h"

#include "kit/foundation/Clock.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

namespace kit {

namespace {

// Width of the expiry window in years; isExpiryValid turns it into 240 months.
constexpr int kYearsAhead = 20;

int digitCount(int value) {
    // Counts decimal digits from the string form, so 2221 gives 4 and 34 gives 2; a prefix's digit
    // count is the length of its low end.
    return static_cast<int>(QString::number(value).size());
}

int powerOfTen(int exponent) {
    int value = 1;
    for (int i = 0; i < exponent; ++i) {
        value *= 10;
    }
    return value;
}

/// The card kinds of every processor, as compiled in.
QJsonObject cardKinds() {
    // The resource is read again on each call. If it cannot be opened, the empty object leads to
    // an empty table.
    QFile file(QStringLiteral(":/kit/payments/card-kinds.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("The card kinds are missing");
        return {};
    }
    // Malformed JSON, or a root that is not an object, also yields an empty object.
    return QJsonDocument::fromJson(file.readAll()).object();
}

QList<int> numbersOf(const QJsonValue& list) {
    QList<int> numbers;
    for (const QJsonValue& number : list.toArray()) {
        numbers << number.toInt();
    }
    return numbers;
}

/// A range of leading digits written "34" or "2221-2720".
QPair<int, int> prefixOf(const QString& text) {
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    // "2221-2720" gives {2221, 2720} and "34" gives {34, 34}; a part that is not numeric becomes
    // 0.
    return dash < 0 ? QPair<int, int>(text.toInt(), text.toInt())
                    : QPair<int, int>(text.left(dash).toInt(), text.mid(dash + 1).toInt());
}

CardKind kindOf(const QJsonObject& entry) {
    CardKind kind;
    // Missing keys fall back to 0 or empty values, so an entry without "code" gets a codeLength of
    // 0 rather than the struct's default of 3.
    kind.kind = static_cast<unsigned>(entry.value("kind").toInt());
    kind.name = entry.value("name").toString();
    kind.listedAs = entry.value("listedAs").toString();
    for (const QJsonValue& prefix : entry.value("prefixes").toArray()) {
        kind.prefixes << prefixOf(prefix.toString());
    }
    kind.lengths = numbersOf(entry.value("lengths"));
    kind.codeLength = entry.value("code").toInt();
    kind.groups = numbersOf(entry.value("groups"));
    return kind;
}

} // namespace

CardRuleTable CardRuleTable::ofProcessor(const QString& processor) {
    const QJsonObject kinds = cardKinds();
    QList<CardKind> table;
    // An unknown processor, or a missing resource, leaves the table empty, and every lookup then
    // finds nothing.
    for (const QJsonValue& entry : kinds.value(processor).toArray()) {
        table << kindOf(entry.toObject());
    }
    return CardRuleTable(std::move(table));
}

// For "2221005..." and the range {2221, 2720}, the four leading digits are 2221, which is in
// range, so the result is 4. Digits shorter than a prefix never match it.
int CardRuleTable::matchingPrefixLength(const CardKind& kind, const QString& digits) {
    int longest = 0;
    for (const auto& [low, high] : kind.prefixes) {
        const int length = digitCount(low);
        if (digits.size() >= length) {
            const int leading = digits.left(length).toInt();
            if (leading >= low && leading <= high) {
                longest = std::max(longest, length);
            }
        }
    }
    return longest;
}

const CardKind* CardRuleTable::kindForDigits(const QString& digits) const {
    const CardKind* best = nullptr;
    int bestLength = 0;
    for (const CardKind& kind : m_kinds) {
        const int length = matchingPrefixLength(kind, digits);
        // Only a strictly longer match replaces the best, so between matches of equal length the
        // kind listed first in the table wins.
        if (length > bestLength) {
            best = &kind;
            bestLength = length;
        }
    }
    return best;
}

QList<const CardKind*> CardRuleTable::possibleKinds(const QString& digits) const {
    QList<const CardKind*> possible;
    if (digits.isEmpty()) {
        return possible;
    }
    for (const CardKind& kind : m_kinds) {
        // A kind with no lengths has a maxLength of 0, so any non-empty input skips it.
        if (digits.size() > kind.maxLength()) {
            continue;
        }
        const bool fits = std::any_of(kind.prefixes.begin(), kind.prefixes.end(), [&](const auto& range) {
            const int length = digitCount(range.first);
            if (digits.size() >= length) {
                const int leading = digits.left(length).toInt();
                return leading >= range.first && leading <= range.second;
            }
            // Fewer digits than the prefix: they must lead into the range.
            const int cut = powerOfTen(length - static_cast<int>(digits.size()));
            const int typed = digits.toInt();
            return typed >= range.first / cut && typed <= range.second / cut;
        });
        if (fits) {
            possible << &kind;
        }
    }
    return possible;
}

const CardKind* CardRuleTable::kindNamed(const QString& name) const {
    for (const CardKind& kind : m_kinds) {
        // The first kind matching by either name wins; listedAs is compared only when it is set.
        if (kind.name.compare(name, Qt::CaseInsensitive) == 0 ||
            (!kind.listedAs.isEmpty() && kind.listedAs.compare(name, Qt::CaseInsensitive) == 0)) {
            return &kind;
        }
    }
    return nullptr;
}

int CardRuleTable::maxLength() const {
    int longest = 0;
    for (const CardKind& kind : m_kinds) {
        longest = std::max(longest, kind.maxLength());
    }
    return longest;
}

std::optional<int> CardRuleTable::numberOf(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    // The comparison with the digits-only form rejects signs, spaces and any other character, so
    // "-1" and " 5" give none even where toInt would accept them.
    return ok && !text.isEmpty() && digitsOf(text) == text ? std::optional<int>(value) : std::nullopt;
}

QString CardRuleTable::digitsOf(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
        }
    }
    return digits;
}

bool CardRuleTable::passesCheckDigit(const QString& digits) {
    if (digits.isEmpty()) {
        return false;
    }
    int sum = 0;
    bool doubled = false;
    // Walks from the last digit and doubles every second one; a doubled value above 9 loses 9. For
    // "59": 9, then 5 doubled is 10, minus 9 is 1, so the sum is 10 and the number passes.
    for (qsizetype index = digits.size() - 1; index >= 0; --index) {
        int digit = digits.at(index).digitValue();
        if (doubled) {
            digit = digit * 2 > 9 ? digit * 2 - 9 : digit * 2;
        }
        sum += digit;
        doubled = !doubled;
    }
    return sum % 10 == 0;
}

bool CardRuleTable::isExpiryValid(int year, int month) {
    if (month < 1 || month > 12 || year < 0) {
        return false;
    }
    const int fullYear = year < 100 ? 2000 + year : year;
    const QDate today = Clock::now().toLocalTime().date();
    // Months are counted from year zero so the comparison works across year boundaries. The
    // current month passes, and so does the month exactly 240 months ahead.
    const int expiry = fullYear * 12 + month - 1;
    const int now = today.year() * 12 + today.month() - 1;
    return expiry >= now && expiry <= now + kYearsAhead * 12;
}

QList<int> CardRuleTable::groupEnds(const QList<int>& groups, int length) {
    QList<int> ends;
    if (groups.isEmpty()) {
        return ends;
    }
    int end = 0;
    for (qsizetype group = 0;; ++group) {
        // Past the end of groups, the last size repeats. For {4, 6, 5} and length 15, the ends 4
        // and 10 give indices 3 and 9, then 15 reaches the length and the loop stops. For {4} and
        // length 16 the result is {3, 7, 11}.
        end += groups.at(std::min(group, groups.size() - 1));
        if (end >= length) {
            break;
        }
        ends << end - 1;
    }
    return ends;
}

} // namespace kit
