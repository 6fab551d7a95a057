// Random bytes and random JSON shapes fed to every JSON reader of the model values, the user
// record, the client configuration and the texts table, and to every other reader of the
// booking service's answers (the trips list and one order into the store, favourites, street
// numbers, the SMS code, social sign-in, the discount card, the client token, server messages
// and failure bodies, the closest car's estimate, the address at a position, the readable price
// total, the changed price of a refused order, nearby addresses, the address search, the street
// number list, the masked e-mail, a new payment method's id, a vehicle event and a payment
// method's notice): whatever arrives, reading and using the result never crashes.
// ORV_FUZZ_INPUTS sets how many inputs each reader gets (3000 unless set; the sanitizer run,
// scripts/fuzz, gives each 100000 when run by hand and 10000 in CI).
#include "account/ORVSMSValidationInfo.h"
#include "account/ORVSocialNetworkManager.h"
#include "account/ORVSocialNetworkUserInfo.h"
#include "addresses/DbAddress.h"
#include "addresses/DbAddress_OrvantaLibrary.h"
#include "addresses/DbFavorite.h"
#include "addresses/ORVAddressManager.h"
#include "addresses/ORVAddressPickerDataController.h"
#include "addresses/ORVNearbyAddressesDataSource.h"
#include "addresses/ORVStreetNumber.h"
#include "addresses/ORVStreetNumbersDataSource.h"
#include "booking/DbOrder.h"
#include "booking/ORVBookingViewController.h"
#include "booking/ORVOrderInformation.h"
#include "booking/ORVOrderManager.h"
#include "booking/confirmation/ORVBookingConfirmationViewController.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAPIMessageManager.h"
#include "core/ORVAddress.h"
#include "core/ORVAppUtil.h"
#include "core/ORVArchiveClasses.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVCustomField.h"
#include "core/ORVDiscountInformation.h"
#include "core/ORVErrorMessageHelper.h"
#include "core/ORVHTTPRequestOperationManager.h"
#include "core/ORVLenientJson.h"
#include "core/ORVLocalization.h"
#include "core/ORVPassengerOption.h"
#include "core/ORVPaymentType.h"
#include "core/ORVRemoteStringFileManager.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaAPIClient.h"
#include "kit/foundation/KeyedArchiver.h"
#include "kit/foundation/KeyedUnarchiver.h"
#include "kit/foundation/PrivateFiles.h"
#include "kit/store/FetchRequest.h"
#include "kit/store/ManagedObjectContext.h"
#include "orders/DbOrder_OrvantaLibrary.h"
#include "payments/ORVPaymentManager.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using kit::KeyedArchiver;
using kit::KeyedUnarchiver;

namespace {

// Field names that the random objects draw on, so that most keys match ones the readers look for.
// The answer keys, the archive keys and "$class" sit in one list, so the JSON readers and the
// archive decoders both meet the names they branch on, and with values of the wrong type.
const QStringList kKnownKeys = {
    "Id", "StreetName", "StreetNumber", "StreetLetter", "City", "ZipCode", "CountryCode", "Latitude", "Lat",
    "Longitude", "Lon", "Type", "SubType", "FlightNo", "Label", "HasStreetNumbers", "Name", "Value",
    "Required", "Locked",
    // the user record
    "Email", "FirstName", "LastName", "MobilePhoneNumber", "DefaultPaymentId", "PaymentList", "CustomFields",
    "AddressList", "Scope",
    // the client configuration
    "Brand", "OrderAttributes", "SMSNotificationsEnabled", "DefaultCurrency", "FeedbackMaxIntervalInDays",
    "FixedPriceEnabled", "ContactPhone", "TimeSelectionEnabled", "PassengersOptions",
    "CreditCardPaymentsEnabled",
    // the texts table
    "sv", "en", "nb", "menu_booking", "sign_in",
    // price answers and promotions
    "BaseAmount", "TotalAmount", "FeeAmount", "DiscountAmount", "VatAmount", "VatPercentage", "Currency",
    "Promotions", "PaymentTypes", "PickupTime", "ArrivalTime",
    // archive keys
    "streetName", "streetNumber", "latitude", "label", "fieldId", "value", "required", "locked", "$class",
    "username", "firstName", "userId", "isAnonymous", "paymentTypes", "customFields", "pickup",
    "wantSMSNotification"};
// Keys of the other answers of the booking service.
const QStringList kReplyKeys = {
    // orders and their handling companies
    "OrderId", "OrderDate", "DestinationTime", "Status", "CanModify", "CanCancel", "Price", "Comment",
    "VehicleETA", "VehicleLatitude", "VehicleLongitude", "From", "To", "Via", "DeliveryCompanyInformation",
    "Identifier", "VehicleId", "PhoneNr", "Color", "ShortName", "PaymentType", "PassengersOption",
    "Description",
    // the SMS code, social sign-in, the client token, server messages and failures
    "SecondsUntilCodeResend", "PayInCarRequiresVerification", "PhoneNumber", "EmailCollision", "Username",
    "LoginToken", "Token", "APIMessage", "Title", "Message", "CancelButtonTitle", "NextPickupTime",
    // the closest car, the masked e-mail, payment methods and their notices
    "EstimatedPickupInSeconds", "MaskedEmail", "LastFour", "EmailAddress", "Notification", "Level",
    "DaysLeft"};
// One of these names is written under "$class" by archive(), so the unarchiver tries to build one
// of these value classes out of random contents.
const QStringList kArchivedClassNames = {"OVAddress", "ORVAddress", "OVCustomField", "ORVCustomField",
                                         "OVUser",    "ORVUser",    "OVPaymentType"};

/// How many inputs each reader gets.
int inputsPerReader() {
    // qEnvironmentVariableIntValue sets ok to false when the variable is unset or not an integer.
    // With ORV_FUZZ_INPUTS=abc the function returns 3000. With ORV_FUZZ_INPUTS=-5, ok is true but
    // the value is not above zero, so it also returns 3000.
    bool ok = false;
    const int inputs = qEnvironmentVariableIntValue("ORV_FUZZ_INPUTS", &ok);
    return ok && inputs > 0 ? inputs : 3000;
}

// Makes random JSON values, objects, arrays, raw bytes and damaged JSON text from one seeded
// QRandomGenerator. The same seed and the same order of calls give the same inputs, so a failing
// round can be run again.
class RandomJson {
public:
    explicit RandomJson(quint32 seed) : m_random(seed) {}

    // Chooses among nine kinds of value when depth is above zero and among only the seven scalar
    // kinds at zero. Objects and arrays pass depth - 1 down, which ends the recursion: object(3)
    // can hold object(2), then object(1), then object(0), whose values are all scalars.
    QJsonValue value(int depth) {
        switch (m_random.bounded(depth > 0 ? 9 : 7)) {
        case 0:
            return QJsonValue::Null;
        case 1:
            return m_random.bounded(2) == 1;
        case 2:
            // bounded(low, high) leaves out high, so the whole numbers run from -100000 to 99999
            // and are stored as doubles.
            return static_cast<double>(m_random.bounded(-100000, 100000));
        case 3:
            // A fraction in [0, 1) scaled by 10^k, with k from -320 to 308. This reaches subnormal
            // numbers, zero and values close to the largest finite double, while staying finite.
            return m_random.generateDouble() * std::pow(10.0, m_random.bounded(-320, 309));
        case 4:
            return text();
        case 5:
            // A number followed by up to two stray characters, such as "-42aZ". It tests readers
            // that take numbers from text.
            return QString(QString::number(m_random.bounded(-1000, 1000)) + text().left(2));
        case 6:
            // A number written as text with up to 17 significant digits, below 1e12, such as
            // "734051.26379448117".
            return QString::number(m_random.generateDouble() * 1e12, 'g', 17);
        case 7:
            return object(depth - 1);
        default:
            return array(depth - 1);
        }
    }

    // Up to eleven insertions. A key that repeats overwrites the earlier value, so the object can
    // end up with fewer keys than count.
    QJsonObject object(int depth) {
        QJsonObject object;
        const int count = static_cast<int>(m_random.bounded(12));
        for (int index = 0; index < count; ++index) {
            static const QStringList keys = kKnownKeys + kReplyKeys;
            // One key in four is random text. The rest come from the two key lists, which are
            // joined once on the first call.
            const QString key = m_random.bounded(4) == 0 ? text() : keys.at(m_random.bounded(keys.size()));
            object.insert(key, value(depth));
        }
        return object;
    }

    // Zero to five elements. About two in three are objects built at this depth, and the rest are
    // any value.
    QJsonArray array(int depth) {
        QJsonArray array;
        const int count = static_cast<int>(m_random.bounded(6));
        for (int index = 0; index < count; ++index) {
            array.append(m_random.bounded(3) == 0 ? value(depth) : QJsonValue(object(depth)));
        }
        return array;
    }

    /// An archive-like object naming one of the value classes, with random values.
    QJsonObject archive(int depth) {
        // The "$class" key is inserted after the random fields, so it replaces any "$class" that
        // object() drew.
        QJsonObject archive = object(depth);
        archive.insert("$class", kArchivedClassNames.at(m_random.bounded(kArchivedClassNames.size())));
        return archive;
    }

    /// A number below `bound`.
    int below(int bound) { return static_cast<int>(m_random.bounded(bound)); }

    // Zero to 199 bytes, each from 0 to 255, so the empty input and embedded NUL bytes both occur.
    QByteArray bytes() {
        QByteArray bytes(static_cast<int>(m_random.bounded(200)), '\0');
        for (char& byte : bytes) {
            byte = static_cast<char>(m_random.bounded(256));
        }
        return bytes;
    }

    /// JSON text with some of its bytes damaged.
    QByteArray damaged(const QJsonObject& object) {
        // Compact JSON of the object, with zero to three random positions overwritten by random
        // bytes. The same position can be hit twice. With zero damage the text stays valid JSON,
        // so some rounds reach the readers with well-formed data.
        QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Compact);
        const int damage = static_cast<int>(m_random.bounded(4));
        for (int index = 0; index < damage && !text.isEmpty(); ++index) {
            text[m_random.bounded(text.size())] = static_cast<char>(m_random.bounded(256));
        }
        return text;
    }

private:
    // Strings of up to eleven characters. The alphabet holds quotes, backslashes, brackets, tabs,
    // signs, exponent letters and non-ASCII characters, so texts look like fragments of JSON or
    // numbers.
    QString text() {
        static const QString alphabet = QStringLiteral("aZ09 ,.-+eE()_\tÅ€\"\\{}[]");
        QString text;
        const int length = static_cast<int>(m_random.bounded(12));
        for (int index = 0; index < length; ++index) {
            text.append(alphabet.at(m_random.bounded(alphabet.size())));
        }
        return text;
    }

    // The one source of randomness shared by every method. Each call moves it forward, so adding
    // or reordering calls changes all later inputs for a given seed.
    QRandomGenerator m_random;
};

/// Reads `object` with every reader and uses every result.
void readAndUse(const QJsonObject& object, const QJsonArray& array) {
    // The object is read twice so that the equality check compares two addresses built from
    // identical data.
    const auto address = ORVAddress::addressFromJsonDictionary(object);
    const auto other = ORVAddress::addressFromJsonDictionary(object);
    (void)address->toJSONDictionary();
    const QJsonObject withGeo = address->toJSONDictionaryWithGeoInfo();
    EXPECT_FALSE(QJsonDocument(withGeo).toJson().isEmpty());
    (void)address->isEqualToAddress(other.get());
    (void)address->isAirport();
    (void)address->displayStringWithStreetNumberAndCity();
    (void)address->displayStringWithStreetNumber(true);
    // Any text under "StreetName", including empty or missing values, reaches
    // setStreetNumberAndLetter.
    address->setStreetNumberAndLetter(object.value("StreetName").toString());
    (void)ORVAddress(withGeo).displayStringWithStreetNumberAndCity();

    // Equality is checked against a second read of the same object, and hash runs on the same
    // value.
    const auto option = ORVPassengerOption::newFromDictionary(object);
    (void)option->isEqual(ORVPassengerOption::newFromDictionary(object).get());
    (void)option->hash();
    // Reads the random array as a list of options. Its elements can be objects, scalars or arrays.
    for (const auto& element : ORVPassengerOption::newArrayFromDictionaryArray(array)) {
        (void)element->isEqualToPassengerOption(option.get());
    }

    const auto field = ORVCustomField::customFieldWithDictionary(object);
    (void)field->copy()->value();

    // A fresh draft each call, so no values carry over between rounds.
    ORVOrderInformation draft;
    // The addon is set before the price answers are applied, so the price readers run with one
    // addon already present.
    draft.setAddons({"StationWagon"});
    // Both price readers are applied in turn to the same object, and the second one works over
    // what the first one set.
    draft.setValuesFromPriceCalculationResponse(object);
    draft.setValuesFromPriceCalculationResponseExcludingTravelTimes(object);
    // The payment type comes from the same object, so the promotion checks below meet a payment
    // type built from the same random data.
    draft.setPaymentType(ORVPaymentType::paymentTypeWithDictionary(object));
    (void)draft.totalPrice();
    (void)draft.hasReceivedDiscountString();
    (void)draft.orderHasPaymentTypePromotionTheCorrectPaymentTypeExistsButIsNotSelected();
    EXPECT_FALSE(QJsonDocument(draft.toJSONDictionary()).toJson().isEmpty());
    // The promotion's payment check uses the draft's payment type, read from this same object.
    const auto promotion = ORVPromotion::promotionWithJsonDictionary(object);
    (void)promotion->paymentTypeIsValidForPromotion(draft.paymentType().get());
    // QJsonValue::toObject returns an empty object for non-object elements, so scalars in the
    // array become empty promotions.
    for (const QJsonValue& element : array) {
        (void)ORVPromotion(element.toObject()).totalAmount();
    }
}

} // namespace

// A fixed seed; each round reads one object of depth 3 together with one array of depth 2.
TEST(ValuesFuzz, RandomJsonShapesNeverCrashTheReaders) {
    RandomJson random(20240611);
    // inputsPerReader() is evaluated again for every round. The environment does not change during
    // the run, so the count stays the same.
    for (int round = 0; round < inputsPerReader(); ++round) {
        readAndUse(random.object(3), random.array(2));
    }
}

// Even rounds use raw random bytes, and odd rounds use damaged JSON of a random object.
TEST(ValuesFuzz, RandomAndDamagedBytesNeverCrashTheReaders) {
    RandomJson random(777);
    for (int round = 0; round < inputsPerReader(); ++round) {
        const QByteArray bytes = round % 2 == 0 ? random.bytes() : random.damaged(random.object(2));
        // The parsed value can be an object, an array or neither. toObject and toArray give empty
        // containers for the shape it is not, so readAndUse also runs on empty input.
        const QJsonValue read = NSString_OrvantaLibrary::jsonDictionary(bytes);
        readAndUse(read.toObject(), read.toArray());
    }
}

// The archive classes are registered before any decoding, so that "$class" names can be matched to
// classes.
TEST(ValuesFuzz, RandomArchivesNeverCrashTheDecoders) {
    ORVArchiveClasses::registerArchiveClasses();
    RandomJson random(4242);
    for (int round = 0; round < inputsPerReader(); ++round) {
        // Rounds rotate among raw bytes, a damaged archive-like object and an undamaged one.
        const QByteArray data = round % 3 == 0   ? random.bytes()
                                : round % 3 == 1 ? random.damaged(random.archive(2))
                                                 : QJsonDocument(random.archive(2)).toJson();
        // The generic decode comes first. Whatever it yields is archived again, which tests
        // writing objects built from random contents.
        if (const auto decoded = KeyedUnarchiver::unarchiveObjectWithData(data)) {
            (void)KeyedArchiver::archivedDataWithRootObject(*decoded);
        }
        // Typed decodes of the same data, so a class named in "$class" that is not the requested
        // one also reaches the typed path.
        if (const auto address = KeyedUnarchiver::unarchivedObjectOfClass<ORVAddress>(data)) {
            (void)address->displayStringWithStreetNumberAndCity();
            (void)address->toJSONDictionaryWithGeoInfo();
        }
        if (const auto field = KeyedUnarchiver::unarchivedObjectOfClass<ORVCustomField>(data)) {
            (void)field->copy();
        }
    }
}

// Registration precedes any archive work, as in the archive decoder test.
TEST(ValuesFuzz, RandomUserRecordsSurviveACopyAndAnArchiveRoundTrip) {
    ORVArchiveClasses::registerArchiveClasses();
    RandomJson random(1121);
    for (int round = 0; round < inputsPerReader(); ++round) {
        // Even rounds use a random object. Odd rounds parse damaged JSON, which becomes an empty
        // record when the text no longer forms an object.
        const QJsonObject record =
            round % 2 == 0
                ? random.object(3)
                : NSString_OrvantaLibrary::jsonDictionary(random.damaged(random.object(3))).toObject();
        ORVUser user;
        user.updateFromDictionary(record);
        // ASSERT_TRUE stops the test at the first round where copy() yields null.
        const std::shared_ptr<ORVUser> copy = user.copy();
        ASSERT_TRUE(copy);
        (void)copy->isEqualDeep(&user);
        // The archive is built from the copy, not from the user, so the round trip also tests the
        // copy's fields.
        const QByteArray archive = KeyedArchiver::archivedDataWithRootObject(*copy);
        if (const auto decoded = KeyedUnarchiver::unarchivedObjectOfClass<ORVUser>(archive)) {
            (void)decoded->isEqualDeep(copy.get());
            (void)KeyedArchiver::archivedDataWithRootObject(*decoded);
        }
        // Archives that were never ours.
        const QByteArray foreign = round % 2 == 0 ? random.damaged(random.archive(2)) : random.bytes();
        // Even rounds use damaged archive-like objects and odd rounds raw bytes, decoded as a
        // user.
        if (const auto decoded = KeyedUnarchiver::unarchivedObjectOfClass<ORVUser>(foreign)) {
            (void)decoded->copy();
        }
    }
}

// Checks that a stored vehicle estimate equals the sent number cut toward zero, while the client
// configuration's passenger options change every hundred rounds.
TEST(ValuesFuzz, RandomOrderNumbersAreStoredWithinTheirRange) {
    RandomJson random(4103);
    for (int round = 0; round < inputsPerReader(); ++round) {
        // Rounds 0, 100, 200 and so on replace the shared configuration with three passenger
        // options. Their Value is a random scalar, since value(0) yields no containers.
        if (round % 100 == 0) {
            QJsonArray options;
            for (const char* name : {"few", "some", "many"}) {
                options << QJsonObject{{"Name", name}, {"Value", random.value(0)}};
            }
            ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
                {{"PassengersOptions", options}});
        }
        // OrderId is fixed at 1, so the rounds after the first all save over the same order id.
        QJsonObject order = random.object(1);
        order.insert("OrderId", 1);
        order.insert("VehicleETA", random.value(0));
        // Random scalars for the estimate and the passenger option, set after object(1) so that
        // they replace any value it drew for these keys.
        order.insert("PassengersOption", random.value(0));
        const auto stored =
            ORVOrderManager::sharedManager().saveOrderUsingJSONDictionary(order, "fuzz@brisvane.se", false);
        // A null result stops the test.
        ASSERT_NE(stored, nullptr);
        // The check runs only when an estimate was stored. The sent value must then read as a
        // number, and the stored whole number must equal it cut toward zero: 12.9 is stored as 12,
        // and -3.7 as -3.
        if (const std::optional<qint64> eta = stored->carEta()) {
            const std::optional<double> sent = ORVLenientJson::number(order.value("VehicleETA"));
            ASSERT_TRUE(sent.has_value());
            EXPECT_EQ(static_cast<double>(*eta), std::trunc(*sent))
                << "the estimate as sent, cut toward zero";
        }
        (void)stored->passengersOption();
    }
}

// A manager of its own, so the configuration the shared manager holds for other tests is not
// touched.
TEST(ValuesFuzz, RandomClientConfigurationsNeverCrashTheManager) {
    ORVClientConfigManager manager;
    RandomJson random(1141);
    for (int round = 0; round < inputsPerReader(); ++round) {
        // Rounds rotate among raw bytes, damaged JSON and valid JSON of a random object. Each is
        // parsed and applied as a configuration.
        const QByteArray bytes = round % 3 == 0   ? random.bytes()
                                 : round % 3 == 1 ? random.damaged(random.object(2))
                                                  : QJsonDocument(random.object(2)).toJson();
        (void)manager.updateClientConfigManagerWithJsonDictionary(
            NSString_OrvantaLibrary::jsonDictionary(bytes).toObject());
        (void)manager.passengerOptionsEnabled();
        (void)manager.prefersDecimalCurrency();
        (void)manager.facebookAndGoogleSignInDisabled();
        // The stored copy is read back from disk at the next launch.
        if (round % 10 == 0 && kit::PrivateFiles::write(ORVClientConfigManager::filePath(), bytes)) {
            // Every tenth round writes the same bytes to the configuration file and reads them
            // back from disk. When the write fails, this step is skipped for the round.
            if (const auto stored = ORVClientConfigManager::lastDownloadedClientConfigDictionary()) {
                (void)manager.updateClientConfigManagerWithJsonDictionary(*stored);
            }
        }
    }
}

// Tables of texts by language, written to and read back from the file for this app version.
TEST(ValuesFuzz, RandomTextTablesNeverCrashTheReaders) {
    RandomJson random(1142);
    // Read once, so every round writes to the same file path.
    const QString version = ORVAppUtil::currentAppVersion();
    for (int round = 0; round < inputsPerReader(); ++round) {
        QJsonObject table;
        for (const char* language : {"sv", "en", "nb"}) {
            // The size of a throwaway random object serves as a draw: the language is left out
            // when the size is 0, 4 or 8.
            if (random.object(0).size() % 4 != 0) {
                // Even rounds give a language an object of texts, and odd rounds any value,
                // including a scalar or an array.
                table.insert(language, round % 2 == 0 ? QJsonValue(random.object(1)) : random.value(1));
            }
        }
        const QByteArray bytes = round % 3 == 0   ? random.bytes()
                                 : round % 3 == 1 ? random.damaged(table)
                                                  : QJsonDocument(table).toJson();
        // The bytes rotate as in the configuration test and are parsed before the validity check,
        // which receives whatever shape came out.
        const QJsonValue read = NSString_OrvantaLibrary::jsonDictionary(bytes);
        (void)ORVRemoteStringFileManager::dictionaryIsValid(read);
        // The stored table is read back from disk at the next launch.
        if (round % 10 == 0 &&
            kit::PrivateFiles::write(ORVRemoteStringFileManager::filePathForAppVersion(version), bytes)) {
            // Reads back from disk the table just written, only in rounds where the write
            // succeeded.
            if (const auto stored = ORVRemoteStringFileManager::dictionaryForAppVersionIfExists(version)) {
                (void)ORVRemoteStringFileManager::dictionaryIsValid(*stored);
            }
        }
        // Now and then a whole start of the texts over what was stored.
        if (round % 100 == 0) {
            // A new localization object per hundred rounds reads every language, then looks up one
            // key of the current locale.
            ORVLocalization localization;
            (void)localization.allLanguageStringsDictionary();
            (void)localization.currentLocaleDictionary().value("menu_booking").toString();
        }
    }
}

namespace {

// The owner used for every saved order and for the signed-in user's favourites, so that
// useStoredOrders fetches only these.
const QString kFuzzOwner = QStringLiteral("fuzz@brisvane.invalid");

/// A value for one of an order's fields: now and then a well-formed time, else any value.
QJsonValue orderField(RandomJson& random, const QString& key) {
    // For time fields, half of the values are well-formed ISO times and the other half random
    // values.
    if (key.endsWith("Time") || key == "OrderDate") {
        if (random.below(2) == 0) {
            // Seconds from a fixed base plus 0 to 399999999, so the times spread over a wide
            // range.
            const QDateTime at = QDateTime::fromSecsSinceEpoch(1400000000 + random.below(400000000), Qt::UTC);
            // below(27) - 12 gives offsets from -12 to +14 hours. A draw of 26 gives +14 hours, so
            // the text ends in "+14:00".
            return at.toOffsetFromUtc(3600 * (random.below(27) - 12)).toString(Qt::ISODate);
        }
    }
    return random.value(1);
}

/// A random object that is mostly an order: an id among a few hundred (so that orders are
/// stored anew and updated), some of its fields, addresses and handling companies, each of any
/// shape.
QJsonObject randomOrder(RandomJson& random) {
    // The order fields that randomOrder may set.
    static const QStringList fields = {"OrderDate",   "PickupTime",      "DestinationTime",
                                       "Status",      "CanModify",       "CanCancel",
                                       "Price",       "Currency",        "Comment",
                                       "VehicleETA",  "VehicleLatitude", "VehicleLongitude",
                                       "PaymentType", "OrderAttributes", "PassengersOption"};
    static const QStringList companyFields = {"Name",    "Identifier", "VehicleId", "Status",
                                              "PhoneNr", "Color",      "ShortName"};
    // One order in three starts from a random object, so unrelated and repeated keys come with the
    // order fields.
    QJsonObject order = random.below(3) == 0 ? random.object(2) : QJsonObject();
    if (random.below(5) != 0) {
        // Four orders in five have an OrderId. Of these, one in four is a random value, and the
        // rest fall from 1 to 400, so later rounds update orders that are already stored.
        order.insert("OrderId", random.below(4) == 0 ? random.value(0) : QJsonValue(1 + random.below(400)));
    }
    // Each field is set half the time, so any field can be missing.
    for (const QString& key : fields) {
        if (random.below(2) == 0) {
            order.insert(key, orderField(random, key));
        }
    }
    if (random.below(2) == 0) {
        // Half the time Status is overwritten with one of seven known status names, so that status
        // branches also get names they recognize.
        order.insert("Status", QStringList{"pending", "underway", "withCustomer", "external", "noShow",
                                           "completed", "deleted"}
                                   .at(random.below(7)));
    }
    for (const char* key : {"From", "To", "Via"}) {
        if (random.below(2) == 0) {
            // Each address is present half the time. Three in four of these are objects, and the
            // rest are any value.
            order.insert(key, random.below(4) == 0 ? random.value(1) : QJsonValue(random.object(1)));
        }
    }
    if (random.below(3) == 0) {
        // One order in three gets a companies list of zero to three entries. Each entry has about
        // half of the company fields, and one entry in five is a non-object.
        QJsonArray companies;
        for (int count = random.below(4); count > 0; --count) {
            QJsonObject company;
            for (const QString& key : companyFields) {
                if (random.below(2) == 0) {
                    company.insert(key, random.value(1));
                }
            }
            companies.append(random.below(5) == 0 ? random.value(1) : QJsonValue(company));
        }
        // One time in six the whole field is a random value instead of the list.
        order.insert("DeliveryCompanyInformation",
                     random.below(6) == 0 ? random.value(1) : QJsonValue(companies));
    }
    return order;
}

/// Every stored order of the owner as the screens show it.
void useStoredOrders() {
    // Fetches only this test's orders, by owner.
    const auto orders = NSManagedObjectContext_OrvantaLibrary::fetchAllEntitiesWithName(
        NSManagedObjectContext_OrvantaLibrary::sharedContext(), DbOrder::entityName(),
        kit::Predicate::equals(DbOrder::Key::ownerEmail, kFuzzOwner));
    // A failed fetch is treated as no orders.
    for (const kit::ManagedObjectPtr& object : orders.value_or(QList<kit::ManagedObjectPtr>())) {
        // The fetch asks for the DbOrder entity, so each result is cast to DbOrder.
        const auto order = std::static_pointer_cast<DbOrder>(object);
        (void)DbOrder_OrvantaLibrary::statusListDescription(*order);
        (void)DbOrder_OrvantaLibrary::statusDescription(*order);
        (void)DbOrder_OrvantaLibrary::iconStyle(*order);
        (void)DbOrder_OrvantaLibrary::isBookNowTrip(*order);
        // Any of the three addresses can be null, and null ones are skipped.
        for (const auto& address : {order->fromAddress(), order->viaAddress(), order->toAddress()}) {
            if (address) {
                (void)DbAddress_OrvantaLibrary::addressDisplayStringWithCity(*address);
            }
        }
    }
}

/// Removes every stored order, address and favourite, so that the store stays small.
void emptyStore() {
    // Empties the context that the order manager and the favourites use.
    kit::ManagedObjectContext& context = NSManagedObjectContext_OrvantaLibrary::sharedContext();
    // Each entity is fetched and emptied in turn. A failed fetch deletes nothing for that entity.
    for (const QString& entity : {DbOrder::entityName(), DbFavorite::entityName(), DbAddress::entityName()}) {
        for (const kit::ManagedObjectPtr& object : context.executeFetchRequest(kit::FetchRequest(entity))
                                                       .value_or(QList<kit::ManagedObjectPtr>())) {
            context.deleteObject(object);
        }
    }
    // One save after all deletions writes the empty store.
    context.save();
}

} // namespace

TEST(ValuesFuzz, RandomTripListsOrdersAndFavouritesNeverCrashTheStore) {
    // Every list, and every tenth order, is saved to disk, which takes its time whatever the
    // input: these readers get a twentieth of the inputs.
    const int inputs = std::max(1, inputsPerReader() / 20);
    ORVOrderManager& orders = ORVOrderManager::sharedManager();
    ORVUser signedIn;
    // A user whose only field is the e-mail, so favourites are stored for the same owner as the
    // orders.
    signedIn.updateFromDictionary({{"Email", kFuzzOwner}});
    RandomJson random(5113);
    for (int round = 0; round < inputs; ++round) {
        // Rounds rotate among a trip list, one order, the id and address readers, and favourites.
        switch (round % 4) {
        case 0: {
            QJsonArray list;
            // Zero to five entries, one in five not an object. One time in ten the whole list is a
            // random value instead.
            for (int count = random.below(6); count > 0; --count) {
                list.append(random.below(5) == 0 ? random.value(1) : QJsonValue(randomOrder(random)));
            }
            (void)orders.saveOrdersUsingJSONList(random.below(10) == 0 ? random.value(2) : QJsonValue(list),
                                                 kFuzzOwner);
            break;
        }
        // The third argument is true only in rounds 1, 21, 41 and so on, where the round is both 1
        // modulo 4 and 1 modulo 10.
        case 1:
            (void)orders.saveOrderUsingJSONDictionary(randomOrder(random), kFuzzOwner, round % 10 == 1);
            break;
        // An id from any value, and a stored address from any object.
        case 2:
            (void)ORVOrderManager::orderIdFromJSONValue(random.value(1));
            (void)ORVAddressManager::dbAddressFromJSONDictionary(random.object(2), false);
            break;
        default:
            // The favourites come under "AddressList" as a random array whose elements may be
            // objects or scalars.
            ORVUserManager::storeFavoritesOfRecord(signedIn, {{"AddressList", random.array(2)}});
            break;
        }
        // Rounds 99, 199 and so on show every stored order, then empty the store before more are
        // saved.
        if (round % 100 == 99) {
            useStoredOrders();
            emptyStore();
        }
    }
    // Shows whatever the last rounds left in the store.
    useStoredOrders();
}

// Feeds the same reply to every remaining answer reader, and after each read uses the result.
TEST(ValuesFuzz, RandomRepliesNeverCrashTheOtherReaders) {
    RandomJson random(1126);
    // One SMS object for all rounds, so each update starts from the state the earlier replies
    // left.
    ORVSMSValidationInfo sms(QStringLiteral("+46701234567"));
    // Warning names for the refused-order and failure readers, including the empty string.
    const QStringList warnings = {
        "", "nocar", "noquota", "timerestriction", "invalidcredentials", "other", "pricehaschanged"};
    for (int round = 0; round < inputsPerReader(); ++round) {
        // Rounds rotate among any value, parsed damaged JSON and an object. Only the first two can
        // give a non-object.
        const QJsonValue reply =
            round % 3 == 0   ? random.value(3)
            : round % 3 == 1 ? NSString_OrvantaLibrary::jsonDictionary(random.damaged(random.object(2)))
                             : QJsonValue(random.object(3));
        // Empty when the reply is not an object, so the object readers also get empty input.
        const QJsonObject object = reply.toObject();

        // A street number is read from every reply, whatever its shape.
        const auto number = ORVStreetNumber::addressNumberFromDictionary(object);
        (void)number->displayString();
        // Updated from the raw reply, which may be a scalar or an array.
        sms.updateSmsValidationInfoWithApiResponseObject(reply);
        (void)sms.secondsUntilResendIsAvailableLocalizedString();
        // Social sign-in info from the reply, read as a "Facebook" answer.
        const auto social = ORVSocialNetworkUserInfo::socialNetworkUserInfoWithDictionary(reply, "Facebook");
        (void)social->email();
        (void)ORVSocialNetworkManager::loginTokenDictionaryIsValid(reply);
        // Read from the object form of the reply.
        const auto discount = ORVDiscountInformation::discountInformationFromDictionary(object);
        (void)discount->description();
        (void)ORVPaymentManager::clientTokenFromReply(reply);
        // The message is used only when one was found.
        if (const auto message = ORVAPIMessageManager::messageFromResponse(reply)) {
            (void)message->text.size();
        }
        // A warning is drawn each round and passed both to the changed-price reader and to the
        // failure response below.
        const QString warning = warnings.at(random.below(warnings.size()));

        // Addresses, prices and the closest car.
        if (OrvantaAPIClient::answerDescribesAddress(reply)) {
            (void)ORVAddress::addressFromJsonDictionary(object)->displayStringWithStreetNumberAndCity();
        }
        // When the warning and the reply give a changed price, the draft reads that price.
        // Otherwise, if the reply has a readable total, it reads the object, so the price readers
        // run on both sources.
        if (const auto newPrice = ORVBookingConfirmationViewController::changedPriceOfRefusal(warning, reply);
            newPrice || OrvantaAPIClient::priceAnswerHasReadableTotal(reply)) {
            ORVOrderInformation draft;
            draft.setValuesFromPriceCalculationResponseExcludingTravelTimes(newPrice.value_or(object));
            (void)draft.totalPrice();
        }
        // The estimate, when present, must lie from zero to 1e9.
        if (const std::optional<double> estimate =
                ORVBookingViewController::closestCarEstimateFromAnswer(object)) {
            EXPECT_TRUE(*estimate >= 0 && *estimate <= 1e9) << *estimate;
        }
        // A missing list counts as empty.
        for (const auto& address : ORVNearbyAddressesDataSource::addressesFromAnswer(reply).value_or(
                 QList<std::shared_ptr<ORVAddress>>())) {
            (void)address->displayStringWithStreetNumber(true);
        }
        // The search answer is read with the fixed query text "12b".
        for (const auto& address : ORVAddressPickerDataController::addressesFromSearchAnswer(reply, "12b")) {
            (void)address->displayStringWithStreetNumberAndCity();
        }
        // Half of the rounds pass a valid coordinate. The other half pass a default
        // QGeoCoordinate, which is not valid.
        const auto numbers = ORVStreetNumbersDataSource::streetNumbersFromAnswer(
            reply, random.below(2) == 0 ? QGeoCoordinate(59.33, 18.06) : QGeoCoordinate());
        // The closest row must be an index inside the number list.
        if (numbers.closest) {
            EXPECT_LT(numbers.closest->row, numbers.numbers.size());
        }

        // The account, payment methods and the car on its way.
        (void)OrvantaAPIClient::maskedEmailFromReply(reply).size();
        (void)OrvantaAPIClient::newPaymentIdFromReply(reply);
        (void)ORVOrderManager::vehicleEventFromReply(reply);
        // The notice is used only when the payment type read from the object has one.
        if (const auto notice =
                ORVPaymentType::paymentTypeWithDictionary(object)->paymentTypeNotification()) {
            (void)notice->paymentTypeNotificationTitle();
        }

        // A failure with this body, under a status and a warning.
        const kit::HTTPURLResponse response(QUrl("http://127.0.0.1/booking"),
                                            QList<int>{400, 401, 409, 500, 503}.at(random.below(5)),
                                            {{"Warning", warning}});
        // A failure response with one of five statuses and the chosen Warning header, and an error
        // carrying the reply object under the server response key. The helper builds its message
        // from both.
        const kit::Error error{
            "ORVServerError", 0, {{ORVHTTPRequestOperationManager::ServerResponseKey, object}}};
        const ORVErrorMessageHelper helper(response, error);
        (void)helper.message();
    }
}
