// The draft's traveller, message, extras and custom-field values through a refresh of its user:
// what the passenger set on the draft is sent as set, what was only filled in from the user
// follows the user's new defaults, and another user starts afresh.
#include "BookingTesting.h"

#include "booking/ORVOrderInformation.h"
#include "core/ORVCustomField.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "kit/foundation/NotificationCenter.h"

#include <QJsonArray>
#include <functional>
#include <gtest/gtest.h>

using namespace bookingtest;

namespace {

/// What an account fills a draft with.
struct Defaults {
    // The names and number fill the traveller; the two wishes and the cost centre fill the extras
    // and the custom field.
    QString firstName;
    QString lastName;
    QString number;
    bool ecoFriendly;
    bool stationWagon;
    QString costCentre;
};

// kBefore and kAfter differ in the last name, number, both wishes and cost centre. Every choice
// except the message, which has no account default, therefore reads differently before and after.
const Defaults kBefore{"Jon", "Ek", "+46701112233", true, false, ""};
const Defaults kAfter{"Jon", "Ekström", "+46709998877", false, true, "CC-1"};

// Builds a fresh user with the given defaults. Every account also has a locked department field
// valued Sales and one invoice method, id 7, which is its default, so these stay the same across
// refreshes.
std::shared_ptr<ORVUser> account(const QString& username, const Defaults& defaults) {
    auto user = std::make_shared<ORVUser>();
    user->setUsername(username);
    user->setFirstName(defaults.firstName);
    user->setLastName(defaults.lastName);
    user->setMobilePhoneNr(defaults.number);
    user->setWantEcoFriendlyCab(defaults.ecoFriendly);
    user->setWantStationWagon(defaults.stationWagon);
    // kBefore's empty cost centre passes through toUtf8().constData() as "", a non-null pointer,
    // so the field gets an empty value rather than a null one.
    user->setCustomFields(ORVUser::CustomFields{
        customField("costcentre", "Cost centre", defaults.costCentre.toUtf8().constData(), true),
        customField("department", "Department", "Sales", false, true)});
    // The invoice default matters: the order body carries FieldList only for methods that ask for
    // custom fields, and an invoice is one of them.
    user->setPaymentTypes(ORVUser::PaymentTypes{paymentType(7, "invoice")});
    user->setDefaultPaymentId(7);
    return user;
}

// Posts the user-updated notification with the user as its payload. Drafts made by
// ORVOrderInformation::orderInformation observe this notification, and the tests check how a draft
// reacts to it.
void refresh(const std::shared_ptr<ORVUser>& user) {
    kit::NotificationCenter::defaultCenter().postNotification(ORVUserManager::UserWasUpdatedNotification,
                                                              QVariant::fromValue(user));
}

/// One of the passenger's choices: how the passenger sets it on the confirmation, how its dialog
/// hands it back untouched, and what the order then sends for it.
struct Choice {
    const char* what;
    std::function<void(ORVOrderInformation&)> setByPassenger;
    // Hands the dialog's current value back unchanged, as a dialog saved without edits would. The
    // draft must still treat the value as filled in from the account.
    std::function<void(ORVOrderInformation&)> handedBackUntouched;
    // What the order should send after the refreshes when the passenger has set the choice.
    QString sentAfterRefresh;
    // The value a fill from the given defaults produces, in the same text form as sent, so the two
    // compare directly.
    std::function<QString(const Defaults&)> fromAccount;
    std::function<QString(const QJsonObject&)> sent;
};

// Sorting before joining makes the text independent of set or array order. For example,
// {StationWagon, FossilFree} gives "FossilFree,StationWagon".
QString addonsText(const QStringList& addons) {
    QStringList sorted = addons;
    sorted.sort();
    return sorted.join(',');
}

// The function-local static builds the table once, on first use. The designated initializers need
// C++20.
const std::vector<Choice>& choices() {
    static const std::vector<Choice> all{
        {
            .what = "message to the driver",
            .setByPassenger = [](ORVOrderInformation& draft) { draft.setMessageToDriver("Ring på porten"); },
            .handedBackUntouched =
                [](ORVOrderInformation& draft) { draft.setMessageToDriver(draft.messageToDriver()); },
            .sentAfterRefresh = "Ring på porten",
            .fromAccount = [](const Defaults&) { return QString(); },
            .sent = [](const QJsonObject& body) { return body.value("Comment").toString(); },
        },
        {
            .what = "traveller's name",
            .setByPassenger = [](ORVOrderInformation& draft) { draft.setCustomerName("Anna Svensson"); },
            .handedBackUntouched =
                [](ORVOrderInformation& draft) { draft.setCustomerName(draft.customerName()); },
            .sentAfterRefresh = "Anna Svensson",
            .fromAccount =
                [](const Defaults& d) {
                    // Joined with one blank, to match the body's FirstName and LastName joined the
                    // same way below.
                    return QStringList{d.firstName, d.lastName}.join(' ');
                },
            .sent =
                [](const QJsonObject& body) {
                    // A missing key reads as an empty string. A body with no LastName therefore
                    // yields the first name followed by a blank, which matches only if the draft
                    // dropped the last name.
                    return QStringList{body.value("FirstName").toString(), body.value("LastName").toString()}
                        .join(' ');
                },
        },
        {
            .what = "traveller's number",
            .setByPassenger =
                [](ORVOrderInformation& draft) { draft.setCustomerPhoneNumber("+46705556677"); },
            .handedBackUntouched =
                [](ORVOrderInformation& draft) { draft.setCustomerPhoneNumber(draft.customerPhoneNumber()); },
            .sentAfterRefresh = "+46705556677",
            .fromAccount = [](const Defaults& d) { return d.number; },
            .sent = [](const QJsonObject& body) { return body.value("MobilePhoneNumber").toString(); },
        },
        {
            // The passenger adds a fossil-free car and drops the eco-friendly car of the wishes;
            // the station wagon, untouched, follows the wishes.
            .what = "extras",
            .setByPassenger =
                [](ORVOrderInformation& draft) { draft.setAddons({ORVOrderInformation::FossilFree}); },
            .handedBackUntouched = [](ORVOrderInformation& draft) { draft.setAddons(draft.addons()); },
            .sentAfterRefresh = "FossilFree,StationWagon",
            .fromAccount =
                [](const Defaults& d) {
                    // Builds the addons the account's wishes give: kBefore yields only the
                    // eco-friendly car and kAfter only the station wagon.
                    QStringList addons;
                    if (d.ecoFriendly) {
                        addons << ORVOrderInformation::EnvironmentallyFriendlyCar;
                    }
                    if (d.stationWagon) {
                        addons << ORVOrderInformation::StationWagon;
                    }
                    return addonsText(addons);
                },
            .sent =
                [](const QJsonObject& body) {
                    QStringList addons;
                    // A missing OrderAttributes reads as an empty array, giving an empty text.
                    for (const QJsonValue& addon : body.value("OrderAttributes").toArray()) {
                        addons << addon.toString();
                    }
                    return addonsText(addons);
                },
        },
        {
            .what = "custom field",
            .setByPassenger =
                [](ORVOrderInformation& draft) {
                    // updateCustomFieldsWithCustomFields replaces the draft's field with the same
                    // label, so this makes CC-42 the passenger's own cost centre.
                    draft.updateCustomFieldsWithCustomFields(
                        {customField("costcentre", "Cost centre", "CC-42", true)});
                },
            .handedBackUntouched =
                [](ORVOrderInformation& draft) {
                    // Hands back copies of every unlocked field with its current value, as the
                    // custom-field input does. The copies are new objects, so the draft can
                    // recognise them as unchanged only by value, not by identity.
                    ORVOrderInformation::CustomFields copies;
                    for (const auto& field : draft.customFieldsWithLocked(false)) {
                        copies << field->copy();
                    }
                    draft.updateCustomFieldsWithCustomFields(copies);
                },
            .sentAfterRefresh = "CC-42",
            .fromAccount = [](const Defaults& d) { return d.costCentre; },
            .sent =
                [](const QJsonObject& body) {
                    // FieldList maps field ids to values and holds only fields with a value.
                    // kBefore's empty cost centre is absent from it and reads as "", which matches
                    // fromAccount(kBefore).
                    return body.value("FieldList").toObject().value("costcentre").toString();
                },
        },
    };
    return all;
}

// Both accounts share this username, which is what makes a refresh count as an update of the user
// the draft was filled for.
const QString kJon = QStringLiteral("jon.ek@brisvane.se");

} // namespace

TEST(DraftPassengerChoices, WhatThePassengerSetOutlivesRefreshesOfTheSameUser) {
    for (const Choice& choice : choices()) {
        SCOPED_TRACE(choice.what);
        const auto draft = ORVOrderInformation::orderInformation();
        // false is the non-forcing mode; the draft is new, so it is filled from kBefore.
        draft->populateDefaultOrderValuesForUser(account(kJon, kBefore), false);
        choice.setByPassenger(*draft);

        // Adding a card and removing the one it replaces: two refreshes, the account changed.
        refresh(account(kJon, kAfter));
        // The second refresh checks that the passenger's value survives repeated refills, not just
        // the first.
        refresh(account(kJon, kAfter));

        const QJsonObject body = draft->toJSONDictionary();
        EXPECT_EQ(choice.sent(body).toStdString(), choice.sentAfterRefresh.toStdString());
        // The department field is locked, so its Sales value is sent whatever the passenger did.
        EXPECT_EQ(body.value("FieldList").toObject().value("department").toString(), "Sales")
            << "a locked field is the account's";
    }
}

TEST(DraftPassengerChoices, WhatWasFilledInFromTheAccountFollowsItsNewDefaults) {
    for (const Choice& choice : choices()) {
        SCOPED_TRACE(choice.what);
        const auto draft = ORVOrderInformation::orderInformation();
        draft->populateDefaultOrderValuesForUser(account(kJon, kBefore), false);
        // ASSERT stops the whole test at the first choice whose fill differs from the account,
        // since the check after the refresh assumes that starting point.
        ASSERT_EQ(choice.sent(draft->toJSONDictionary()).toStdString(),
                  choice.fromAccount(kBefore).toStdString());
        // Saved in its dialog as it was filled in: still the account's.
        choice.handedBackUntouched(*draft);

        // For the extras, this refresh should swap the eco-friendly car for the station wagon; for
        // the cost centre, the empty value should become CC-1.
        refresh(account(kJon, kAfter));

        EXPECT_EQ(choice.sent(draft->toJSONDictionary()).toStdString(),
                  choice.fromAccount(kAfter).toStdString());
    }
}

TEST(DraftPassengerChoices, AnotherUserStartsFromTheirOwnDefaults) {
    for (const Choice& choice : choices()) {
        SCOPED_TRACE(choice.what);
        const auto draft = ORVOrderInformation::orderInformation();
        draft->populateDefaultOrderValuesForUser(account(kJon, kBefore), false);
        choice.setByPassenger(*draft);

        // Filling for a different username, even without forcing, replaces what the passenger set
        // for the first user.
        draft->populateDefaultOrderValuesForUser(account("eva.ek@brisvane.se", kBefore), false);
        // Eva's account changes: nothing set for Jon holds on to her defaults.
        refresh(account("eva.ek@brisvane.se", kAfter));

        // The message has no account default, so it is expected to be empty here as well.
        EXPECT_EQ(choice.sent(draft->toJSONDictionary()).toStdString(),
                  choice.fromAccount(kAfter).toStdString());
    }
}

TEST(DraftPassengerChoices, ACustomFieldValueStaysOnlyWhileTheAccountLetsThePassengerFillIt) {
    struct Case {
        const char* what;
        // The custom fields the refreshed account comes back with.
        ORVUser::CustomFields refreshed;
        // The whole FieldList expected after the refresh.
        QJsonObject sent;
    };
    // Still open: costcentre stays unlocked, so the passenger's CC-42 beats the account's CC-1,
    // while project, only handed back at P-0, follows the account to P-1. Now locked: the
    // account's CC-9 wins, and project, gone from the account, is not sent. Gone: costcentre is
    // dropped, and only project is sent.
    const Case cases[] = {
        {"still open: the passenger's value",
         {customField("costcentre", "Cost centre", "CC-1", true),
          customField("project", "Project", "P-1", false)},
         {{"costcentre", "CC-42"}, {"project", "P-1"}}},
        {"now locked: the account's value",
         {customField("costcentre", "Cost centre", "CC-9", true, true)},
         {{"costcentre", "CC-9"}}},
        {"gone: nothing", {customField("project", "Project", "P-1", false)}, {{"project", "P-1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto draft = ORVOrderInformation::orderInformation();
        auto user = account(kJon, kBefore);
        // The cost centre starts empty and the project starts at P-0, so the project value is one
        // the passenger only handed back untouched.
        user->setCustomFields(ORVUser::CustomFields{customField("costcentre", "Cost centre", "", true),
                                                    customField("project", "Project", "P-0", false)});
        draft->populateDefaultOrderValuesForUser(user, false);
        // The custom-field input hands back every open field; the passenger typed into one.
        draft->updateCustomFieldsWithCustomFields({customField("costcentre", "Cost centre", "CC-42", true),
                                                   customField("project", "Project", "P-0", false)});

        // Same username and defaults; only the custom fields differ from the first account.
        auto refreshed = account(kJon, kBefore);
        refreshed->setCustomFields(c.refreshed);
        refresh(refreshed);

        // Comparing the whole object also checks that fields the account no longer has are not
        // sent.
        EXPECT_EQ(draft->toJSONDictionary().value("FieldList").toObject(), c.sent);
    }
}
