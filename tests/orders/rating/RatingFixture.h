#pragma once

#include "orders/screen/OrderScreenFixture.h"

#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAppUtil.h"
#include "core/ORVRemoteStringFileManager.h"
#include "orders/DbFeedback.h"
#include "orders/ORVFeedbackViewController.h"
#include "orders/ORVRatingCategoryCell.h"
#include "orders/ORVRatingNumberView.h"
#include "ui/labels/ORVCircleNumberLabel.h"

#include "kit/foundation/SharedRegistry.h"
#include "kit/services/AnalyticsFields.h"

#include <QTest>

namespace ratingtest {

using namespace orderscreentest;

/// The id of the rated trip.
constexpr qint64 kOrderId = 57;

/// The stored rating records.
inline std::vector<std::shared_ptr<DbFeedback>> storedFeedback() {
    std::vector<std::shared_ptr<DbFeedback>> records;
    const auto all = NSManagedObjectContext_OrvantaLibrary::fetchAllEntitiesWithName(
        NSManagedObjectContext_OrvantaLibrary::sharedContext(), DbFeedback::entityName(), kit::Predicate());
    for (const auto& object : all.value_or(QList<kit::ManagedObjectPtr>{})) {
        records.push_back(std::dynamic_pointer_cast<DbFeedback>(object));
    }
    return records;
}

/// The analytics events of `category`, as their actions.
inline QStringList eventActions(const QString& category) {
    QStringList actions;
    for (const kit::AnalyticsHit& hit : kit::WebAnalytics::sharedInstance().hits()) {
        if (hit.value(kit::AnalyticsFields::EventCategory) == category) {
            actions << hit.value(kit::AnalyticsFields::EventAction);
        }
    }
    return actions;
}

/// Texts laid over the bundled ones in every language, as a downloaded texts file does, taken
/// by a fresh localization in English.
inline void useTexts(const QJsonObject& texts) {
    const QJsonObject tables{{"sv", texts}, {"en", texts}, {"nb", texts}};
    ASSERT_TRUE(NSString_OrvantaLibrary::saveDictionaryToDiskAtFilePath(
        tables, ORVRemoteStringFileManager::filePathForAppVersion(ORVAppUtil::currentAppVersion())));
    kit::SharedRegistry::instance().replace(std::make_unique<ORVLocalization>());
    ORVLocalization::sharedLocalization().setLanguageToLocale(QStringLiteral("en"));
}

/// Eva's finished trip, rated on the rating screen presented over a root screen.
class RatingTest : public OrderScreenTest {
protected:
    void SetUp() override {
        OrderScreenTest::SetUp();
        ORVLocalization::sharedLocalization().setLanguageToLocale(QStringLiteral("en"));
    }

    /// Presents the rating screen for a finished trip in a phone window of `profile`.
    void openRating(const char* profile = "375x667") {
        kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(QString::fromLatin1(profile)));
        order = store(orderJson(kOrderId, "completed", -60));
        root = kit::makeShared<RootScreen>();
        navigation = kit::makeShared<ORVNavigationViewController>(root);
        window = std::make_unique<kit::Window>();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        testsupport::advance(1);
        wrapped = ORVFeedbackViewController::feedbackControllerWrappedInNavigationControllerForOrder(order);
        rating = std::dynamic_pointer_cast<ORVFeedbackViewController>(wrapped->topViewController());
        root->presentViewController(wrapped, true);
        testsupport::advance(1);
        testsupport::processEvents();
    }

    std::vector<ORVRatingCategoryCell*> rows() const { return rating->ratingCells(); }

    /// Which rows are active, as "1" and "0" in row order.
    QString activeRows() const {
        QString flags;
        for (const ORVRatingCategoryCell* cell : rows()) {
            flags += cell->isActive() ? QLatin1Char('1') : QLatin1Char('0');
        }
        return flags;
    }

    /// The middle of the circle of `number` in `numbers`' own coordinates.
    static QPoint circleCentre(const ORVRatingNumberView& numbers, int number) {
        return numbers.ratingViewObjectArray().at(static_cast<std::size_t>(number - 1))->geometry().center();
    }

    /// A tap on `number` of row `row`, then the row change has run out.
    void rate(int row, int number) {
        ORVRatingNumberView* numbers = rows().at(static_cast<std::size_t>(row))->numberViews();
        QTest::mouseClick(numbers, Qt::LeftButton, Qt::NoModifier, circleCentre(*numbers, number));
        testsupport::advance(0.5);
    }

    void typeComment(const QString& text) {
        ASSERT_TRUE(rating->comment()->becomeFirstResponder());
        QTest::keyClicks(rating->comment(), text);
        // The table has scrolled the comment above the keyboard.
        testsupport::advance(1);
    }

    /// Sends and waits for the answer.
    void send() {
        ASSERT_TRUE(rating->submitButton()->isEnabled());
        QTest::mouseClick(rating->submitButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntilIdle());
        testsupport::processEvents();
    }

    bool ratingIsPresented() const { return root->presentedViewController() != nullptr; }

    /// The body of the last POST "feedback".
    QJsonObject sentFeedback() const { return received("POST", "feedback").jsonObject(); }

    std::shared_ptr<DbOrder> order;
    std::shared_ptr<ORVNavigationViewController> wrapped;
    std::shared_ptr<ORVFeedbackViewController> rating;
};

} // namespace ratingtest
