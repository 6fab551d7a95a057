/*
 * Sets up a shared fixture for card-field tests. Each test gets a library delegate, registered
 * layout classes, a clock fixed at noon UTC on 15 June 2025 and a shown window. makeField parents
 * each field to that window at a fixed 375 by 54 frame and gives it the one shared FieldWatcher,
 * so every field a test creates reports into the same log. A test calls useProcessor before making
 * fields, because it resets the client configuration to name that payments provider. type and
 * backspace then drive a field through real key events.
 */
#pragma once

#include "LibraryImplementation.h"
#include "core/ORVClientConfigManager.h"
#include "core/OrvantaLibrary.h"
#include "kit/foundation/Clock.h"
#include "payments/ORVCreditCardTextField.h"
#include "payments/ORVCreditCardTextFieldDelegate.h"
#include "payments/ORVPaymentManager.h"
#include "support/TestSupport.h"
#include "ui/ORVStyledControls.h"

#include "kit/ui/Window.h"

#include <QJsonObject>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace cardfields {

/// Writes down what a card field reports.
class FieldWatcher : public ORVCreditCardTextFieldDelegate {
public:
    void creditCardTextFieldDidChange(ORVCreditCardTextField&) override { log << "change"; }
    void creditCardTextFieldDidBeginEditing(ORVCreditCardTextField&) override { log << "begin"; }
    void creditCardTextFieldDidEndEditing(ORVCreditCardTextField&) override { log << "end"; }
    // Entries are appended in callback order, so tests clear it just before the step whose reports
    // they check.
    QStringList log;
};

/// The brand installed, a shown phone window, the clock in June 2025 and a processor chosen.
class CardFieldsTest : public testing::Test {
protected:
    CardFieldsTest() {
        OrvantaLibrary::library().setLibraryDelegate(std::make_shared<LibraryImplementation>());
        ORVStyledControls::registerLayoutClasses();
        // A fixed clock makes expiry checks give the same answer every run; for example, May 2025
        // always counts as past.
        kit::Clock::setNow(QDateTime(QDate(2025, 6, 15), QTime(12, 0), QTimeZone::utc()));
        window.show();
    }

    static void useProcessor(const QString& processor) {
        ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
            QJsonObject{{"CreditCardPaymentsProvider", processor}});
    }

    template <class Field> Field* makeField() {
        auto* field = new Field(&window);
        field->initWithFrame(QRect(0, 100, 375, 54));
        // Every field shares this one watcher, so its log mixes reports from all fields in a test.
        field->setCreditCardTextFieldDelegate(watcher);
        field->show();
        return field;
    }

    /// Focuses the field and types `keys` one after the other.
    static void type(ORVCreditCardTextField* field, const QString& keys) {
        // Focus comes first so that the key events below reach the field's editing logic.
        field->becomeFirstResponder();
        for (const QChar key : keys) {
            // Each character is sent as its own keyClicks call, so the field reformats after every
            // key as it would for a person typing.
            QTest::keyClicks(field, QString(key));
        }
    }

    static void backspace(ORVCreditCardTextField* field) { QTest::keyClick(field, Qt::Key_Backspace); }

    kit::Window window;
    std::shared_ptr<FieldWatcher> watcher = std::make_shared<FieldWatcher>();
};

} // namespace cardfields
