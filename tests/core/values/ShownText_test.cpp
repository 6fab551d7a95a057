// Texts of the service's answers that the passenger sees are cut, where they are read, to what a
// screen can show.
#include "core/ORVDiscountInformation.h"
#include "core/ORVPaymentType.h"
#include "core/ORVShownText.h"

#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

/// One unbroken word of `length` characters.
QString unbroken(qsizetype length) {
    return QString(length, QLatin1Char('x'));
}

const QChar kEllipsis(0x2026);

} // namespace

TEST(ShownText, KeepsWhatFitsAndCutsTheRestBehindAnEllipsis) {
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    struct Case {
        const char* name;
        QString text;
        qsizetype maxLength;
        QString shown;
    };
    const Case cases[] = {
        {"absent", QString(), 5, QString()},
        {"short", "Hej", 5, "Hej"},
        {"exactly the length", "Hej då", 6, "Hej då"},
        {"one too long", "Hej då!", 6, QStringLiteral("Hej d") + kEllipsis},
        {"a pair of units is not split", "abc" + smile + "defg", 5, "abc" + QString(kEllipsis)},
        {"a pair that fits stays", "ab" + smile + "defg", 5, "ab" + smile + kEllipsis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown = ORVShownText::trimmed(c.text, c.maxLength);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(shown.isNull(), c.text.isNull());
    }
}

TEST(ShownText, TheServicesLabelsAndDescriptionsAreCutWhereTheyAreRead) {
    const QString huge = unbroken(200000);
    const auto method = ORVPaymentType::paymentTypeWithDictionary(
        {{"Type", "creditcard"}, {"Label", huge}, {"EmailAddress", huge}});
    const auto discount = ORVDiscountInformation::discountInformationFromDictionary(
        {{"Identifier", "K-77"}, {"Name", huge}, {"Description", huge}});
    struct Case {
        const char* name;
        QString read;
        qsizetype length;
    };
    const Case cases[] = {
        {"payment label", method->name(), ORVShownText::LineLength},
        {"payment account", method->emailAddress(), ORVShownText::LineLength},
        {"discount name", discount->name(), ORVShownText::LineLength},
        {"discount description", discount->description(), ORVShownText::MessageLength},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.read, unbroken(c.length - 1) + kEllipsis);
    }
    EXPECT_EQ(discount->identifier(), "K-77");
}
