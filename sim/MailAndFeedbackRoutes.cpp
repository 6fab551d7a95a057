/*
 * Checks the bodies of the three mail and feedback endpoints and answers with an empty object when
 * they hold up. Each handler is a plain function of the request, keeps no state and uses the small
 * checkers below; install registers them on the service. The first failing check decides the 400
 * message.
 */
#include "sim/MailAndFeedbackRoutes.h"

#include "sim/BookingService.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace sim {

namespace {

constexpr char Post[] = "POST";

bool isOrderId(const QJsonValue& value) {
    // Text of 1 to 18 digits, which always fits a qint64: "12345" passes, while the JSON number
    // 12345 fails because it is not a string.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    return value.isString() && digits.match(value.toString()).hasMatch();
}

bool isEmailAddress(const QJsonValue& value) {
    static const QRegularExpression address(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return value.isString() && address.match(value.toString()).hasMatch();
}

bool isText(const QJsonValue& value) {
    return value.isString();
}

bool isFilledText(const QJsonValue& value) {
    return value.isString() && !value.toString().trimmed().isEmpty();
}

/// 1 to 5 stars, as a number or as decimal text ("4.000000", the way the app sends it).
bool isStars(const QJsonValue& value) {
    bool isNumber = value.isDouble();
    // A number is used as is; anything else is read as text, so "4.000000" gives 4, and "4.5"
    // passes as well since whole stars are not required.
    const double stars = isNumber ? value.toDouble() : value.toString().toDouble(&isNumber);
    return isNumber && stars >= 1 && stars <= 5;
}

/// One rated category: {"Category": text, "Rating": 1 to 5}.
bool isRating(const QJsonValue& value) {
    const QJsonObject rating = value.toObject();
    // A non-object turns into an empty object, so the isObject check is what rejects it.
    return value.isObject() && isFilledText(rating.value(QStringLiteral("Category"))) &&
           isStars(rating.value(QStringLiteral("Rating")));
}

Reply accepted() {
    return Reply::json(QJsonObject{});
}

Reply feedback(const Request& request) {
    const QJsonObject body = request.jsonObject();
    if (!isOrderId(body.value(QStringLiteral("OrderId")))) {
        return Reply::message(400, QStringLiteral("The feedback names no order."));
    }
    const QJsonValue categories = body.value(QStringLiteral("Categories"));
    const QJsonArray ratings = categories.toArray();
    // A missing or non-array value becomes an empty array, hence the isArray test; an empty array
    // passes all_of, so feedback without ratings is accepted.
    if (!categories.isArray() || !std::all_of(ratings.begin(), ratings.end(), isRating)) {
        return Reply::message(400, QStringLiteral("Every rating needs a category and 1 to 5 stars."));
    }
    // Both must be strings but may be empty.
    if (!isText(body.value(QStringLiteral("Comment"))) || !isText(body.value(QStringLiteral("Client")))) {
        return Reply::message(400,
                              QStringLiteral("The feedback needs a comment and the client it came from."));
    }
    return accepted();
}

Reply bookingConfirmation(const Request& request) {
    const QJsonObject body = request.jsonObject();
    if (!isEmailAddress(body.value(QStringLiteral("Email")))) {
        return Reply::message(400, QStringLiteral("That is not an e-mail address we can send to."));
    }
    if (!isOrderId(body.value(QStringLiteral("OrderId")))) {
        return Reply::message(400, QStringLiteral("The request names no order."));
    }
    return accepted();
}

Reply recruitmentTip(const Request& request) {
    const QJsonObject body = request.jsonObject();
    // Every key's value must be text, keys not read below included.
    for (const QString& key : body.keys()) {
        if (!isText(body.value(key))) {
            return Reply::message(400, QStringLiteral("\"%1\" must be a text.").arg(key));
        }
    }
    // At least one way to reach the sender must hold more than whitespace.
    const bool reachable = isFilledText(body.value(QStringLiteral("PhoneNumber"))) ||
                           isFilledText(body.value(QStringLiteral("EmailAddress")));
    if (!isFilledText(body.value(QStringLiteral("CompanyName"))) || !reachable) {
        return Reply::message(400, QStringLiteral("Tell us the company's name and how we can reach you."));
    }
    return accepted();
}

} // namespace

void MailAndFeedbackRoutes::install(BookingService& service) {
    service.route(Post, QStringLiteral("feedback"), feedback);
    service.route(Post, QStringLiteral("BookingConfirmation"), bookingConfirmation);
    service.route(Post, QStringLiteral("RecruitmentTip"), recruitmentTip);
}

} // namespace sim
