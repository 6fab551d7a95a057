/*
 * Round-trips the six-entity model of ORVLocalStoreStack through its SQLite file. Each test writes
 * objects through a stack in an inner scope and lets that stack close. It then opens a new stack
 * on the same file and reads the objects back, so every value comes from disk. sampleValue
 * supplies a distinct value for each attribute type and index. The other tests check the defaults
 * of new objects, and check that relationships, their inverse sides and the delete rules survive a
 * reopen.
 */
#include "addresses/DbAddress.h"
#include "addresses/DbFavorite.h"
#include "booking/DbDeliveryStatus.h"
#include "booking/DbOrder.h"
#include "booking/DbOrderPaymentType.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/ORVLocalStoreStack.h"
#include "orders/DbFeedback.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using kit::AttributeType;
using kit::Predicate;
using namespace NSManagedObjectContext_OrvantaLibrary;

namespace {

/// A value of the attribute's type that differs from attribute to attribute.
QVariant sampleValue(AttributeType type, int seed) {
    // Each value goes beyond an easy case. Seed 3 gives 9000000003, which does not fit in 32 bits;
    // 62.85; false; a string with quotes, a semicolon and non-ASCII letters; and 12:03:05.250 UTC,
    // which keeps milliseconds.
    switch (type) {
    case AttributeType::Integer:
        return qlonglong(9'000'000'000LL + seed);
    case AttributeType::Double:
        return 59.85 + seed;
    case AttributeType::Boolean:
        return seed % 2 == 0;
    case AttributeType::String:
        return QString("text ' \" ; %1 åäö").arg(seed);
    case AttributeType::Date:
        return QDateTime(QDate(2026, 3, 10), QTime(12, seed % 60, 5, 250), QTimeZone::utc());
    }
    // Any other attribute type gets a null QVariant.
    return {};
}

} // namespace

TEST(StoredEntities, EveryAttributeOfTheSixEntitiesIsStoredAndReadBackUnchanged) {
    const auto model = ORVLocalStoreStack::newManagedObjectModel();
    kit::Error error;
    // The newly built model must validate before anything is stored with it.
    ASSERT_TRUE(model->isValid(&error)) << error.localizedDescription().toStdString();
    ASSERT_EQ(model->entities().size(), 6u);
    {
        ORVLocalStoreStack stack;
        for (const auto& entity : model->entities()) {
            // One object per entity, created by name, with each attribute set from its own index.
            auto object = stack.managedObjectContext().insertNewObject(entity.name());
            for (size_t index = 0; index < entity.attributes().size(); ++index) {
                object->setValue(sampleValue(entity.attributes()[index].type, int(index)),
                                 entity.attributes()[index].name);
            }
        }
        ASSERT_TRUE(stack.managedObjectContext().save());
    }
    // A new stack on the same file, so every value read below comes from disk and not from the
    // closed context.
    ORVLocalStoreStack relaunched;
    for (const auto& entity : model->entities()) {
        const auto objects = fetchAllEntitiesWithName(relaunched.managedObjectContext(), entity.name(), {});
        // Exactly one object per entity shows that the write above made no extra rows.
        ASSERT_TRUE(objects && objects->size() == 1) << entity.name().toStdString();
        EXPECT_EQ(objects->first()->entityName(), entity.name());
        for (size_t index = 0; index < entity.attributes().size(); ++index) {
            const auto& attribute = entity.attributes()[index];
            EXPECT_EQ(objects->first()->value(attribute.name), sampleValue(attribute.type, int(index)))
                << entity.name().toStdString() << "." << attribute.name.toStdString();
        }
    }
}

TEST(StoredEntities, NewRowsStartWithTheirDefaults) {
    kit::ManagedObjectContext& context = sharedContext();
    auto address = context.insertNewObject<DbAddress>();
    auto favorite = context.insertNewObject<DbFavorite>();
    auto feedback = context.insertNewObject<DbFeedback>();
    EXPECT_EQ(address->streetId(), 0);
    // streetNumber and rating read false, so they start without a set value.
    EXPECT_FALSE(address->streetNumber());
    EXPECT_EQ(favorite->label(), "");
    // label and comment default to an empty string, which the test tells apart from a null one.
    EXPECT_FALSE(favorite->label().isNull());
    EXPECT_EQ(feedback->comment(), "");
    EXPECT_FALSE(feedback->rating());
}

TEST(StoredEntities, AStoredOrderKeepsItsAddressesCompaniesAndPaymentRecord) {
    qint64 orderKey = 0;
    {
        ORVLocalStoreStack stack;
        kit::ManagedObjectContext& context = stack.managedObjectContext();
        auto order = context.insertNewObject<DbOrder>();
        order->setOrderId(4711);
        QList<std::shared_ptr<DbAddress>> addresses;
        for (const char* street : {"Storgatan", "Kungsgatan", "Centralen"}) {
            addresses << context.insertNewObject<DbAddress>();
            addresses.last()->setStreetName(street);
        }
        // The three addresses fill the from, to and via sides of one order; Storgatan also gets a
        // favourite below.
        order->setFromAddress(addresses[0]);
        order->setToAddress(addresses[1]);
        order->setViaAddress(addresses[2]);
        for (const char* company : {"Taxi Nord", "Taxi Syd"}) {
            auto status = context.insertNewObject<DbDeliveryStatus>();
            status->setName(company);
            order->addDeliveryStatusObject(status);
        }
        auto payment = context.insertNewObject<DbOrderPaymentType>();
        payment->setType("creditcard");
        order->setOrderPaymentType(payment);
        auto favorite = context.insertNewObject<DbFavorite>();
        favorite->setUsername("anna@example.com");
        favorite->setAddress(addresses[0]);
        ASSERT_TRUE(context.save());
        // Read after the save, when the stored key is known, so the reopened order can be checked
        // against it.
        orderKey = order->primaryKey();
    }

    ORVLocalStoreStack stack;
    kit::ManagedObjectContext& context = stack.managedObjectContext();
    auto order = std::dynamic_pointer_cast<DbOrder>(fetchOneEntityWithName(
        context, DbOrder::entityName(), Predicate::equals(DbOrder::Key::orderId, 4711), std::nullopt));
    ASSERT_TRUE(order);
    EXPECT_EQ(order->primaryKey(), orderKey);
    EXPECT_EQ(order->fromAddress()->streetName(), "Storgatan");
    EXPECT_EQ(order->toAddress()->streetName(), "Kungsgatan");
    EXPECT_EQ(order->viaAddress()->streetName(), "Centralen");
    // Inverse sides are filled on reopen: Storgatan knows the order only through ordersFrom.
    EXPECT_EQ(order->fromAddress()->ordersFrom(), QList<std::shared_ptr<DbOrder>>{order});
    EXPECT_TRUE(order->fromAddress()->ordersTo().isEmpty());
    EXPECT_EQ(order->viaAddress()->ordersVia(), QList<std::shared_ptr<DbOrder>>{order});
    ASSERT_EQ(order->deliveryStatus().size(), 2);
    // Delivery statuses come back in the order they were added.
    EXPECT_EQ(order->deliveryStatus()[1]->name(), "Taxi Syd");
    EXPECT_EQ(order->deliveryStatus()[0]->order(), order);
    EXPECT_EQ(order->orderPaymentType()->type(), "creditcard");
    EXPECT_EQ(order->orderPaymentType()->order(), order);
    const auto home = order->fromAddress();
    ASSERT_EQ(home->favorites().size(), 1);
    EXPECT_EQ(home->favorites().first()->address(), home);

    // Deleting the order takes its companies and payment record along; its addresses stay.
    order->removeDeliveryStatusObject(order->deliveryStatus().first());
    context.deleteObject(order);
    ASSERT_TRUE(context.save());
    const auto count = [&](const QString& entity) {
        return context.countForFetchRequest(fetchRequestForEntityName(context, entity)).value_or(-1);
    };
    EXPECT_EQ(count(DbOrder::entityName()), 0);
    EXPECT_EQ(count(DbDeliveryStatus::entityName()), 1); // the one taken out before stays, on its own
    EXPECT_EQ(count(DbOrderPaymentType::entityName()), 0);
    // Addresses are only unlinked from the deleted order, and home no longer lists it.
    EXPECT_EQ(count(DbAddress::entityName()), 3);
    EXPECT_TRUE(home->ordersFrom().isEmpty());

    // Deleting an address takes its favourites along.
    context.deleteObject(home);
    ASSERT_TRUE(context.save());
    EXPECT_EQ(count(DbFavorite::entityName()), 0);
}
