// A favourite starred in the pickup list of the application's own executable, which is then ended
// with the list still open (its window closed, or its terminal's hang-up): the next start has the
// favourite, and the passenger's account on the service lists it.
#include "QuitScene.h"
#include "support/Glass.h"
#include "support/GlassRoad.h"
#include "support/TestSupport.h"

#include "addresses/DbAddress.h"
#include "addresses/DbFavorite.h"
#include "addresses/ORVAddressManager.h"
#include "addresses/ORVAddressPickerViewController.h"
#include "addresses/ORVFavoriteAddressTableViewCell.h"
#include "artwork/icons/ORVStarImage.h"
#include "booking/ORVBookingViewController.h"
#include "core/ORVUserManager.h"
#include "shell/ORVNavigationViewController.h"

#include "kit/foundation/Paths.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/table/TableView.h"

#include <QJsonArray>
#include <chrono>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace {

const QString kEva = QStringLiteral("eva.lind@brisvane.se");
const QString kPassword = QStringLiteral("sommar2024");
const QString kPlace = QStringLiteral("Centralstationen");

/// The row of `table` whose title reads `text` (a row's title ends in a blank when the address has
/// no number).
ORVFavoriteAddressTableViewCell* rowOf(const kit::TableView& table, const QString& text) {
    for (kit::TableViewCell* cell : table.visibleCells()) {
        if (cell->textLabel()->text().trimmed() == text) {
            return qobject_cast<ORVFavoriteAddressTableViewCell*>(cell);
        }
    }
    return nullptr;
}

/// The colour a star picture is drawn in: that of its most opaque pixel.
QColor colourOf(const QImage& star) {
    QColor colour(Qt::transparent);
    for (int y = 0; y < star.height(); ++y) {
        for (int x = 0; x < star.width(); ++x) {
            const QColor pixel = star.pixelColor(x, y);
            if (pixel.alpha() > colour.alpha()) {
                colour = pixel;
            }
        }
    }
    colour.setAlpha(255);
    return colour;
}

/// Where the passenger clicks and looks, in window coordinates, as this build lays the screens out.
struct WhereDrawn {
    /// The pickup row of the booking screen.
    QPoint pickup;
    /// The star of the place's recent row in the pickup list, and where it is drawn.
    QPoint star;
    QRect starArea;
    /// That row.
    QRect row;
    /// The colours of the star, unstarred and starred.
    QColor unstarred;
    QColor starred;
};

/// Pixels of a star's colour that tell it is drawn (its outline takes several times as many).
constexpr int kStarPixels = 15;

class FavouriteAtTheEnd : public testsupport::GlassRoad {
protected:
    void SetUp() override {
        if (!VirtualDisplay::isAvailable()) {
            GTEST_SKIP() << "Xvfb is not installed (scripts/deps installs the xvfb package)";
        }
        GlassRoad::SetUp();
        addEva(kEva, kPassword);
    }

    /// This phone as the passenger left it: signed in as Eva, her trips read; and where the
    /// pickup row and the station's star are drawn. The application in this process ends
    /// before the test goes on, leaving its data folder to the executable.
    WhereDrawn prepare() {
        WhereDrawn drawn;
        start();
        if (HasFatalFailure()) {
            return drawn;
        }
        // A trip of Eva's from the station, read with her trips as she signs in, so the pickup
        // list shows it among the recent addresses.
        const QJsonArray found = service.city().search(kPlace, std::nullopt, 1);
        EXPECT_FALSE(found.isEmpty());
        service.orders().add(QJsonObject{{"OrderId", 4711},
                                         {"OrderDate", "2026-03-09T08:00:00Z"},
                                         {"PickupTime", "2026-03-09T09:00:00Z"},
                                         {"Status", "completed"},
                                         {"Price", 245},
                                         {"Currency", "SEK"},
                                         {"From", found.first()}});
        signInFromTheMenu(kEva, kPassword);
        if (HasFatalFailure()) {
            return drawn;
        }

        drawn.pickup = glass::whereDrawn(*screen->fromCell());
        EXPECT_TRUE(glass::click(*screen->fromCell()));
        testsupport::advance(1);
        const auto picker = top<ORVAddressPickerViewController>();
        EXPECT_NE(picker, nullptr);
        if (picker) {
            ORVFavoriteAddressTableViewCell* row = rowOf(*picker->tableView(), kPlace);
            EXPECT_NE(row, nullptr) << "the station is among the recent addresses";
            if (row) {
                EXPECT_FALSE(row->isStarred());
                drawn.star = glass::whereDrawn(*row->favoriteButton());
                drawn.starArea = glass::visiblePart(*row->favoriteButton());
                drawn.row = glass::visiblePart(*row);
                const QSizeF starSize = row->favoriteButton()->size();
                drawn.unstarred = colourOf(ORVStarImage::uncheckedStarWithMaxSize(starSize));
                drawn.starred = colourOf(ORVStarImage::checkedStarWithMaxSize(starSize));
            }
            navigation->popViewControllerAnimated(false);
            testsupport::advance(1);
        }
        // The application of this process ends; what it kept stays in the data folder.
        screen.reset();
        navigation.reset();
        root.reset();
        const QString data = kit::Paths::dataRoot();
        kit::Application::sharedApplication().setDelegate(nullptr);
        testsupport::processEvents();
        kit::SharedRegistry::instance().reset();
        testsupport::processEvents();
        kit::Paths::setDataRoot(data);
        // The executable keeps the machine's time, and so does the stand-in from now on.
        service.setClock({});
        return drawn;
    }

    /// Waits until `looksRight` holds for a few looks in a row, a tenth of a second apart (the
    /// screen has settled); false when it never does, or the application ends first.
    static bool steadily(Scene& scene, const std::function<bool()>& looksRight) {
        int looks = 0;
        testsupport::waitFor(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                looks = looksRight() ? looks + 1 : 0;
                return looks >= 3 || !scene.application().isRunning();
            },
            30000);
        return looks >= 3;
    }

    /// Waits until what the window shows in `area` stays the same for a few looks in a row (the
    /// screen has settled there); what it shows then.
    static QByteArray settled(Scene& scene, QRect area) {
        QByteArray shown;
        steadily(scene, [&] {
            const QByteArray now = scene.display().pixels(scene.window(), area);
            const bool same = now == shown;
            shown = now;
            return same;
        });
        return shown;
    }

    /// How many pixels of what the window shows in `area` are `colour` (give or take a little).
    static int pixelsOf(Scene& scene, QRect area, QColor colour) {
        const QByteArray shown = scene.display().pixels(scene.window(), area);
        const qsizetype count = qsizetype(area.width()) * area.height();
        if (shown.size() < count * qsizetype(sizeof(quint32))) {
            return 0;
        }
        int matching = 0;
        for (qsizetype index = 0; index < count; ++index) {
            quint32 value = 0;
            std::memcpy(&value, shown.constData() + index * qsizetype(sizeof(quint32)), sizeof(value));
            const QColor pixel = QColor::fromRgb(value);
            constexpr int kTolerance = 6;
            matching += std::abs(pixel.red() - colour.red()) <= kTolerance &&
                        std::abs(pixel.green() - colour.green()) <= kTolerance &&
                        std::abs(pixel.blue() - colour.blue()) <= kTolerance;
        }
        return matching;
    }

    /// Waits until the station's star is drawn in `colour` where the passenger clicks it, for a
    /// few looks in a row (the list has settled there); false when it never is.
    static bool starDrawnIn(Scene& scene, const WhereDrawn& drawn, QColor colour) {
        return steadily(scene, [&] { return pixelsOf(scene, drawn.starArea, colour) >= kStarPixels; });
    }

    /// The executable on the phone this test prepared: the pickup list opened by a click on its
    /// row, the station's star clicked; then `end` ends the application with the list open.
    void starThenEnd(const std::function<void(Scene&)>& end) {
        const WhereDrawn drawn = prepare();
        ASSERT_FALSE(HasFatalFailure());
        Scene scene(QStringLiteral("375x667"), &service);
        scene.launch(kit::Paths::dataRoot());
        ASSERT_FALSE(HasFatalFailure());
        service.clearRequests();
        scene.waitUntil(launchIsOver);
        ASSERT_FALSE(HasFatalFailure());

        const QByteArray booking = settled(scene, drawn.row);
        ASSERT_FALSE(booking.isEmpty());
        ASSERT_TRUE(scene.display().clickAt(scene.window(), drawn.pickup));
        // The list is in place once the star is drawn, unstarred, where the passenger clicks it.
        ASSERT_TRUE(starDrawnIn(scene, drawn, drawn.unstarred)) << "the pickup list did not open";
        ASSERT_TRUE(scene.display().clickAt(scene.window(), drawn.star));

        // The starred row moves down under the favourites that now head the list; the new
        // favourite's row, starred, takes its place.
        ASSERT_TRUE(starDrawnIn(scene, drawn, drawn.starred)) << "the star did not take the click";
        ASSERT_TRUE(service
                        .requests(QStringLiteral("PUT"),
                                  QStringLiteral("user/%1").arg(service.users().account(kEva)->id))
                        .isEmpty())
            << "nothing is sent while the list is open";

        end(scene);
        scene.expectCleanEnd();

        QStringList onTheService;
        for (const QJsonValue& entry : service.users().account(kEva)->addressList) {
            onTheService << entry[QStringLiteral("StreetName")].toString();
        }
        EXPECT_EQ(onTheService, QStringList{kPlace});
        // What the next start of the application reads.
        QStringList kept;
        for (const auto& favorite : ORVAddressManager::favoritesOf(kEva)) {
            kept << favorite->address()->streetName();
        }
        EXPECT_EQ(kept, QStringList{kPlace});
    }
};

} // namespace

TEST_F(FavouriteAtTheEnd, ClosingTheWindowWithTheListOpenKeepsTheStarredFavourite) {
    starThenEnd([](Scene& scene) {
        ASSERT_TRUE(scene.display().close(scene.window())) << "the window was gone before it was closed";
    });
}

TEST_F(FavouriteAtTheEnd, AHangUpWithTheListOpenKeepsTheStarredFavourite) {
    starThenEnd([](Scene& scene) {
        // As a closed terminal sends it: twice, a few milliseconds apart.
        const auto pid = static_cast<pid_t>(scene.application().process().processId());
        ASSERT_EQ(::kill(pid, SIGHUP), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ::kill(pid, SIGHUP);
    });
}

TEST_F(FavouriteAtTheEnd, ALogoutsSigtermWithTheListOpenKeepsTheStarredFavourite) {
    starThenEnd([](Scene& scene) {
        ASSERT_EQ(::kill(static_cast<pid_t>(scene.application().process().processId()), SIGTERM), 0);
    });
}
