/*
 * Checks the bundled RecordedRoute.nmea resource that location services replay when no other
 * source is named. The first test verifies every sentence's checksum and parses the RMC fixes
 * through a QNmeaPositionInfoSource subclass. It then requires the route to stay inside a
 * rectangle, move less than 50 m between fixes, have rising timestamps and cover more than 2 km.
 * The other tests check that defaultPositionSource returns a simulation-mode NMEA source with an
 * open device, and that LocationManager reports the route's first position with a positive
 * accuracy.
 */
#include "kit/foundation/Bundle.h"
#include "kit/services/location/DefaultPositionSource.h"
#include "kit/services/location/LocationAuthorization.h"
#include "kit/services/location/LocationManager.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QGeoRectangle>
#include <QNmeaPositionInfoSource>
#include <gtest/gtest.h>

namespace {

// Reads sentences the way the replay does.
class SentenceReader : public QNmeaPositionInfoSource {
public:
    // parsePosInfoFromNmeaData is protected; the subclass exposes it so single sentences can be
    // parsed without a device.
    SentenceReader() : QNmeaPositionInfoSource(SimulationMode) {}

    bool read(const QByteArray& sentence, QGeoPositionInfo* info) {
        bool hasFix = false;
        // A sentence counts only if it parses and also carries a fix, so well-formed sentences
        // without a fix are skipped.
        return parsePosInfoFromNmeaData(sentence.constData(), int(sentence.size()), info, &hasFix) && hasFix;
    }
};

// The NMEA checksum is the XOR of every byte between '$' and '*', written as two hex digits. For
// "$AB*03", 'A' (0x41) XOR 'B' (0x42) gives 3, which is padded to "03".
bool checksumMatches(const QByteArray& sentence) {
    const qsizetype star = sentence.lastIndexOf('*');
    if (!sentence.startsWith('$') || star < 0) {
        return false;
    }
    quint8 sum = 0;
    for (qsizetype i = 1; i < star; ++i) {
        sum ^= quint8(sentence.at(i));
    }
    // Both sides are upper-cased, so lower-case hex digits in the file also match.
    return sentence.mid(star + 1).trimmed().toUpper() ==
           QByteArray::number(sum, 16).rightJustified(2, '0').toUpper();
}

} // namespace

TEST(RecordedRoute, IsADriveThroughTheCityCentreInValidSentences) {
    QFile file(kit::Bundle::mainBundle().pathForResource("RecordedRoute", "nmea"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The streets of the booking-service stand-in's city, where the run command's passenger is.
    const QGeoRectangle centre(QGeoCoordinate(59.880, 17.610), QGeoCoordinate(59.840, 17.670));

    // The rectangle's corners are its north-west and its south-east corner.
    SentenceReader reader;
    QList<QGeoPositionInfo> fixes;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QByteArray sentence = line.trimmed();
        if (sentence.isEmpty()) {
            continue;
        }
        ASSERT_TRUE(checksumMatches(sentence)) << sentence.constData();
        QGeoPositionInfo info;
        // Only RMC sentences become fixes; every sentence type is still checksum-checked above.
        if (sentence.startsWith("$GPRMC") && reader.read(sentence, &info)) {
            fixes.append(info);
        }
    }
    // At least 60 fixes are needed for the distance and step checks to mean anything.
    ASSERT_GE(fixes.size(), 60);
    double metres = 0;
    for (qsizetype i = 0; i < fixes.size(); ++i) {
        EXPECT_TRUE(centre.contains(fixes.at(i).coordinate())) << i;
        if (i > 0) {
            const double step = fixes.at(i - 1).coordinate().distanceTo(fixes.at(i).coordinate());
            EXPECT_LT(step, 50) << "a car in town, fix " << i;
            EXPECT_GT(fixes.at(i).timestamp(), fixes.at(i - 1).timestamp());
            metres += step;
        }
    }
    EXPECT_GT(metres, 2000);
}

TEST(RecordedRoute, IsReplayedWhenNoOtherSourceIsNamed) {
    const std::unique_ptr<QGeoPositionInfoSource> source = kit::defaultPositionSource();
    auto* replay = qobject_cast<QNmeaPositionInfoSource*>(source.get());
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(replay->updateMode(), QNmeaPositionInfoSource::SimulationMode);
    ASSERT_NE(replay->device(), nullptr);
    EXPECT_TRUE(replay->device()->isOpen());
}

TEST(RecordedRoute, TheReplayGivesTheFirstPositionWithItsAccuracy) {
    // Authorization is granted first, because the manager needs it before it starts updating.
    kit::LocationAuthorization::shared().setStatus(kit::LocationAuthorization::Status::AuthorizedWhenInUse);
    kit::LocationManager manager;
    manager.startUpdatingLocation();
    ASSERT_TRUE(testsupport::waitFor([&] { return manager.location().has_value(); }));
    const kit::Location first = *manager.location();
    // A tolerance of 1e-4 degrees of latitude is about 11 metres.
    EXPECT_NEAR(first.coordinate().latitude(), 59.8420, 1e-4);
    EXPECT_NEAR(first.coordinate().longitude(), 17.6220, 1e-4);
    EXPECT_GT(first.horizontalAccuracy(), 0);
}
