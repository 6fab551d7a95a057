#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace kit {

/// One kind of card as a processor's rules know it.
struct CardKind {
    /// The processor's number for the kind.
    unsigned kind = 0;
    QString name;
    /// Ranges of leading digits, both ends inclusive and of the same digit count ({34, 34},
    /// {2221, 2720}).
    QList<QPair<int, int>> prefixes;
    /// The complete lengths, ascending; the last is the most the kind takes.
    QList<int> lengths;
    int codeLength = 3;
    /// The sizes of the digit groups in which the number is shown ({4, 6, 5}); the last group
    /// repeats for longer numbers.
    QList<int> groups;
    /// The name the booking service lists a saved card of this kind by, where it is not `name`
    /// ("China UnionPay" for "UnionPay"); empty where it is `name`.
    QString listedAs;

    int maxLength() const { return lengths.isEmpty() ? 0 : lengths.last(); }

    /// The length most card numbers have.
    static constexpr int UsualLength = 16;
    /// Whether a number of this kind with `length` digits is taken as typed to the end: at the
    /// kind's longest length, or at the usual length where the kind takes it. A shorter complete
    /// length (a 13-digit Visa, a 14-digit number of a kind that runs to 19) may still be the
    /// start of a usual number, and is not.
    bool endsAt(int length) const {
        return length == maxLength() || (length == UsualLength && lengths.contains(length));
    }
};

/// Recognises card numbers by a table of kinds: a number is of the kind whose prefix it starts
/// with, the longest prefix winning where ranges overlap. Also the rules every processor shares:
/// the check digit and the expiry window.
class CardRuleTable {
public:
    explicit CardRuleTable(QList<CardKind> kinds) : m_kinds(std::move(kinds)) {}

    /// The table of `processor` ("braintree", "stripe") in the card kinds of shared/card-kinds.json,
    /// compiled in at ":/kit/payments/card-kinds.json". The booking-service stand-in compiles the
    /// same file in and names the cards it vaults by it, so a saved card's brand is the one these
    /// rules give its number. Each kind is {"kind", "name", "listedAs" (where it differs),
    /// "prefixes" ("34", "2221-2720"), "lengths", "code", "groups"}.
    static CardRuleTable ofProcessor(const QString& processor);

    const QList<CardKind>& kinds() const { return m_kinds; }
    /// The kind of a number's digits; none until a whole prefix is typed.
    const CardKind* kindForDigits(const QString& digits) const;
    /// The kinds the digits typed so far can still become; none before a digit is typed, since
    /// no digits are no card yet.
    QList<const CardKind*> possibleKinds(const QString& digits) const;
    /// The kind of that name or listed by that name (`CardKind::listedAs`), in any letter case;
    /// none for an unknown name.
    const CardKind* kindNamed(const QString& name) const;
    /// The most digits any kind takes.
    int maxLength() const;

    /// The text with every non-digit removed.
    static QString digitsOf(const QString& text);
    /// The whole text as a number (an expiry month or year): none unless it is only digits, at
    /// least one, and fits an int.
    static std::optional<int> numberOf(const QString& text);
    /// The Luhn check digit holds (and there are digits).
    static bool passesCheckDigit(const QString& digits);
    /// Whether a card expiring in that month is valid now (`kit::Clock`): from the current month
    /// up to 20 years ahead. A two-digit year is in this century.
    static bool isExpiryValid(int year, int month);
    /// The indices of the characters after which a group ends, the last digit excluded.
    static QList<int> groupEnds(const QList<int>& groups, int length);

private:
    /// The number of prefix digits by which `digits` is of `kind`; 0 when it is not.
    static int matchingPrefixLength(const CardKind& kind, const QString& digits);

    QList<CardKind> m_kinds;
};

} // namespace kit
