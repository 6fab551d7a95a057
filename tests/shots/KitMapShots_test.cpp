// Pictures of the map with cars, a pin and the passenger's position, a card turning over
// mid-flip, the date picker and the page control, written when ORV_SHOTS_DIR is set, so a
// person can judge how they look on a phone.
#include "support/Shots.h"

#include "kit/ui/DeviceProfile.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/map/AnnotationView.h"
#include "kit/ui/map/MapUserLocation.h"
#include "kit/ui/map/MapView.h"
#include "kit/ui/map/MapViewDelegate.h"
#include "kit/ui/map/PointAnnotation.h"
#include "kit/ui/pickers/DatePicker.h"
#include "kit/ui/pickers/PageControl.h"
#include "kit/ui/transitions/FlipTransition.h"
#include "support/TestSupport.h"

#include "GalleryStyle.h"
#include <QDir>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using testsupport::saveShot;

using testsupport::label;
using testsupport::lato;

using namespace gallery::controls;
// Centre of the region every map shot starts from.
const QGeoCoordinate kCentre(59.3326, 18.0649);
const QStringList kProfiles = {QStringLiteral("375x667"), QStringLiteral("320x480"),
                               QStringLiteral("320x568")};

// The height of 44 and radius of 22 give full round ends. Only the Normal state is styled, because
// these shots never press or disable the button.
kit::Button* pillButton(const QString& title, QWidget* parent) {
    auto* button = new kit::Button(parent);
    button->setTitle(title);
    button->setFont(lato(15, QFont::Bold));
    button->setFixedHeight(44);
    button->setCornerRadius(22);
    button->setClipsToBounds(true);
    button->setBackgroundImage(kit::Image::filled(kAccent), kit::Control::Normal);
    button->setTitleColor(Qt::white, kit::Control::Normal);
    return button;
}

/// A phone screen: the bar on top, then `content` filling the rest.
std::unique_ptr<kit::View> screen(const kit::DeviceProfile& profile, const QString& title, QWidget* content) {
    // The content is reparented into the screen and given stretch 1, so it fills everything below
    // the bar.
    auto window = std::make_unique<kit::View>();
    window->setBackgroundColor(kScreen);
    window->setFixedSize(profile.size());
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(navigationBar(title, window.get()));
    content->setParent(window.get());
    layout->addWidget(content, 1);
    return window;
}

/// A car on a round disc with its number over it, as the order screen shows one.
class CarView : public kit::AnnotationView {
public:
    CarView(std::shared_ptr<kit::MapAnnotation> annotation, const QColor& disc)
        : kit::AnnotationView(std::move(annotation), QStringLiteral("car")), m_disc(disc) {
        // The annotation view is 58 points square with a centre offset of −6 in y.
        resize(58, 58);
        setCenterOffset(QPointF(0, -6));
    }

protected:
    void drawContent(QPainter& painter, const QRectF& bounds) override {
        painter.setRenderHint(QPainter::Antialiasing);
        // The disc is inset 6 points, giving 46 on a 58-point view. The same disc, shifted 2 down
        // in translucent black, is drawn first as its shadow.
        const QRectF disc = bounds.adjusted(6, 6, -6, -6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 45));
        painter.drawEllipse(disc.translated(0, 2));
        painter.setBrush(m_disc);
        painter.setPen(QPen(Qt::white, 2));
        painter.drawEllipse(disc);
        // The car from above: body, windscreen, roof and rear window.
        const QRectF body(disc.center().x() - 7, disc.center().y() - 3, 14, 19);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(body, 4, 4);
        painter.setBrush(m_disc.lighter(170));
        painter.drawRoundedRect(QRectF(body.left() + 2, body.top() + 4, 10, 4), 1.5, 1.5);
        painter.drawRoundedRect(QRectF(body.left() + 2, body.bottom() - 5, 10, 2.5), 1, 1);
        painter.setPen(Qt::white);
        painter.setFont(lato(10, QFont::Bold));
        // The number goes in a 13-point strip starting 4 below the disc's top. If there is no
        // annotation, the strip stays empty.
        painter.drawText(QRectF(disc.left(), disc.top() + 4, disc.width(), 13), Qt::AlignCenter,
                         annotation() ? annotation()->title() : QString());
    }

private:
    QColor m_disc;
};

class CarsOnTheMap : public kit::MapViewDelegate {
public:
    kit::AnnotationView*
    mapViewViewForAnnotation(kit::MapView& map,
                             const std::shared_ptr<kit::MapAnnotation>& annotation) override {
        // Returns nullptr for the user's own position and for untitled annotations, so only titled
        // annotations get a CarView.
        if (annotation == map.userLocation() || annotation->title().isEmpty()) {
            return nullptr;
        }
        // Subtitle "blue" chooses one disc colour; any other subtitle, including an empty one,
        // chooses the other.
        return new CarView(annotation, annotation->subtitle() == "blue" ? QColor(0x1a, 0x4d, 0x82)
                                                                        : QColor(0x22, 0x22, 0x22));
    }
};

std::shared_ptr<kit::PointAnnotation> place(double latitude, double longitude, const QString& title = {},
                                            const QString& subtitle = {}) {
    auto annotation = kit::makeShared<kit::PointAnnotation>();
    annotation->setCoordinate(QGeoCoordinate(latitude, longitude));
    annotation->setTitle(title);
    annotation->setSubtitle(subtitle);
    return annotation;
}

/// The white card under the map with the address found at the pin.
kit::View* addressCard(QWidget* parent) {
    auto* card = new kit::View(parent);
    card->setBackgroundColor(Qt::white);
    card->setCornerRadius(12);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(18, 14, 18, 16);
    layout->setSpacing(4);
    layout->addWidget(label("PICKUP", lato(11, QFont::Bold), kTextLight, card));
    layout->addWidget(label("Drottninggatan 53", lato(18, QFont::Bold), kTextDark, card));
    layout->addWidget(label("111 21 Stockholm", lato(14), kTextLight, card));
    layout->addSpacing(10);
    layout->addWidget(pillButton("SELECT ADDRESS", card));
    return card;
}

// Kept at namespace scope so one delegate serves the map of every loop pass and stays alive for
// all of them.
std::shared_ptr<CarsOnTheMap> carsDelegate = std::make_shared<CarsOnTheMap>();

} // namespace

TEST(KitMapShots, MapWithCarsPinAndPosition) {
    for (const QString& name : kProfiles) {
        const kit::DeviceProfile profile = kit::DeviceProfile::named(name);
        kit::DeviceProfile::setCurrent(profile);
        // The map is created without a parent; screen() reparents it into the window.
        auto* map = new kit::MapView;
        map->setDelegate(carsDelegate);
        auto window = screen(profile, "Pick up from map", map);
        window->show();
        map->setRegion({kCentre, {0.02, 0.02}}, false);
        map->addAnnotations({place(59.3352, 18.0601, "4711"), place(59.3301, 18.0702, "2093", "blue"),
                             place(59.3368, 18.0712, "5530"), place(59.3319, 18.0618)});
        map->setShowsUserLocation(true);
        // Showing the user location adds one annotation, so the count checked below is 5: the four
        // places plus the position.
        map->updateUserLocation(QGeoCoordinate(59.3338, 18.0668), 45);

        auto* card = addressCard(map);
        const int cardHeight = card->sizeHint().height();
        // The card keeps its preferred height and sits 12 points in from the map's left, right and
        // bottom edges.
        card->setGeometry(12, map->height() - cardHeight - 12, map->width() - 24, cardHeight);
        card->show();
        testsupport::advance(0.1);
        EXPECT_EQ(map->annotations().size(), 5u);
        saveShot(*window, profile, QStringLiteral("kit-map"));
    }
}

TEST(KitMapShots, CardMidFlip) {
    for (const QString& name : kProfiles) {
        const kit::DeviceProfile profile = kit::DeviceProfile::named(name);
        kit::DeviceProfile::setCurrent(profile);
        auto* content = new kit::View;
        content->setBackgroundColor(QColor(0x3a, 0x40, 0x48));
        auto window = screen(profile, "Traveller", content);
        window->show();

        // The card is 40 points narrower than the screen, starting at x 20. Clipping keeps its
        // children inside the rounded corners while it turns.
        auto* card = new kit::View(content);
        card->setBackgroundColor(Qt::white);
        card->setCornerRadius(14);
        card->setClipsToBounds(true);
        card->setGeometry(20, 40, profile.size().width() - 40, 300);
        auto* form = new QVBoxLayout(card);
        form->setContentsMargins(22, 22, 22, 22);
        form->setSpacing(10);
        form->addWidget(label("Who is travelling?", lato(20, QFont::Bold), kTextDark, card));
        form->addWidget(label("Name", lato(12, QFont::Bold), kTextLight, card));
        form->addWidget(label("Anna Lindqvist", lato(17), kTextDark, card));
        form->addWidget(label("Mobile number", lato(12, QFont::Bold), kTextLight, card));
        form->addWidget(label("+46 70 123 45 67", lato(17), kTextDark, card));
        form->addStretch(1);
        form->addWidget(pillButton("CONFIRM", card));
        card->show();
        // Pending events are handled before the flip starts.
        testsupport::processEvents();

        QPointer<kit::FlipTransition> flip = kit::FlipTransition::transitionWithView(
            card, kit::FlipTransition::Direction::FromRight, 0.55, kit::AnimationCurve::EaseInOut, [card] {
                card->setBackgroundColor(QColor(0xfa, 0xfa, 0xfb));
                for (kit::Label* line : card->findChildren<kit::Label*>()) {
                    line->hide();
                }
            });
        // At 0.2 of the 0.55 s flip, the test expects the angle to lie between −20 and −90
        // degrees.
        testsupport::advance(0.2);
        ASSERT_TRUE(flip);
        EXPECT_LT(flip->angle(), -20);
        EXPECT_GT(flip->angle(), -90);
        saveShot(*window, profile, QStringLiteral("kit-flip"));
        testsupport::advance(1);
        // The QPointer reads null a second later, so the test expects the transition object to be
        // destroyed once the flip ends.
        EXPECT_FALSE(flip);
    }
}

TEST(KitMapShots, DatePickerAndPageControl) {
    for (const QString& name : kProfiles) {
        const kit::DeviceProfile profile = kit::DeviceProfile::named(name);
        kit::DeviceProfile::setCurrent(profile);
        auto* content = new kit::View;
        content->setBackgroundColor(kScreen);
        auto window = screen(profile, "Pickup time", content);
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 16, 0, 0);
        layout->setSpacing(0);
        auto* hint = label("When should the taxi come?", lato(15), kTextLight, content);
        hint->setAlignment(Qt::AlignCenter);
        layout->addWidget(hint);
        layout->addSpacing(12);
        auto* picker = new kit::DatePicker(content);
        // The fixed height is taken from the picker's own default size.
        picker->setFixedHeight(kit::DatePicker::kDefaultSize.height());
        picker->setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        picker->setTimeZone(QTimeZone("Europe/Stockholm"));
        picker->setMinuteInterval(5);
        // The base time is 08:12 UTC. The minimum is that instant, and the selection is 95 minutes
        // later, at 09:47 UTC.
        const QDateTime now(QDate(2026, 12, 14), QTime(8, 12), QTimeZone::utc());
        picker->setMinimumDate(now);
        picker->setDate(now.addSecs(95 * 60));
        layout->addWidget(picker);
        auto* buttons = new QHBoxLayout;
        buttons->setContentsMargins(20, 16, 20, 0);
        buttons->addWidget(pillButton("CONFIRM PICKUP TIME", content));
        layout->addLayout(buttons);
        layout->addStretch(1);

        auto* guide = new kit::View(content);
        guide->setBackgroundColor(kBrand);
        guide->setFixedHeight(150);
        auto* guideLayout = new QVBoxLayout(guide);
        guideLayout->setContentsMargins(24, 18, 24, 6);
        auto* title = label("Your taxi, on the map", lato(18, QFont::Bold), Qt::white, guide);
        title->setAlignment(Qt::AlignCenter);
        guideLayout->addWidget(title);
        auto* body = label("Allow positioning and we pick you up where you are.", lato(14),
                           QColor(0xc8, 0xcf, 0xd8), guide);
        body->setAlignment(Qt::AlignCenter);
        body->setNumberOfLines(2);
        guideLayout->addWidget(body);
        auto* dots = new kit::PageControl(guide);
        dots->setNumberOfPages(4);
        dots->setCurrentPage(1);
        dots->setPageIndicatorTintColor(QColor(255, 255, 255, 77));
        dots->setCurrentPageIndicatorTintColor(kAccent);
        // The page control's height constant is cast to int for the fixed height.
        dots->setFixedHeight(static_cast<int>(kit::PageControl::kHeight));
        guideLayout->addWidget(dots);
        layout->addWidget(guide);

        // The window is shown only after both the picker and the guide are in the layout.
        window->show();
        testsupport::processEvents();
        EXPECT_EQ(picker->date(), now.addSecs(95 * 60));
        // The first entry is skipped. In Stockholm's winter offset of UTC+1, 09:47 UTC shows hour
        // "10", and minute 47 falls in the 5-minute step "45", while date() still returns the
        // exact value set.
        EXPECT_EQ(picker->selectedTexts().mid(1), (QStringList{"10", "45"}));
        saveShot(*window, profile, QStringLiteral("kit-pickers"));
    }
}
