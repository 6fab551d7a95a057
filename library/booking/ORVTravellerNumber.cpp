/*
 * Chooses the phone number a booking starts with, and after a booking keeps a whole number the
 * passengers typed for themselves when the one they hold is not whole. For an anonymous user the
 * number goes into the user's own record. For a signed-in user it goes into user defaults under a
 * key built from the user name, which forgetKeptNumber removes again.
 */
#include "booking/ORVTravellerNumber.h"

#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"

#include "kit/foundation/UserDefaults.h"

namespace ORVTravellerNumber {

namespace {

/// The user-defaults key of the number kept on this device for a signed-in passenger.
QString keptNumberKey(const QString& username) {
    return QStringLiteral("traveller-number-") + username;
}

/// A name as a person writes it: blanks between words, letters in any case.
QString comparable(const QString& name) {
    return name.simplified().toCaseFolded();
}

bool isThePassengersOwnName(const ORVUser& user, const QString& travellerName) {
    const QString own = comparable(user.fullName());
    // An empty own name never matches, so a user without a name keeps nothing.
    return !own.isEmpty() && own == comparable(travellerName);
}

} // namespace

QString numberForBooking(const ORVUser& user) {
    // An anonymous user's kept number lives in the record itself, so the record's number is used
    // as it stands.
    if (user.isAnonymous() || NSString_OrvantaLibrary::isValidCellphoneNumber(user.mobilePhoneNr())) {
        return user.mobilePhoneNr();
    }
    const QString kept =
        kit::UserDefaults::standardUserDefaults().stringForKey(keptNumberKey(user.username()));
    return NSString_OrvantaLibrary::isValidCellphoneNumber(kept) ? kept : user.mobilePhoneNr();
}

void keepAfterBooking(const QString& passenger, const QString& travellerName, const QString& booked) {
    ORVUserManager& users = ORVUserManager::sharedManager();
    const std::shared_ptr<ORVUser> user = users.currentUser();
    // Any one of these stops the keeping: nobody signed in, another user signed in by now, a
    // booked number that is not whole, a held number that is already whole, or a traveller other
    // than the passenger.
    if (!user || user->username() != passenger || !NSString_OrvantaLibrary::isValidCellphoneNumber(booked) ||
        NSString_OrvantaLibrary::isValidCellphoneNumber(user->mobilePhoneNr()) ||
        !isThePassengersOwnName(*user, travellerName)) {
        return;
    }
    if (user->isAnonymous()) {
        user->setMobilePhoneNr(booked);
        users.saveCurrentUser();
        return;
    }
    kit::UserDefaults::standardUserDefaults().setString(booked, keptNumberKey(passenger));
}

void forgetKeptNumber(const QString& username) {
    kit::UserDefaults::standardUserDefaults().removeObjectForKey(keptNumberKey(username));
}

} // namespace ORVTravellerNumber
