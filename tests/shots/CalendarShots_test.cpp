// The calendar entry of a booked trip: the editor filled from the order, with the start's date
// picker open, the alert after adding it and the alert when the calendar may not be used. With
// ORV_SHOTS_DIR set it writes a PNG of each.
#include "orders/screen/OrderScreenFixture.h"
#include "support/Shots.h"

#include "orders/ORVEventEditViewController.h"
#include "shell/ORVBrandingHelper.h"
#include "ui/buttons/ORVActionButton.h"

#include "kit/services/calendar/CalendarService.h"
#include "kit/services/calendar/EventEditForm.h"
#include "kit/ui/Application.h"

#include <QTest>

using namespace orderscreentest;

namespace {

class CalendarShots : public OrderScreenTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        OrderScreenTest::SetUp();
        ORVBrandingHelper::setupBrandingForApplication();
        ORVLocalization::sharedLocalization().setLanguageToLocale(QStringLiteral("en"));
        kit::Application::sharedApplication().setURLOpener([](const QUrl&) { return true; });
    }

    /// The order screen of a trip from Storgatan 12 in Stockholm, its calendar button touched.
    void addToCalendar() {
        QJsonObject order = orderJson(1001, "pending");
        order.insert("From", QJsonObject{{"Id", 201},
                                         {"StreetName", "Storgatan"},
                                         {"StreetNumber", 12},
                                         {"City", "Stockholm"},
                                         {"Type", "street"}});
        order.insert("DestinationTime", iso(kit::Clock::now().addSecs(55 * 60)));
        open(store(order), ORVOrderViewController::ClosingStyleDismiss, false, GetParam());
        QTest::mouseClick(screen->addToCalendarButton(), Qt::LeftButton);
    }

    std::shared_ptr<ORVEventEditViewController> editor() const {
        return std::dynamic_pointer_cast<ORVEventEditViewController>(screen->presentedViewController());
    }

    void shoot(const QString& name, double settleSeconds = 1) {
        camera.shoot(*window, name, QString::fromLatin1(GetParam()), settleSeconds);
    }

    testsupport::ShotCamera camera{QStringLiteral("calendar")};
};

} // namespace

TEST_P(CalendarShots, TheEditorFilledFromTheOrder) {
    addToCalendar();
    ASSERT_TRUE(testsupport::waitFor([this] { return editor() != nullptr; }));
    shoot(QStringLiteral("editor"));
    editor()->form().toggleDatePicker(kit::EventEditForm::DateRow::Start);
    shoot(QStringLiteral("editor-start"));
    editor()->add();
    shoot(QStringLiteral("saved"));
}

TEST_P(CalendarShots, AccessRefused) {
    kit::CalendarService::shared().setPromptAnswer(false);
    addToCalendar();
    ASSERT_TRUE(testsupport::waitFor([] { return kit::AlertView::anyVisible(); }));
    shoot(QStringLiteral("refused"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, CalendarShots, testing::Values("375x667", "320x480"),
                         [](const auto& info) {
                             return std::string(info.param) == "375x667" ? "phone" : "small";
                         });
