#include "kit/foundation/DatePattern.h"

namespace kit {

namespace {

bool isPatternLetter(QChar character) {
    return (character >= u'a' && character <= u'z') || (character >= u'A' && character <= u'Z');
}

/// Qt's field for a run of `count` letters `letter`; empty for a field Qt cannot write.
QString qtField(QChar letter, qsizetype count) {
    const auto byCount = [count](const char* one, const char* two) {
        return QString::fromLatin1(count == 1 ? one : two);
    };
    switch (letter.unicode()) {
    case u'y':
    case u'Y':
    case u'u':
        return QString::fromLatin1(count == 2 ? "yy" : "yyyy");
    case u'M':
    case u'L':
        return count <= 2 ? byCount("M", "MM") : QString::fromLatin1(count == 4 ? "MMMM" : "MMM");
    case u'd':
        return byCount("d", "dd");
    case u'E':
        return QString::fromLatin1(count == 4 ? "dddd" : "ddd");
    case u'c':
    case u'e':
        // One or two of these letters are a weekday number, which Qt has no field for.
        return count <= 2 ? QString() : QString::fromLatin1(count == 4 ? "dddd" : "ddd");
    case u'a':
    case u'b':
    case u'B':
        return QStringLiteral("Ap");
    case u'h':
    case u'K':
        return byCount("h", "hh");
    case u'H':
    case u'k':
        return byCount("H", "HH");
    case u'm':
        return byCount("m", "mm");
    case u's':
        return byCount("s", "ss");
    case u'S':
        return QStringLiteral("zzz");
    case u'z':
    case u'Z':
    case u'O':
    case u'v':
    case u'V':
    case u'x':
    case u'X':
        return QStringLiteral("t");
    default:
        return {};
    }
}

/// Text that Qt writes as it is. Qt reads "''" as a quote both outside and inside quoted text,
/// so quotes that lead the text stay outside the quoted part, where they cannot be taken for
/// its opening quote.
QString quoted(const QString& literal) {
    QString format;
    qsizetype leadingQuotes = 0;
    while (leadingQuotes < literal.size() && literal.at(leadingQuotes) == u'\'') {
        format += QStringLiteral("''");
        ++leadingQuotes;
    }
    QString rest = literal.mid(leadingQuotes);
    if (!rest.isEmpty()) {
        format += u'\'' + rest.replace(u'\'', QStringLiteral("''")) + u'\'';
    }
    return format;
}

} // namespace

QString DatePattern::qtFormat(const QString& pattern) {
    QString format;
    QString literal;
    const auto flushLiteral = [&] {
        if (!literal.isEmpty()) {
            format += quoted(literal);
            literal.clear();
        }
    };
    qsizetype index = 0;
    const qsizetype size = pattern.size();
    while (index < size) {
        const QChar character = pattern.at(index);
        if (character == u'\'') {
            if (index + 1 < size && pattern.at(index + 1) == u'\'') {
                literal += u'\'';
                index += 2;
                continue;
            }
            // Quoted text runs to the next lone quote ("''" inside it is a quote).
            ++index;
            while (index < size) {
                if (pattern.at(index) == u'\'') {
                    if (index + 1 < size && pattern.at(index + 1) == u'\'') {
                        literal += u'\'';
                        index += 2;
                        continue;
                    }
                    ++index;
                    break;
                }
                literal += pattern.at(index++);
            }
            continue;
        }
        if (!isPatternLetter(character)) {
            literal += character;
            ++index;
            continue;
        }
        qsizetype runEnd = index;
        while (runEnd < size && pattern.at(runEnd) == character) {
            ++runEnd;
        }
        const QString field = qtField(character, runEnd - index);
        if (!field.isEmpty()) {
            flushLiteral();
            format += field;
        }
        index = runEnd;
    }
    flushLiteral();
    return format;
}

} // namespace kit
