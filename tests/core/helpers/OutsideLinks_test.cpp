// The links the library opens outside the application: calls, mails and web pages, each made only
// of what the outside text may fill in.
#include "core/ORVOutsideLinks.h"

#include <gtest/gtest.h>

/// Texts in test messages as they read.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

QString link(const std::optional<QUrl>& url) {
    return url ? url->toString(QUrl::FullyEncoded) : QStringLiteral("<none>");
}

} // namespace

TEST(OutsideLinks, ACallDialsTheDigitsWithoutABracketedTrunkZeroOrAnExtension) {
    const struct {
        const char* number;
        const char* call;
    } cases[] = {
        {"+46 (0)8-123 45 67", "tel:+4681234567"},
        {"+46(0)8-123 45 67", "tel:+4681234567"},
        {"+358 ( 0 ) 9 123 456", "tel:+3589123456"},
        {"0046 (0)8 123 45 67", "tel:004681234567"},
        {"(0)8-123 45 67", "tel:081234567"}, // no country code: the zero is dialled
        {"+46 8 (0)12 34", "tel:+46801234"}, // only right after the country code
        {"  +46 8-123 45 67 ", "tel:+4681234567"},
        {"018-10 01 00", "tel:018100100"},
        {"46+8", "tel:468"},                        // "+" only as the first character
        {"+46 8 *123", "tel:+468123"},              // a star never reaches the link
        {"08-123 45 67 ankn. 12", "tel:081234567"}, // an extension after the number is cut off
        {"+46 8 123 45 67 ext 4", "tel:+4681234567"},
        {"+46 8 w123", "tel:+468"},           // as is one dialled after a wait
        {"08-123 45 67,12", "tel:081234567"}, // or a pause
        {"08-123 45 67, 12", "tel:081234567"},
        {"08-123 45 67;12", "tel:081234567"},
        {"08-123 45 67#12", "tel:081234567"},
        {"08-123 45 67 / 12", "tel:081234567"},
        {"+46 8 ,;#*123", "tel:+468"},
        {"Växel 018-10 01 00", "tel:018100100"}, // a label before the number is no extension
        {"٠٨-١٢٣ ٤٥", "<none>"},                 // digits of other scripts are not dialled
        {"call us", "<none>"},
        {"", "<none>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(link(ORVOutsideLinks::telephoneURL(QString::fromUtf8(c.number))), c.call);
    }
    EXPECT_EQ(link(ORVOutsideLinks::telephonePromptURL(QStringLiteral("+46 (0)8-123 45 67"))),
              "telprompt:+4681234567");
    EXPECT_EQ(ORVOutsideLinks::telephonePromptURL(QStringLiteral("+-()")), std::nullopt);
}

TEST(OutsideLinks, AWebPageOpensOnlyAsAWellFormedHttpsAddress) {
    const struct {
        const char* link;
        const char* opened;
    } cases[] = {
        {"https://apps.brisvane.example/taxi", "https://apps.brisvane.example/taxi"},
        {" https://apps.brisvane.example/taxi?id=1 ", "https://apps.brisvane.example/taxi?id=1"},
        {"http://apps.brisvane.example/taxi", "<none>"},
        {"javascript:alert(1)", "<none>"},
        {"https:///taxi", "<none>"},
        {"https://apps brisvane/taxi", "<none>"},
        {"", "<none>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(link(ORVOutsideLinks::httpsURL(QString::fromUtf8(c.link))), c.opened);
    }
}

TEST(OutsideLinks, AMailGoesOnlyToAPlainAddressWhichIsTheWholePath) {
    const struct {
        const char* address;
        bool plain;
    } cases[] = {
        {"help@brisvane.invalid", true},
        {"eva.lind+taxi@mail.brisvane.invalid", true},
        {"first_last-1@brisvane.invalid", true},
        {"x?to=someone%40elsewhere&attach=/etc/passwd&z@brisvane.invalid", false},
        {"a#b@brisvane.invalid", false},
        {"a/b@brisvane.invalid", false},
        {"a=b@brisvane.invalid", false},
        {"a..b@brisvane.invalid", false},
        {".a@brisvane.invalid", false},
        {"a@brisvane", false},
        {"a@brisvane.invalid?cc=x@y.invalid", false},
        {"a b@brisvane.invalid", false},
        {"help@brisvane.invalid\n", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const QString address = QString::fromUtf8(c.address);
        EXPECT_EQ(ORVOutsideLinks::isPlainEmailAddress(address), c.plain);
        const std::optional<QUrl> mail = ORVOutsideLinks::mailURL(address);
        ASSERT_EQ(mail.has_value(), c.plain);
        if (mail) {
            EXPECT_EQ(mail->scheme(), "mailto");
            EXPECT_EQ(mail->path(), address);
            EXPECT_FALSE(mail->hasQuery());
            EXPECT_FALSE(mail->hasFragment());
            EXPECT_EQ(mail->toString(), "mailto:" + address);
        }
    }
}
