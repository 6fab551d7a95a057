/*
 * Checks that a managed object model accepts an order and stop pair whose relationships name each
 * other as inverses, and that isValid refuses seven broken models with a StoreError of code
 * InvalidModel. The helpers order() and stop() build the two entities. The arguments to stop() let
 * a case break the inverse name or make both sides to-many. Each case builds a fresh model through
 * its own lambda, so no case's fault leaks into another.
 */
#include "kit/store/ManagedObjectModel.h"
#include "kit/store/StoreError.h"

#include <gtest/gtest.h>

using kit::AttributeType;
using kit::EntityDescription;
using kit::ManagedObjectModel;

namespace {

EntityDescription order() {
    EntityDescription entity("Order");
    entity.addAttribute("orderId", AttributeType::Integer).addToManyRelationship("stops", "Stop", "order");
    return entity;
}

// With the defaults, the stop's to-one "order" names "stops" as its inverse, matching the to-many
// built by order(); any other inverse, or toMany = true, breaks the pairing.
EntityDescription stop(const QString& inverse = "stops", bool toMany = false) {
    EntityDescription entity("Stop");
    if (toMany) {
        entity.addToManyRelationship("order", "Order", inverse);
    } else {
        entity.addToOneRelationship("order", "Order", inverse);
    }
    return entity;
}

} // namespace

TEST(ManagedObjectModel, AcceptsEntitiesWhoseRelationshipsHaveAgreeingInverses) {
    ManagedObjectModel model;
    model.addEntity(order()).addEntity(stop());
    kit::Error error;
    EXPECT_TRUE(model.isValid(&error)) << error.localizedDescription().toStdString();
    // Stop has a single relationship, so "order" sits at index 0.
    EXPECT_EQ(model.entity("Stop")->relationshipIndex("order"), 0);
    EXPECT_EQ(model.entity("Missing"), nullptr);
}

TEST(ManagedObjectModel, RefusesModelsItCannotStore) {
    struct Case {
        const char* what;
        std::function<void(ManagedObjectModel&)> build;
    };
    const Case cases[] = {
        {"a missing inverse", [](auto& m) { m.addEntity(order()).addEntity(stop("nothing")); }},
        {"a missing destination", [](auto& m) { m.addEntity(order()); }},
        {"many to many", [](auto& m) { m.addEntity(order()).addEntity(stop("stops", true)); }},
        {"a quoted name",
         [](auto& m) {
             m.addEntity(EntityDescription("Order\"; DROP").addAttribute("a", AttributeType::String));
         }},
        {"a key used twice",
         [](auto& m) {
             m.addEntity(EntityDescription("A")
                             .addAttribute("x", AttributeType::String)
                             .addAttribute("x", AttributeType::Integer));
         }},
        {"a default of another type",
         [](auto& m) {
             m.addEntity(EntityDescription("A").addAttribute("n", AttributeType::Integer,
                                                             kit::AttributeOptions().withDefault("x")));
         }},
        {"an entity named twice",
         [](auto& m) { m.addEntity(EntityDescription("A")).addEntity(EntityDescription("A")); }},
    };
    // Each case starts from an empty model, so only the fault that case adds can make isValid
    // fail.
    for (const Case& c : cases) {
        ManagedObjectModel model;
        c.build(model);
        kit::Error error;
        EXPECT_FALSE(model.isValid(&error)) << c.what;
        EXPECT_EQ(error.domain, kit::StoreError::Domain) << c.what;
        EXPECT_EQ(error.code, kit::StoreError::InvalidModel) << c.what;
    }
}
