/*
 * Overwrites a current user's stored mobile number with a number just booked, but only when the
 * booked one is whole and the stored one is not; anonymous users are changed and saved locally,
 * and signed-in users through an account update request.
 */
#include "booking/confirmation/ORVTravellerNumber.h"

#include "account/ORVAccountForms.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"

#include "kit/net/HTTPRequestOperation.h"

namespace ORVTravellerNumber {

void keepInPlaceOfANumberNotWhole(const QString& passenger, const QString& booked) {
    ORVUserManager& users = ORVUserManager::sharedManager();
    const std::shared_ptr<ORVUser> user = users.currentUser();
    // Leaves the stored number untouched when there is no current user, another user is signed in,
    // the booked number is not whole, or the stored one already is.
    if (!user || user->username() != passenger || !ORVAccountForms::isWholeE164Number(booked) ||
        ORVAccountForms::isWholeE164Number(user->mobilePhoneNr())) {
        return;
    }
    if (user->isAnonymous()) {
        user->setMobilePhoneNr(booked);
        users.saveCurrentUser();
        return;
    }
    // Both callbacks are empty, so success and failure are neither reported nor retried.
    users.updateObjectWithApiKeyForCurrentUser(
        QStringLiteral("MobilePhoneNumber"), booked, [](const std::shared_ptr<ORVUser>&) {},
        [](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) {});
}

} // namespace ORVTravellerNumber
