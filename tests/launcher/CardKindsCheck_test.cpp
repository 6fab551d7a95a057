// The check of the card kinds that every build runs before it compiles the kit or the stand-in
// (tools/cardkinds, `card-kinds-check`): the checkout's file passes, and a file the kit's card
// tables or the stand-in would read as no kinds, or as other kinds than meant, fails with a line
// that names the file and what is wrong in it.
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

/// What the checker said and how it ended.
struct Checked {
    int status = -1;
    QByteArray said;
};

Checked check(const QString& file) {
    QProcess checker;
    checker.start(QDir(QCoreApplication::applicationDirPath())
                      .filePath(QStringLiteral("../tools/cardkinds/card-kinds-check")),
                  {file});
    checker.waitForFinished();
    return {checker.exitStatus() == QProcess::NormalExit ? checker.exitCode() : -1,
            checker.readAllStandardOutput() + checker.readAllStandardError()};
}

/// The one kind of "stripe" in `kinds`, sound as it stands.
const QByteArray kVisa =
    R"({"kind": 0, "name": "Visa", "prefixes": ["4"], "lengths": [16], "code": 3, "groups": [4]})";

/// A file of card kinds whose "stripe" list holds `stripe` (the members of a list).
QByteArray kinds(const QByteArray& stripe) {
    return R"({"braintree": [{"kind": 5, "name": "Visa", "prefixes": ["4"], "lengths": [13, 16, 19], )"
           R"("code": 3, "groups": [4]}], "stripe": [)" +
           stripe + "]}\n";
}

/// `kVisa` with `from` written `to`.
QByteArray visaWith(const char* from, const char* to) {
    return QByteArray(kVisa).replace(from, to);
}

} // namespace

TEST(CardKindsCheck, TheCheckoutsCardKindsPass) {
    const Checked checked =
        check(qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/shared/card-kinds.json"));
    EXPECT_EQ(checked.status, 0) << checked.said.toStdString();
    EXPECT_TRUE(checked.said.isEmpty()) << checked.said.toStdString();
}

// Each fault fails the check with a line that names the file and the fault; a file that differs
// from a sound one by that fault alone.
TEST(CardKindsCheck, AFaultFailsTheCheckNamingTheFileAndWhatIsWrong) {
    const struct {
        const char* name;
        QByteArray text;
        const char* told;
    } cases[] = {
        {"sound", kinds(kVisa), nullptr},
        {"a comma before the list's end (which a lenient parser lets by)", kinds(kVisa + ","),
         "not JSON at offset "},
        {"a comment", "// card kinds\n" + kinds(kVisa), "not JSON at offset 1 (line 1, column 2): "},
        {"no stripe", R"({"braintree": [)" + kVisa + "]}", "has no processor \"stripe\""},
        {"no kinds", kinds(""), "\"stripe\" is not a list of kinds"},
        {"a kind without prefixes", kinds(visaWith(R"("prefixes": ["4"], )", "")),
         "\"stripe\" [0] has no \"prefixes\""},
        {"the lengths as a text", kinds(visaWith("[16]", R"("16")")),
         "\"stripe\" [0] \"lengths\" is not a list of whole numbers"},
        {"the lengths not ascending", kinds(visaWith("[16]", "[16, 13]")),
         "\"stripe\" [0] \"lengths\" is not ascending"},
        {"the code as a text", kinds(visaWith(R"("code": 3)", R"("code": "3")")),
         "\"stripe\" [0] \"code\" is not a whole number above 0"},
        {"a range of two digit counts", kinds(visaWith(R"(["4"])", R"(["2221-272"])")),
         "\"stripe\" [0] \"prefixes\" [0] is not a range from low to high of one digit count"},
        {"a prefix as a number", kinds(visaWith(R"(["4"])", "[4]")),
         "\"stripe\" [0] \"prefixes\" [0] is not leading digits"},
        {"a misspelt field", kinds(visaWith("\"name\"", "\"Name\"")),
         "\"stripe\" [0] has an unknown field \"Name\""},
        {"a kind's number twice", kinds(kVisa + ", " + visaWith(R"(["4"])", R"(["51-55"])")),
         "\"stripe\" [1] \"kind\" is taken by another kind"},
    };
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("card-kinds.json"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testsupport::writeFile(file, c.text));
        const Checked checked = check(file);
        if (c.told == nullptr) {
            EXPECT_EQ(checked.status, 0) << checked.said.toStdString();
            continue;
        }
        EXPECT_EQ(checked.status, 1);
        EXPECT_TRUE(checked.said.startsWith((file + QStringLiteral(": ")).toUtf8()))
            << "the line names the file: " << checked.said.toStdString();
        EXPECT_TRUE(checked.said.contains(c.told)) << checked.said.toStdString();
    }
}
