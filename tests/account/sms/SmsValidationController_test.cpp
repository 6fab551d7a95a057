/*
 * Drives ORVSMSValidationController against the scripted service of the SmsTest fixture. It checks
 * how failures to send or verify a code are reported, and which endpoints and analytics labels
 * claim mode uses. Each table-driven test scripts one reply for POST userverification and calls
 * the controller with a success callback that must never run. It then waits until the failure
 * callback has filled an optional, and compares the reported flag and whether an alert is visible.
 * Before the next case, any visible alert is dismissed and the test time is advanced by 1, so no
 * leftover alert or pending step carries into it.
 */
#include "account/sms/SmsTesting.h"

#include "account/ORVSMSValidationController.h"

namespace {

// The claim-mode test checks that the digits after the +46 calling code in this number never reach
// an analytics label.
const QString kNumber = QStringLiteral("+46701234567");

} // namespace

TEST_F(SmsTest, SendFailuresAreToldByTheirWarningInAnyCase) {
    // One failure case: the reply to script, the quotaExceeded flag the failure callback must
    // report, and whether an alert must be visible afterwards.
    struct Case {
        const char* name;
        sim::Reply reply;
        bool quotaExceeded;
        bool alert;
    };
    // Only the 400 carrying Warning QuotaExceeded is reported as a quota refusal, and it shows no
    // alert. Another warning or a bare 503 reports false and leaves an alert up.
    const Case cases[] = {
        {"quota, capitalised",
         sim::Reply::json(QJsonObject{{"SecondsUntilCodeResend", 45}}, 400)
             .withHeader("Warning", "QuotaExceeded"),
         true, false},
        {"another warning", sim::Reply::empty(400).withHeader("Warning", "somethingelse"), false, true},
        {"a server error", sim::Reply::empty(503), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.script("POST", "userverification", c.reply);
        // Left empty until the failure callback runs, so a callback that never fires is not
        // mistaken for a reported false.
        std::optional<bool> quota;
        QJsonValue body;
        ORVSMSValidationController().sendCodeRequestForNumber(
            kNumber, root->view(), [](const QJsonValue&) { ADD_FAILURE() << "no success"; },
            [&](const QJsonValue& responseObject, bool quotaExceeded) {
                quota = quotaExceeded;
                body = responseObject;
            });
        // ASSERT stops the whole test on a timeout, before *quota would read an empty optional.
        ASSERT_TRUE(testsupport::waitFor([&] { return quota.has_value(); }));
        EXPECT_EQ(*quota, c.quotaExceeded);
        EXPECT_EQ(kit::AlertView::anyVisible(), c.alert);
        // On a quota refusal the failure callback must receive the reply's JSON body, so the
        // caller can read the 45 seconds until a resend is allowed.
        if (c.quotaExceeded) {
            EXPECT_EQ(body.toObject().value("SecondsUntilCodeResend").toInt(), 45)
                << "the refusal's body is handed on";
        }
        // Dismisses the alert so the next case's anyVisible check starts from no alert.
        if (const auto alert = kit::AlertView::visibleAlert()) {
            alert->dismissWithClickedButtonIndex(0, false);
        }
        testsupport::advance(1);
    }
}

TEST_F(SmsTest, VerifyFailuresTellWhetherTheCodeWasWrong) {
    struct Case {
        const char* name;
        sim::Reply reply;
        bool wrongCode;
        bool alert;
    };
    // A 400 with Warning InvalidCode means the code was wrong and shows no alert. A 503 without a
    // warning reports false and shows an alert.
    const Case cases[] = {
        {"wrong code, capitalised", sim::Reply::empty(400).withHeader("Warning", "InvalidCode"), true, false},
        {"no warning (the service is down)", sim::Reply::empty(503), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.script("POST", "userverification", c.reply);
        std::optional<bool> wrong;
        // Arguments: the code, the number, the view, a success callback that must not run, and the
        // failure callback taking the wrong-code flag.
        ORVSMSValidationController().validateCode(
            QStringLiteral("1234"), kNumber, root->view(), [] { ADD_FAILURE() << "no success"; },
            [&](bool wrongCode) { wrong = wrongCode; });
        ASSERT_TRUE(testsupport::waitFor([&] { return wrong.has_value(); }));
        EXPECT_EQ(*wrong, c.wrongCode);
        EXPECT_EQ(kit::AlertView::anyVisible(), c.alert);
        if (const auto alert = kit::AlertView::visibleAlert()) {
            alert->dismissWithClickedButtonIndex(0, false);
        }
        // Clears the recorded requests so they do not carry into the next case.
        service.clearRequests();
        testsupport::advance(1);
    }
}

TEST_F(SmsTest, ClaimModeUsesTheClaimEndpointsAndAnalyticsSeeOnlyTheCallingCode) {
    // Passing true builds the claim-mode controller, whose analytics category is PhoneNumber-claim
    // in the info tests.
    const ORVSMSValidationController claim(true);
    bool sent = false;
    // No failure callback is passed here, because both steps are scripted to succeed.
    claim.sendCodeRequestForNumber(
        kNumber, root->view(),
        [&](const QJsonValue& reply) {
            sent = true;
            EXPECT_EQ(reply.toObject().value("SecondsUntilCodeResend").toInt(), 60);
            // toBool(true) defaults to true, so this check passes only if the reply carries
            // PayInCarRequiresVerification as an explicit false.
            EXPECT_FALSE(reply.toObject().value("PayInCarRequiresVerification").toBool(true));
        },
        {});
    ASSERT_TRUE(testsupport::waitFor([&] { return sent; }));
    // In claim mode the code is requested from smsverification/claimphonenumber and verified at
    // claimphonenumber/resetphonenumber, and userverification is never called.
    EXPECT_EQ(requestCount("POST", "smsverification/claimphonenumber"), 1);
    bool verified = false;
    claim.validateCode(QStringLiteral("1234"), kNumber, root->view(), [&] { verified = true; }, {});
    ASSERT_TRUE(testsupport::waitFor([&] { return verified; }));
    EXPECT_EQ(requestCount("POST", "claimphonenumber/resetphonenumber"), 1);
    EXPECT_EQ(requestCount("POST", "userverification"), 0);
    testsupport::advance(1);
    // After one more step of test time, no progress HUD remains on the view used for both
    // requests.
    EXPECT_EQ(kit::ProgressHUD::HUDForView(root->view()), nullptr) << "the overlay is gone";

    // Both labels carry only "(+46)", and the loop checks that no recorded label contains the
    // national digits.
    const QStringList labels = eventLabels();
    EXPECT_TRUE(labels.contains(QStringLiteral("Kod hämtad (+46)")));
    EXPECT_TRUE(labels.contains(QStringLiteral("Lyckades (+46)")));
    for (const QString& label : labels) {
        EXPECT_FALSE(label.contains(QStringLiteral("701234567"))) << qPrintable(label);
    }
    EXPECT_TRUE(
        testsupport::webAnalyticsValues(kit::AnalyticsFields::EventCategory).contains("PhoneNumber-claim"));
}
