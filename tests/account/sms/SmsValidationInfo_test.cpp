/*
 * Tests ORVSMSValidationInfo, which holds a phone number, the time of the last API reply, the
 * resend wait that reply gave and a pay-in-car verification flag. Every time is read from
 * kit::Clock, which the tests pin with setNow. The wait still left must count down in whole
 * seconds from the last reply, and reading a reply must accept numbers or numeric text, clamp odd
 * values and ignore anything that is not an object. A copy keeps all of this bookkeeping but takes
 * the current clock time as its creation time. The last test covers ORVAccountTexts::filled and
 * the controller's static analytics helpers.
 */
#include "account/ORVAccountTexts.h"
#include "account/ORVSMSValidationController.h"
#include "account/ORVSMSValidationInfo.h"
#include "support/TestSupport.h"

#include "kit/foundation/Clock.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

QDateTime noonPlus(double seconds) {
    return QDateTime(QDate(2026, 12, 13), QTime(12, 0), QTimeZone::utc()).addMSecs(qRound64(seconds * 1000));
}

} // namespace

TEST(SmsValidationInfo, TheWaitCountsDownInWholeSecondsFromTheLastReply) {
    kit::Clock::setNow(noonPlus(0));
    const auto info =
        ORVSMSValidationInfo::newSmsValidationInfoWithPhoneNumber(QStringLiteral("+46701234567"));
    // Before any reply has been read there is no wait, so resend is available at once.
    EXPECT_EQ(info->secondsUntilCodeResendIsAvailable(), 0) << "no reply read yet";
    info->updateSmsValidationInfoWithApiResponseObject(QJsonObject{{"SecondsUntilCodeResend", 120}});
    struct Case {
        double at;
        qint64 left;
    };
    // Partial seconds are dropped. 120 − 59.5 = 60.5 leaves 60, 120 − 118.2 = 1.8 leaves 1, and
    // 0.1 leaves 0. The value never goes below 0, even 600 s later.
    const Case cases[] = {{0, 120}, {59.5, 60}, {118.2, 1}, {119.9, 0}, {120, 0}, {600, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        kit::Clock::setNow(noonPlus(c.at));
        EXPECT_EQ(info->secondsUntilCodeResendIsAvailable(), c.left);
    }
}

TEST(SmsValidationInfo, RepliesAreReadLeniently) {
    struct Case {
        const char* name;
        QJsonValue reply;
        bool read;
        qint64 seconds;
        bool payInCarRequires;
    };
    // A numeric text reads like a number. Missing keys or wrong types give 0 and false, a negative
    // wait clamps to 0, and 1e300 clamps to 2147483647. A reply that is not an object changes
    // nothing, so the preset values stay.
    const Case cases[] = {
        {"numbers", QJsonObject{{"SecondsUntilCodeResend", 75}, {"PayInCarRequiresVerification", true}}, true,
         75, true},
        {"texts", QJsonObject{{"SecondsUntilCodeResend", "75"}, {"PayInCarRequiresVerification", "true"}},
         true, 75, true},
        {"absent keys", QJsonObject{}, true, 0, false},
        {"negative", QJsonObject{{"SecondsUntilCodeResend", -30}}, true, 0, false},
        {"huge", QJsonObject{{"SecondsUntilCodeResend", 1e300}}, true, 2147483647, false},
        {"wrong types",
         QJsonObject{{"SecondsUntilCodeResend", QJsonArray{1}},
                     {"PayInCarRequiresVerification", QJsonObject{}}},
         true, 0, false},
        {"a list", QJsonArray{QJsonObject{{"SecondsUntilCodeResend", 75}}}, false, 9, true},
        {"a text", QJsonValue(QStringLiteral("75")), false, 9, true},
        {"nothing", QJsonValue(QJsonValue::Undefined), false, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from preset values: a request 5 s earlier, a wait of 9 and the flag
        // true. This shows whether a reply reset them or left them alone.
        kit::Clock::setNow(noonPlus(0));
        ORVSMSValidationInfo info(QStringLiteral("+46701234567"));
        const QDateTime earlier = noonPlus(-5);
        info.setTimeOfLastRequest(earlier);
        info.setSecondsUntilCodeResendAtTimeOfLastRequest(9);
        info.setPayInCarRequiresVerification(true);
        info.updateSmsValidationInfoWithApiResponseObject(c.reply);
        // Reading an object stamps the current clock time as the time of the last request. Any
        // other value keeps the earlier time.
        EXPECT_EQ(info.timeOfLastRequest(), c.read ? noonPlus(0) : earlier);
        EXPECT_EQ(info.secondsUntilCodeResendAtTimeOfLastRequest(), c.seconds);
        EXPECT_EQ(info.payInCarRequiresVerification(), c.payInCarRequires);
    }
}

TEST(SmsValidationInfo, ACopyKeepsTheBookkeepingButIsMadeNow) {
    kit::Clock::setNow(noonPlus(0));
    const auto info =
        ORVSMSValidationInfo::newSmsValidationInfoWithPhoneNumber(QStringLiteral("+46701234567"));
    info->updateSmsValidationInfoWithApiResponseObject(
        QJsonObject{{"SecondsUntilCodeResend", 120}, {"PayInCarRequiresVerification", true}});
    // The copy is made 30 s after the reply, so 120 − 30 = 90 seconds remain when counted from the
    // original reply time it keeps.
    kit::Clock::setNow(noonPlus(30));
    const auto copy = info->copy();
    EXPECT_EQ(copy->phoneNumber(), info->phoneNumber());
    EXPECT_EQ(copy->timeOfLastRequest(), info->timeOfLastRequest());
    EXPECT_EQ(copy->secondsUntilCodeResendAtTimeOfLastRequest(), 120);
    EXPECT_TRUE(copy->payInCarRequiresVerification());
    EXPECT_EQ(copy->secondsUntilCodeResendIsAvailable(), 90);
    EXPECT_EQ(info->timeOfCreation(), noonPlus(0));
    // Only the creation time differs: the copy takes the clock time at which copy() ran.
    EXPECT_EQ(copy->timeOfCreation(), noonPlus(30));
}

TEST(SmsValidationInfo, TextsAreFilledInOrderAndAnalyticsSeeOnlyTheCallingCode) {
    struct Fill {
        const char* format;
        QStringList values;
        const char* filled;
    };
    // %d and %@ are filled in order, and %2$@ and %1$@ pick values by position. %% becomes a
    // literal %, and a %@ inside a value is not filled again. A placeholder left without a value
    // stays as written.
    const Fill fills[] = {
        {"Wait %d min %d s", {"1", "15"}, "Wait 1 min 15 s"},
        {"%@ belongs to %@",
         {"+46701234567", "e***@brisvane.se"},
         "+46701234567 belongs to e***@brisvane.se"},
        {"%2$@ / %1$@", {"a", "b"}, "b / a"},
        {"100%% %@", {"%@"}, "100% %@"},
        {"%@ and %@", {"only"}, "only and %@"},
    };
    for (const Fill& f : fills) {
        SCOPED_TRACE(f.format);
        EXPECT_EQ(ORVAccountTexts::filled(QString::fromUtf8(f.format), f.values),
                  QString::fromUtf8(f.filled));
    }
    // The label keeps only the start of the number, "+46" for a full number. A number as short as
    // "+4" is kept whole.
    EXPECT_EQ(ORVSMSValidationController::appendNumberPrefixToAnalyticsLabel("Lyckades", "+46701234567"),
              "Lyckades (+46)");
    EXPECT_EQ(ORVSMSValidationController::appendNumberPrefixToAnalyticsLabel("Lyckades", "+4"),
              "Lyckades (+4)");
    // The analytics category depends only on the mode chosen at construction.
    EXPECT_EQ(ORVSMSValidationController(true).analyticsCategoryName(), "PhoneNumber-claim");
    EXPECT_EQ(ORVSMSValidationController().analyticsCategoryName(), "SMS-validering");
}
