/*
 * Keeps one local feedback record per rated order in the shared managed-object context. It stores
 * a rating and comment, reads the rating back as a whole number, and maps the rating-category text
 * keys to the names the server uses.
 */
#include "orders/ORVFeedbackManager.h"

#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "orders/DbFeedback.h"

#include <cmath>

using NSManagedObjectContext_OrvantaLibrary::fetchOneEntityWithName;
using NSManagedObjectContext_OrvantaLibrary::sharedContext;

namespace {

// Returns the first feedback record whose order id matches, or null when there is none.
std::shared_ptr<DbFeedback> recordForOrderId(qint64 orderId) {
    return std::dynamic_pointer_cast<DbFeedback>(
        fetchOneEntityWithName(sharedContext(), DbFeedback::entityName(),
                               kit::Predicate::equals(DbFeedback::Key::orderId, orderId), std::nullopt));
}

} // namespace

void ORVFeedbackManager::feedbackForOrderId(qint64 orderId, float rating, const QString& comment) {
    auto record = recordForOrderId(orderId);
    if (!record) {
        // A new record is created only when none exists, so storing twice for the same order
        // updates the same record.
        record = sharedContext().insertNewObject<DbFeedback>();
        record->setOrderId(orderId);
    }
    record->setRating(static_cast<double>(rating));
    record->setComment(comment);
    // A failed save is not reported: the rating itself was sent.
    sharedContext().save(nullptr);
}

qint64 ORVFeedbackManager::feedbackForOrderId(qint64 orderId) {
    const auto record = recordForOrderId(orderId);
    if (!record) {
        return -1;
    }
    // A stored value below 0 (or not a number) counts as 0, never as "no record".
    const double rating = record->rating().value_or(0);
    // A positive finite rating is truncated, so 4.7 gives 4. A rating of 1e6 or more gives 0, just
    // like -2.
    return std::isfinite(rating) && rating > 0 && rating < 1e6 ? static_cast<qint64>(rating) : 0;
}

QString ORVFeedbackManager::salesWebStringForKey(const QString& key) {
    // Keys are matched exactly, so any other spelling gives "unknown".
    if (key == QLatin1String("feedback_category1")) {
        return QStringLiteral("driver");
    }
    if (key == QLatin1String("feedback_category2")) {
        return QStringLiteral("vehicle");
    }
    if (key == QLatin1String("feedback_category3")) {
        return QStringLiteral("app");
    }
    return QStringLiteral("unknown");
}
