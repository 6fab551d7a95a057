/*
 * Tests for the alert helpers in UIAlertView_OrvantaLibrary. They cover the alert shown for a
 * failed request, the retry handler that keeps a single alert, plain alerts, and alerts with a
 * text field. Each test runs with Swedish texts and a visible key window. The helpers below build
 * responses and errors, look up localized texts and tap a button on the visible alert, which
 * shown() from ShownAlert.h reads back as its title, message and button texts. Every test closes
 * the alerts it opens, so the next check starts with none on screen.
 */
#include "core/ORVErrorMessageHelper.h"
#include "core/ORVHTTPRequestOperationManager.h"
#include "core/ORVLocalization.h"
#include "core/ORVRetryRequestHandler.h"
#include "core/OrvantaAPIClient.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/AlertViewWidget.h"
#include "kit/ui/Font.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "support/LoopbackPort.h"
#include "support/TestSupport.h"

#include "ShownAlert.h"
#include <QAbstractButton>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace alerts = UIAlertView_OrvantaLibrary;

namespace {

// The network domain and code of the operation manager; the first case below expects this error to
// bring up the no-connection texts.
const kit::Error kNetworkFailure{
    ORVHTTPRequestOperationManager::NetworkErrorDomain, ORVHTTPRequestOperationManager::NetworkErrorCode, {}};

// A null warning adds no Warning header, while an empty but non-null one would add an empty
// header.
kit::HTTPURLResponse reply(int status, const QString& warning = {}) {
    kit::HTTPHeaderFields fields;
    if (!warning.isNull()) {
        fields.append({"Warning", warning});
    }
    return kit::HTTPURLResponse(QUrl("http://127.0.0.1/tripcalculation"), status, fields);
}

// The server's JSON body travels in the error's user info under ServerResponseKey. The helper
// takes the alert's message from the body's "Message".
kit::Error serverFailure(const QJsonObject& body) {
    return kit::Error{
        "HTTPRequestOperation", -1011, {{ORVHTTPRequestOperationManager::ServerResponseKey, body}}};
}

QString text(const char* key) {
    return ORVLocalization::sharedLocalization().getStringForKey(QString::fromLatin1(key));
}

// ASSERT in a void helper ends only the helper, but the test is still marked failed when there is
// no alert or no button at that index.
void tap(int index) {
    const auto alert = kit::AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    ASSERT_NE(alert->buttonAtIndex(index), nullptr);
    QTest::mouseClick(alert->buttonAtIndex(index), Qt::LeftButton);
}

class AlertsTest : public testing::Test {
protected:
    AlertsTest() {
        // Set before any text() lookup, so the expected texts and the texts the alerts show come
        // from the same language.
        ORVLocalization::sharedLocalization().setLanguageToLocale("sv");
        window.makeKeyAndVisible();
    }

    kit::Window window;
};

} // namespace

TEST_F(AlertsTest, TheFailureAlertShowsTheHelpersTextsWithOk) {
    struct Case {
        const char* name;
        kit::HTTPURLResponse response;
        std::optional<kit::Error> error;
        std::optional<Shown> alert;
    };
    // A 401 whose Warning is "invalidcredentials" must show no alert at all, so that case expects
    // nothing.
    const Case cases[] = {
        {"network failure", reply(0), kNetworkFailure,
         Shown{text("connection_problem_header"), text("error_api_no_connection"), {text("ok")}}},
        {"server failure", reply(500), std::nullopt, Shown{"", text("error_other_message"), {text("ok")}}},
        {"invalid credentials", reply(401, "invalidcredentials"), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        alerts::showConnectionAlertWithResponse(c.response, c.error);
        EXPECT_EQ(shown(), c.alert) << c.name;
        // Only a shown alert is tapped; each case must end with no alert, or the next case would
        // read the wrong one.
        if (c.alert) {
            tap(0);
        }
        EXPECT_FALSE(kit::AlertView::anyVisible()) << c.name;
    }
}

TEST_F(AlertsTest, ANetworkFailureWithAHandlerOffersRetryOnceHoweverOftenItFails) {
    int retries = 0;
    const auto handler = ORVRetryRequestHandler::handlerWithRetryBlock([&] { ++retries; });
    // Three failures through one handler show a single alert with "ok" and "retry", not three
    // queued alerts.
    for (int failure = 0; failure < 3; ++failure) {
        alerts::showConnectionAlertWithResponse(reply(0), kNetworkFailure, handler);
    }
    EXPECT_EQ(shown(), (Shown{text("connection_problem_header"),
                              text("error_api_no_connection"),
                              {text("ok"), text("retry")}}));
    // Index 1 is "retry", which runs the block once and closes the alert.
    tap(1);
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(kit::AlertView::anyVisible());

    // The same alert again after it was closed; "ok" retries nothing.
    alerts::showConnectionAlertWithResponse(reply(0), kNetworkFailure, handler);
    // After closing, the handler shows its own alert again rather than building a new one.
    EXPECT_EQ(kit::AlertView::visibleAlert(), handler->alertView());
    tap(0);
    EXPECT_EQ(retries, 1);

    // A server failure is no matter for the handler.
    alerts::showConnectionAlertWithResponse(reply(500), std::nullopt, handler);
    EXPECT_EQ(shown(), (Shown{"", text("error_other_message"), {text("ok")}}));
    // A server failure gets an alert of its own, not the handler's alert.
    EXPECT_NE(kit::AlertView::visibleAlert(), handler->alertView());
    tap(0);

    // Without a retry block "retry" is "ok".
    handler->setRetryBlock(nullptr);
    alerts::showConnectionAlertWithResponse(reply(0), kNetworkFailure, handler);
    tap(1);
    EXPECT_EQ(retries, 1);
}

TEST_F(AlertsTest, AHandlerCanShowAnAlertItIsGiven) {
    int retries = 0;
    auto given = kit::makeShared<kit::AlertView>("", "", std::weak_ptr<kit::AlertViewDelegate>(), "Stäng",
                                                 QStringList{"Igen"});
    // A handler given an alert keeps that alert and its button titles, and fills in only the title
    // and message.
    const auto handler = ORVRetryRequestHandler::handlerWithRetryBlock([&] { ++retries; }, given);
    EXPECT_EQ(handler->alertView(), given);
    EXPECT_TRUE(handler->shouldHandleErrorMessage(nullptr) == false);
    handler->handleErrorMessageHelper(ORVErrorMessageHelper(reply(0), kNetworkFailure));
    EXPECT_EQ(shown(),
              (Shown{text("connection_problem_header"), text("error_api_no_connection"), {"Stäng", "Igen"}}));
    tap(1);
    EXPECT_EQ(retries, 1);
}

TEST_F(AlertsTest, PlainAlertsNeedAMessageAndACloseButtonAndShowTextsAsTheyAre) {
    // Each of these lacks a message or a close-button title, so none of them shows.
    alerts::showSimpleAlertWithMessage("Bilen är här", "");
    alerts::showSimpleAlertWithMessage("", "OK");
    alerts::showSimpleAlertWithTitle("Titel", QString(), "OK");
    EXPECT_FALSE(kit::AlertView::anyVisible());

    // Two alerts in a row: the second waits until the first is tapped. The first takes its message
    // from the server body, with no title.
    alerts::showConnectionAlertWithResponse(reply(400),
                                            serverFailure({{"Message", "<b>Kortet</b> nekades"}}));
    alerts::showSimpleAlertWithTitle("<i>Andra</i>", "i kön", "OK");
    EXPECT_EQ(shown(), (Shown{QString(), "<b>Kortet</b> nekades", {text("ok")}}));
    const auto labels = kit::AlertView::visibleAlert()->widget().findChildren<QLabel*>();
    // Every label shows its text as plain text, so the markup appears as written.
    for (QLabel* label : labels) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
    tap(0);
    EXPECT_EQ(shown(), (Shown{"<i>Andra</i>", "i kön", {"OK"}}));
    tap(0);

    alerts::showNetworkErrorAlert();
    // This alert's button is the literal "OK", not the localized "ok".
    EXPECT_EQ(shown(), (Shown{text("connection_problem_header"), text("error_api_no_connection"), {"OK"}}));
}

TEST_F(AlertsTest, RequestsThatCannotConnectShowOneRetryAlertAndRetrySendsAgain) {
    OrvantaAPIClient& client = OrvantaAPIClient::sharedClient();
    // A closed loopback port, so each request fails to connect.
    client.setBaseURL(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(testsupport::closedLoopbackPort())));
    int attempts = 0;
    int failures = 0;
    // The failure callback captures the handler by reference, and the handler is set only after
    // requestPrice exists, because requestPrice is itself the retry block.
    std::shared_ptr<ORVRetryRequestHandler> handler;
    const std::function<void()> requestPrice = [&] {
        ++attempts;
        client.POST("tripcalculation", QJsonObject{}, nullptr,
                    [&](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
                        ++failures;
                        alerts::showConnectionAlertWithResponse(operation.response(), error, handler);
                    });
    };
    handler = ORVRetryRequestHandler::handlerWithRetryBlock(requestPrice);
    for (int request = 0; request < 3; ++request) {
        requestPrice();
    }
    ASSERT_TRUE(testsupport::waitFor([&] { return failures == 3; }));
    EXPECT_EQ(kit::AlertView::visibleAlert(), handler->alertView());
    EXPECT_EQ(shown(), (Shown{text("connection_problem_header"),
                              text("error_api_no_connection"),
                              {text("ok"), text("retry")}}));

    tap(1);
    // Three requests plus the one retry make 4 attempts. The retried request fails too and shows
    // the handler's alert again.
    EXPECT_EQ(attempts, 4);
    ASSERT_TRUE(testsupport::waitFor([&] { return failures == 4; }));
    EXPECT_EQ(kit::AlertView::visibleAlert(), handler->alertView());
    tap(0);
    // Tapping "ok" sends nothing more.
    EXPECT_EQ(attempts, 4);
    EXPECT_FALSE(kit::AlertView::anyVisible());
}

TEST_F(AlertsTest, AnAlertWithATextFieldTakesTextOfTheGivenKind) {
    using Keyboard = kit::TextInputTraits::KeyboardType;
    struct Case {
        const char* name;
        std::function<void(kit::AlertView&)> add;
        Qt::InputMethodHints hints;
    };
    const Case cases[] = {
        {"default", [](kit::AlertView& alert) { alerts::addTextField(alert); }, Qt::ImhNone},
        {"number pad",
         [](kit::AlertView& alert) { alerts::addTextFieldWithKeyboardType(alert, Keyboard::NumberPad); },
         Qt::ImhDigitsOnly},
        {"e-mail",
         [](kit::AlertView& alert) { alerts::addTextFieldWithKeyboardType(alert, Keyboard::EmailAddress); },
         Qt::ImhEmailCharactersOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto alert = kit::makeShared<kit::AlertView>(QStringLiteral("Rabattkod"), QString(),
                                                           std::weak_ptr<kit::AlertViewDelegate>(),
                                                           QStringLiteral("Avbryt"), QStringList{"OK"});
        // Before a field is added, the lookup finds none and the text reads as empty.
        EXPECT_EQ(alerts::textField(*alert), nullptr);
        EXPECT_TRUE(alerts::textFieldText(*alert).isEmpty());

        c.add(*alert);
        EXPECT_EQ(alert->alertViewStyle(), kit::AlertView::Style::PlainTextInput);
        QLineEdit* field = alerts::textField(*alert);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->property("tag").toInt(), 99);
        EXPECT_EQ(kit::Font::pointSize(field->font()), 16);
        // The predictive-text flag is masked out first, so the comparison checks only the keyboard
        // kind.
        EXPECT_EQ(field->inputMethodHints() & ~Qt::ImhNoPredictiveText, c.hints);
        EXPECT_TRUE(field->inputMethodHints().testFlag(Qt::ImhNoPredictiveText)) << "no autocorrection";

        alert->show();
        ASSERT_TRUE(alert->isVisible());
        EXPECT_TRUE(field->isVisible());
        EXPECT_EQ(field->window()->focusWidget(), field) << "the field takes the focus";
        alerts::setTextFieldText(*alert, QStringLiteral("SOMMAR24"));
        EXPECT_EQ(field->text(), "SOMMAR24");
        QTest::keyClicks(field, "X");
        EXPECT_EQ(alerts::textFieldText(*alert), "SOMMAR24X");
        // Closed at index 0 without animation, so the next case starts with no alert shown.
        alert->dismissWithClickedButtonIndex(0, false);
    }
}
