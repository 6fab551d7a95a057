#include "sim/DemoAccounts.h"

#include "sim/UserAccounts.h"

namespace sim::DemoAccounts {

UserAccount companyTraveller() {
    UserAccount account;
    account.id = 7001;
    account.email = QStringLiteral("company@brisvane.test");
    account.password = QStringLiteral("brisvane1");
    account.firstName = QStringLiteral("Maja");
    account.lastName = QStringLiteral("Lind");
    account.mobilePhoneNumber = QStringLiteral("+46701234567");
    // The cost centre is required but starts empty, so a booking must ask for it. The department
    // comes filled in and locked.
    account.customFields = QJsonArray{QJsonObject{{"Id", "costcentre"},
                                                  {"Label", "Cost centre"},
                                                  {"Value", ""},
                                                  {"Required", true},
                                                  {"Locked", false}},
                                      QJsonObject{{"Id", "department"},
                                                  {"Label", "Department"},
                                                  {"Value", "Sales"},
                                                  {"Required", false},
                                                  {"Locked", true}}};
    account.paymentList =
        QJsonArray{QJsonObject{{"Id", 7101}, {"Type", "invoice"}, {"Label", "Brisvane Logistics AB"}},
                   QJsonObject{{"Id", 7102}, {"Type", "external"}, {"Brand", "Visa"}, {"LastFour", "4242"}}};
    // The key is the id of the card entry in paymentList; three days before today makes it already
    // expired.
    account.cardValidThrough.insert(7102, QDate::currentDate().addDays(-3));
    account.defaultPaymentId = 7101;
    return account;
}

UserAccount everyMethodHolder() {
    UserAccount account;
    account.id = 7002;
    account.email = QStringLiteral("wallet@brisvane.test");
    account.password = QStringLiteral("brisvane1");
    account.firstName = QStringLiteral("Olle");
    account.lastName = QStringLiteral("Berg");
    account.mobilePhoneNumber = QStringLiteral("+46707654321");
    account.paymentList = QJsonArray{
        QJsonObject{{"Id", 7201},
                    {"Type", "external"},
                    {"Brand", "Visa"},
                    {"LastFour", "4242"},
                    {"Label", "Work card"}},
        QJsonObject{{"Id", 7202}, {"Type", "external"}, {"Brand", "MasterCard"}, {"LastFour", "5454"}},
        QJsonObject{{"Id", 7203},
                    {"Type", "external"},
                    {"Brand", "PayPal"},
                    {"EmailAddress", "olle.berg@example.se"}},
        QJsonObject{{"Id", 7204}, {"Type", "invoice"}, {"Label", "Berg Bygg AB"}},
        QJsonObject{{"Id", 7205}, {"Type", "travelaccount"}, {"Label", "Resekonto"}}};
    // Twelve days ahead for one card and three days back for the other, keyed by their payment
    // entry ids.
    account.cardValidThrough.insert(7201, QDate::currentDate().addDays(12));
    account.cardValidThrough.insert(7202, QDate::currentDate().addDays(-3));
    // The default is the travel account entry, id 7205, not the first card.
    account.defaultPaymentId = 7205;
    account.canPayInCar = true;
    return account;
}

UserAccount unprovedNumberHolder() {
    UserAccount account;
    // Well past the ids the two accounts above leave to the accounts made in earlier runs (7003
    // on), which a state file keeps: a demo account is added only where its id is not taken.
    account.id = 7900;
    account.email = QStringLiteral("unverified@brisvane.test");
    account.password = QStringLiteral("brisvane1");
    account.firstName = QStringLiteral("Nora");
    account.lastName = QStringLiteral("Ek");
    account.mobilePhoneNumber = QStringLiteral("+46703332211");
    // The unproved number is what gates this account's bookings.
    account.phoneNumberProved = false;
    account.paymentList =
        QJsonArray{QJsonObject{{"Id", 7901}, {"Type", "invoice"}, {"Label", "Ek Konsult AB"}}};
    account.defaultPaymentId = 7901;
    account.canPayInCar = true;
    return account;
}

namespace {

// Built anew on each call, so the dates always follow the current day.
QList<UserAccount> all() {
    return {companyTraveller(), everyMethodHolder(), unprovedNumberHolder()};
}

} // namespace

std::optional<UserAccount> withId(qint64 id) {
    // A linear scan over the three accounts; the first with a matching id is returned.
    for (const UserAccount& demo : all()) {
        if (demo.id == id) {
            return demo;
        }
    }
    return std::nullopt;
}

void addUntaken(UserAccounts& accounts) {
    for (const UserAccount& demo : all()) {
        // An account is skipped when either its e-mail or its id is already held. So a kept
        // account with this id but a changed e-mail is not duplicated, and neither is another
        // account that took this e-mail.
        if (!accounts.account(demo.email) && !accounts.accountWithId(demo.id)) {
            accounts.addAccount(demo);
        }
    }
}

} // namespace sim::DemoAccounts
