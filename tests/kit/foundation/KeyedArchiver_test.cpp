/*
 * Tests an archiver that writes Coding objects to JSON, each object tagged with its class name
 * under $class, and an unarchiver that rebuilds them either as a requested type or through a class
 * registry. Address and Person are sample classes: encodeWithCoder writes fields by key, and
 * initWithCoder reads them back and may refuse by returning false. The tests edit archives through
 * rewritten to check how renamed classes, wrong classes, wrongly typed values and malformed data
 * decode. Registration and aliasing use static calls on KeyedUnarchiver.
 */
#include "kit/foundation/Coding.h"
#include "kit/foundation/KeyedArchiver.h"
#include "kit/foundation/KeyedUnarchiver.h"

#include <QJsonDocument>
#include <QTimeZone>
#include <gtest/gtest.h>

using kit::KeyedArchiver;
using kit::KeyedUnarchiver;

namespace {

// A sample class that refuses to decode unless street is present, used to check how a refused
// nested object affects its parent.
struct Address final : kit::Coding {
    QString street;
    qint64 number = 0;
    double latitude = 0;

    QString className() const override { return "Address"; }
    void encodeWithCoder(KeyedArchiver& coder) const override {
        coder.encodeString(street, "street");
        coder.encodeInteger(number, "number");
        coder.encodeDouble(latitude, "latitude");
    }
    // Returning false makes the unarchiver treat the object as absent; only street is required.
    bool initWithCoder(const KeyedUnarchiver& coder) override {
        if (!coder.containsValueForKey("street")) {
            return false; // an address without a street is no address
        }
        street = coder.decodeStringForKey("street");
        number = coder.decodeIntegerForKey("number");
        latitude = coder.decodeDoubleForKey("latitude");
        return true;
    }
};

// A sample class covering each encoder kind: string, bool, date, bytes, variant, map, a nested
// object and an optional array of objects.
struct Person final : kit::Coding {
    QString name;
    QString password; // null: not archived
    bool isAnonymous = false;
    QDateTime created;
    QByteArray avatar;
    QVariant userId;
    QVariantMap settings;
    std::shared_ptr<Address> home;
    std::optional<QList<std::shared_ptr<Address>>> favourites;

    QString className() const override { return "Person"; }
    void encodeWithCoder(KeyedArchiver& coder) const override {
        coder.encodeString(name, "name");
        coder.encodeString(password, "password");
        coder.encodeBool(isAnonymous, "isAnonymous");
        coder.encodeDate(created, "created");
        coder.encodeData(avatar, "avatar");
        coder.encodeValue(userId, "userId");
        coder.encodeValue(settings, "settings");
        // A null home is passed as a null pointer and decodes back as null.
        coder.encodeObject(home.get(), "home");
        // The array key is written only when the optional holds a list, so an absent list stays
        // distinct from an empty one.
        if (favourites) {
            coder.encodeArrayOfObjects(*favourites, "favourites");
        }
    }
    bool initWithCoder(const KeyedUnarchiver& coder) override {
        name = coder.decodeStringForKey("name");
        password = coder.decodeStringForKey("password");
        isAnonymous = coder.decodeBoolForKey("isAnonymous");
        created = coder.decodeDateForKey("created");
        avatar = coder.decodeDataForKey("avatar");
        userId = coder.decodeValueForKey("userId");
        settings = coder.decodeValueForKey("settings").toMap();
        // Yields null when the stored $class is not Address or when the Address refuses to decode.
        home = coder.decodeObjectOfClass<Address>("home");
        // The optional ends up empty when the key is absent, holds something other than an array,
        // or has any element that fails to decode.
        favourites = coder.decodeArrayOfObjectsOfClass<Address>("favourites");
        return true;
    }
};

std::shared_ptr<Address> address(const QString& street, qint64 number) {
    auto made = std::make_shared<Address>();
    made->street = street;
    made->number = number;
    made->latitude = 59.3293;
    return made;
}

Person samplePerson() {
    Person person;
    person.name = "Anna";
    person.isAnonymous = true;
    person.created = QDateTime(QDate(2026, 3, 1), QTime(8, 0, 0, 5), QTimeZone::utc());
    // Five bytes including a zero byte, so the byte data must survive without being cut at the
    // zero.
    person.avatar = QByteArray("\x89PNG\x00", 5);
    person.userId = 1234;
    // Settings mix a string, a date and a nested list, so the variant map must round-trip each
    // kind.
    person.settings = {{"lang", "sv"}, {"since", person.created}, {"codes", QVariantList{1, "two"}}};
    person.home = address("Sveavägen", 12);
    person.favourites =
        QList<std::shared_ptr<Address>>{address("Kungsgatan", 1), address("Drottninggatan", 0)};
    return person;
}

// Parses an archive, lets the caller edit the JSON, and writes it back compactly, to build
// archives the archiver itself would not produce.
QByteArray rewritten(const QByteArray& archive, const std::function<void(QJsonObject&)>& change) {
    QJsonObject json = QJsonDocument::fromJson(archive).object();
    change(json);
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

} // namespace

TEST(KeyedArchiver, ObjectsRoundTripWithTheirClassNames) {
    const Person original = samplePerson();
    const QByteArray archive = KeyedArchiver::archivedDataWithRootObject(original);

    const QJsonObject json = QJsonDocument::fromJson(archive).object();
    // The root, the nested home and each array element carry their own $class.
    EXPECT_EQ(json.value("$class").toString(), "Person");
    EXPECT_EQ(json.value("home").toObject().value("$class").toString(), "Address");
    EXPECT_EQ(json.value("favourites").toArray().at(1).toObject().value("$class").toString(), "Address");
    // A null QString leaves no key at all, which is why password decodes as null rather than
    // empty.
    EXPECT_FALSE(json.contains("password"));

    const auto decoded = KeyedUnarchiver::unarchivedObjectOfClass<Person>(archive);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->name, "Anna");
    EXPECT_TRUE(decoded->password.isNull());
    EXPECT_TRUE(decoded->isAnonymous);
    // The created time carries 5 milliseconds, so the date encoding must keep milliseconds.
    EXPECT_EQ(decoded->created, original.created);
    EXPECT_EQ(decoded->avatar, original.avatar);
    EXPECT_EQ(decoded->userId.toLongLong(), 1234);
    EXPECT_EQ(decoded->settings, original.settings);
    ASSERT_TRUE(decoded->home);
    EXPECT_EQ(decoded->home->street, "Sveavägen");
    EXPECT_EQ(decoded->home->number, 12);
    EXPECT_DOUBLE_EQ(decoded->home->latitude, 59.3293);
    ASSERT_TRUE(decoded->favourites);
    ASSERT_EQ(decoded->favourites->size(), 2);
    EXPECT_EQ(decoded->favourites->at(1)->street, "Drottninggatan");
}

TEST(KeyedArchiver, AbsentValuesStayAbsent) {
    Person person;
    // A default Person holds only nulls and an absent list, and each field is expected to come
    // back absent rather than empty or zero.
    const auto decoded =
        KeyedUnarchiver::unarchivedObjectOfClass<Person>(KeyedArchiver::archivedDataWithRootObject(person));
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->name.isNull());
    EXPECT_FALSE(decoded->userId.isValid());
    EXPECT_FALSE(decoded->created.isValid());
    EXPECT_FALSE(decoded->home);
    EXPECT_FALSE(decoded->favourites.has_value());
}

TEST(KeyedArchiver, RegisteredClassesDecodeWithoutKnowingTheType) {
    const QByteArray archive = KeyedArchiver::archivedDataWithRootObject(*address("Birger Jarlsgatan", 7));
    // Untyped decoding depends on the registry, so before registration the result is null.
    EXPECT_FALSE(KeyedUnarchiver::unarchiveObjectWithData(archive)) << "not registered yet";

    // The factory makes an empty instance for initWithCoder to fill.
    KeyedUnarchiver::registerClass("Address", [] { return std::make_shared<Address>(); });
    const auto decoded =
        std::dynamic_pointer_cast<Address>(KeyedUnarchiver::unarchiveObjectWithData(archive));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->number, 7);
}

TEST(KeyedArchiver, ArchivesOfARenamedClassDecodeThroughItsAlias) {
    // Simulates an archive written under older class names by renaming the root and home tags.
    const QByteArray old =
        rewritten(KeyedArchiver::archivedDataWithRootObject(samplePerson()), [](QJsonObject& json) {
            json.insert("$class", "OVPerson");
            QJsonObject home = json.value("home").toObject();
            home.insert("$class", "OVAddress");
            json.insert("home", home);
        });
    // Before any alias, the typed decode rejects the unknown root name.
    EXPECT_FALSE(KeyedUnarchiver::unarchivedObjectOfClass<Person>(old));

    // setClass maps an archived name to a current class name, for nested objects as well as the
    // root.
    KeyedUnarchiver::setClass("Person", "OVPerson");
    KeyedUnarchiver::setClass("Address", "OVAddress");
    // Registration lets the untyped path at the end also build a Person from the aliased name.
    KeyedUnarchiver::registerClass("Person", [] { return std::make_shared<Person>(); });
    const auto decoded = KeyedUnarchiver::unarchivedObjectOfClass<Person>(old);
    ASSERT_TRUE(decoded);
    ASSERT_TRUE(decoded->home);
    EXPECT_EQ(decoded->home->street, "Sveavägen");
    EXPECT_TRUE(std::dynamic_pointer_cast<Person>(KeyedUnarchiver::unarchiveObjectWithData(old)));
}

TEST(KeyedArchiver, WrongClassesDecodeAsNothing) {
    const QByteArray addressArchive = KeyedArchiver::archivedDataWithRootObject(*address("Sveavägen", 1));
    // A typed decode fails when the root's $class names another class.
    EXPECT_FALSE(KeyedUnarchiver::unarchivedObjectOfClass<Person>(addressArchive));

    const QByteArray mixed =
        rewritten(KeyedArchiver::archivedDataWithRootObject(samplePerson()), [](QJsonObject& json) {
            QJsonObject home = json.value("home").toObject();
            home.insert("$class", "Person");
            json.insert("home", home);
            QJsonArray favourites = json.value("favourites").toArray();
            favourites.append(QJsonObject{{"$class", "Address"}}); // refused: no street
            json.insert("favourites", favourites);
        });
    // The root still decodes: the wrong home class gives a null home, and one refused element
    // drops the whole favourites list, not just that element.
    const auto decoded = KeyedUnarchiver::unarchivedObjectOfClass<Person>(mixed);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->name, "Anna");
    EXPECT_FALSE(decoded->home);
    EXPECT_FALSE(decoded->favourites.has_value());
}

TEST(KeyedArchiver, ValuesOfAnotherTypeReadAsNothing) {
    const QByteArray archive =
        rewritten(KeyedArchiver::archivedDataWithRootObject(samplePerson()), [](QJsonObject& json) {
            // Each field gets a JSON value of the wrong kind: a number for a string, plain text
            // for a date, undecodable text for data, a plain JSON object for the settings, a
            // string for a bool, and an object for an array.
            json.insert("name", 5);
            json.insert("created", "2026-03-01");
            json.insert("avatar", QJsonObject{{"$data", "%%%"}});
            json.insert("settings", QJsonObject{{"lang", "sv"}});
            json.insert("isAnonymous", "yes");
            json.insert("favourites", QJsonObject{});
        });
    // Mismatched types are read as absent field by field, while the object itself still decodes.
    const auto decoded = KeyedUnarchiver::unarchivedObjectOfClass<Person>(archive);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->name.isNull());
    EXPECT_FALSE(decoded->created.isValid());
    EXPECT_TRUE(decoded->avatar.isNull());
    EXPECT_TRUE(decoded->settings.isEmpty());
    // The string yes is not taken as true.
    EXPECT_FALSE(decoded->isAnonymous);
    EXPECT_FALSE(decoded->favourites.has_value());
}

TEST(KeyedArchiver, MalformedArchivesDecodeAsNothing) {
    // Registered here so the untyped path can be checked against the same inputs.
    KeyedUnarchiver::registerClass("Person", [] { return std::make_shared<Person>(); });
    const QByteArray good = KeyedArchiver::archivedDataWithRootObject(samplePerson());
    // Empty data, non-JSON, a truncated archive, an array root, an object without $class, a
    // non-string $class and a JSON null: both decode paths must yield nothing.
    const std::vector<QByteArray> malformed = {
        {}, "garbage", good.left(good.size() / 2), "[]", "{\"name\": \"Anna\"}", "{\"$class\": 5}", "null",
    };
    for (const QByteArray& data : malformed) {
        SCOPED_TRACE(data.toStdString());
        EXPECT_FALSE(KeyedUnarchiver::unarchiveObjectWithData(data));
        EXPECT_FALSE(KeyedUnarchiver::unarchivedObjectOfClass<Person>(data));
    }
}

TEST(KeyedArchiver, TheClassKeyCannotBeOverwritten) {
    // Declared inside the test; it tries to write its own $class key.
    struct Sneaky final : kit::Coding {
        QString className() const override { return "Sneaky"; }
        void encodeWithCoder(KeyedArchiver& coder) const override { coder.encodeString("Person", "$class"); }
        bool initWithCoder(const KeyedUnarchiver&) override { return true; }
    };
    const QJsonObject json =
        QJsonDocument::fromJson(KeyedArchiver::archivedDataWithRootObject(Sneaky())).object();
    // The archived object holds only its real class name; the key the coder wrote is neither kept
    // nor allowed to replace it.
    EXPECT_EQ(json, QJsonObject({{"$class", "Sneaky"}}));
}
