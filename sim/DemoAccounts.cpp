#include "sim/DemoAccounts.h"

namespace sim::DemoAccounts {

UserAccount companyTraveller() {
    UserAccount account;
    account.id = 7001;
    account.email = QStringLiteral("company@brisvane.test");
    account.password = QStringLiteral("brisvane1");
    account.firstName = QStringLiteral("Maja");
    account.lastName = QStringLiteral("Lind");
    account.mobilePhoneNumber = QStringLiteral("+46701234567");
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
    account.cardValidThrough.insert(7102, QDate::currentDate().addDays(-3));
    account.defaultPaymentId = 7101;
    return account;
}

} // namespace sim::DemoAccounts
