/*
 * Filters and reshapes typing in a card expiry field so that its text stays a month no higher than
 * 12, a slash and a year, five characters in all. For each edit, shouldChangeCharacters runs
 * first: it refuses non-digits, texts of six or more characters and impossible months, and records
 * in m_backspace whether the edit deleted text. fieldContentDidChange then reformats the text
 * through formatExpiration and kernExpiration, shows the result, and fills the month and year only
 * once the text is complete. valid() checks those against the card validator, and when editing
 * ends a one-digit month gets its leading zero.
 */
#include "payments/ORVExpiryDateTextField.h"

#include "payments/ORVPaymentCreditCardValidator.h"

namespace {

const QChar kSlash = QLatin1Char('/');
constexpr int kCompleteLength = 5;

QString digitsOf(const QString& text) {
    QString digits;
    for (const QChar character : text) {
        if (character.isDigit()) {
            digits.append(character);
        }
    }
    return digits;
}

} // namespace

ORVExpiryDateTextField::ORVExpiryDateTextField(QWidget* parent) : ORVCreditCardTextField(parent) {}

// A lone 0 is accepted as a first digit but 00 is not. For example, with "1" already typed, a "3"
// makes "13" and is refused, while a "2" makes "12" and passes. Without a slash, the month is read
// as the first two characters.
bool ORVExpiryDateTextField::shouldChangeCharacters(kit::TextRange range, const QString& replacement) {
    m_backspace = replacement.isEmpty();
    if (!isDigitsOnly(replacement)) {
        return false;
    }
    const QString after = kit::TextRange::replaced(text(), range, replacement);
    if (after.size() >= 6) {
        return false;
    }
    const qsizetype slash = after.indexOf(kSlash);
    const QString month = slash >= 0 ? after.left(slash) : after.left(2);
    if (month.isEmpty()) {
        return true;
    }
    bool numeric = false;
    const int value = month.toInt(&numeric);
    if (!numeric) {
        return false;
    }
    return value <= 12 && (value != 0 || month.size() == 1);
}

ORVExpiryDateTextField::Formatted
ORVExpiryDateTextField::formatExpiration(const QString& text, int cursorLocation, bool backspace) {
    Formatted out{text, cursorLocation};
    if (out.text.isEmpty()) {
        return out;
    }
    // Only a lone first digit that no second digit could keep under 13 is padded: typing 5 gives
    // "05", and the cursor moves from 1 to 2.
    if (out.text.size() == 1 && cursorLocation == 1 && out.text[0] >= QLatin1Char('2') &&
        out.text[0] <= QLatin1Char('9')) {
        out.text.prepend(QLatin1Char('0'));
        ++out.cursor;
    }
    if (!backspace) {
        const qsizetype slash = out.text.indexOf(kSlash);
        if (slash < 0 && out.text.size() > 1) {
            out.text.insert(2, kSlash);
            if (out.cursor > 1) {
                ++out.cursor;
            }
        } else if (slash > 2) {
            out.text = digitsOf(out.text);
            out.text.insert(qMin<qsizetype>(2, out.text.size()), kSlash);
            ++out.cursor;
        }
    } else if (out.cursor == 2 && out.text.size() == 2) {
        out.text.remove(1, 1);
        --out.cursor;
    }
    return out;
}

QList<kit::CharacterSpacing> ORVExpiryDateTextField::kernExpiration(const QString& text) {
    QList<kit::CharacterSpacing> spacing;
    const qsizetype slash = text.indexOf(kSlash);
    const int position = slash >= 0 ? int(slash) : 2;
    // For "05/2", the slash is at 2, which gives spacing entries at 1 and 2. "05/" gets only the
    // one at 1, and "05" gets none.
    if (position < text.size()) {
        spacing.append({position < 2 ? 0 : position - 1, SlashDistance});
        if (position + 1 < text.size()) {
            spacing.append({position, SlashDistance});
        }
    }
    return spacing;
}

void ORVExpiryDateTextField::fieldContentDidChange() {
    m_expirationMonth.clear();
    m_expirationYear.clear();
    const Formatted formatted = formatExpiration(text(), selectedRange().location, m_backspace);
    showFormatted(formatted.text, kernExpiration(formatted.text), formatted.cursor);
    const QStringList parts = text().split(kSlash);
    if (parts.size() == 2 && text().size() == kCompleteLength) {
        m_expirationMonth = parts[0];
        m_expirationYear = parts[1];
    }
    setDisplayAsValid(text().size() == kCompleteLength ? valid() : true);
    updateAppearance();
    ORVCreditCardTextField::fieldContentDidChange();
}

void ORVExpiryDateTextField::formatMonthIfNeeded() {
    const qsizetype slash = text().indexOf(kSlash);
    const QString month = slash >= 0 ? text().left(slash) : text();
    if (month.size() == 1) {
        setText(QLatin1Char('0') + text());
        fieldContentDidChange();
    }
}

bool ORVExpiryDateTextField::valid() const {
    const auto* rules = validator();
    if (!rules || m_expirationYear.isEmpty() || m_expirationMonth.isEmpty()) {
        return false;
    }
    return rules->isExpirationValidYear(m_expirationYear, m_expirationMonth);
}

void ORVExpiryDateTextField::editingDidEnd() {
    formatMonthIfNeeded();
    setDisplayAsValid(text().isEmpty() || valid());
    updateAppearance();
}
