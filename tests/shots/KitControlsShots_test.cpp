// Pictures of the kit's controls in their states and of the progress overlay, at a small and
// a large phone, written when ORV_SHOTS_DIR is set, so a person can judge how they look.
#include "support/Shots.h"

#include "kit/ui/DeviceProfile.h"
#include "kit/ui/controls/ActivityIndicator.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/controls/Switch.h"
#include "support/TestSupport.h"

#include "GalleryStyle.h"
#include <QDir>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using kit::Control;

namespace {

using testsupport::saveShot;

using testsupport::label;
using testsupport::lato;

using namespace gallery::controls;

// Section headings are upper-cased here whatever case the caller passes, so "Buttons" is drawn as
// "BUTTONS" in the small bold light style.
kit::Label* sectionTitle(const QString& text, QWidget* parent) {
    return label(text.toUpper(), lato(12, QFont::Bold), kTextLight, parent);
}

/// A pill button filled by per-state background images, as the library's action buttons are.
kit::Button* pillButton(const QString& title, QWidget* parent) {
    // Each call builds a new button parented to the caller's widget, so the window that owns that
    // parent also owns the button.
    auto* button = new kit::Button(parent);
    button->setTitle(title);
    button->setFont(lato(15, QFont::Bold));
    button->setFixedHeight(40);
    // The corner radius of 20 is half the fixed height of 40, so the ends are full semicircles;
    // clipping to bounds keeps the fill images inside that rounded shape.
    button->setCornerRadius(20);
    button->setClipsToBounds(true);
    button->setBackgroundImage(kit::Image::filled(kAccent), Control::Normal);
    // Disabled keeps the same accent fill as Normal, so the only visible sign of the disabled
    // state is the title faded to half alpha below.
    button->setBackgroundImage(kit::Image::filled(kAccent), Control::Disabled);
    button->setBackgroundImage(kit::Image::filled(kAccentPressed), Control::Highlighted);
    button->setTitleColor(Qt::white, Control::Normal);
    QColor faded(Qt::white);
    faded.setAlphaF(0.5f);
    button->setTitleColor(faded, Control::Disabled);
    return button;
}

// Outlined variant: Normal has only the 2-point accent border and an accent title. Only the
// Selected state gets a background image, a translucent fill with alpha 30 of 255, so selection
// shows as a faint tint inside the border.
kit::Button* ghostButton(const QString& title, QWidget* parent) {
    auto* button = new kit::Button(parent);
    button->setTitle(title);
    button->setFont(lato(15, QFont::Bold));
    button->setFixedHeight(40);
    button->setCornerRadius(20);
    button->setBorderWidth(2);
    button->setBorderColor(kAccent);
    button->setClipsToBounds(true);
    button->setTitleColor(kAccent, Control::Normal);
    button->setBackgroundImage(kit::Image::filled(QColor(0, 0xa6, 0x96, 30)), Control::Selected);
    return button;
}

/// A drawn map pin at the device scale.
kit::Image pinImage(const QSizeF& size, qreal scale, const QColor& color) {
    // The bitmap is sized in device pixels and tagged with the scale, so the painter works in
    // points. A 14×20 pin at scale 2 becomes a 28×40 pixel image that still lays out as 14×20.
    QImage bitmap((size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    bitmap.setDevicePixelRatio(scale);
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath pin;
    // The outline starts at the bottom tip and curves up the left side to (0, w/2). It then arcs
    // over the top of the w×w square from 180° back to 0°, and curves down the right side to the
    // tip again.
    pin.moveTo(w / 2, h);
    pin.cubicTo(w * 0.1, h * 0.55, 0, h * 0.4, 0, w / 2);
    pin.arcTo(QRectF(0, 0, w, w), 180, -180);
    pin.cubicTo(w, h * 0.4, w * 0.9, h * 0.55, w / 2, h);
    painter.fillPath(pin, color);
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    // White dot at the centre of the round head, with a radius of 18 % of the width.
    painter.drawEllipse(QPointF(w / 2, w / 2), w * 0.18, w * 0.18);
    painter.end();
    return kit::Image(bitmap, scale);
}

/// A white check mark in a circle, the custom view of a finished overlay.
kit::ImageView* checkMark(qreal scale) {
    // 37 points square. The circle is inset by 1.5, so with the 2.5-wide pen its stroke runs from
    // 0.25 to 36.75 and stays inside the 37-point bitmap.
    const QSizeF size(37, 37);
    QImage bitmap((size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    bitmap.setDevicePixelRatio(scale);
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawEllipse(QRectF(1.5, 1.5, 34, 34));
    painter.drawPolyline(QPolygonF({QPointF(11, 19), QPointF(16.5, 24.5), QPointF(26, 13)}));
    painter.end();
    // The view is created without a parent; its caller decides where it goes.
    auto* view = new kit::ImageView(kit::Image(bitmap, scale));
    view->resize(37, 37);
    return view;
}

// Both widgets get stretch 1, so they split the row's width equally, 12 points apart. The layout
// has no parent until the caller adds it to another layout.
QHBoxLayout* row(QWidget* left, QWidget* right) {
    auto* layout = new QHBoxLayout;
    layout->setSpacing(12);
    layout->addWidget(left, 1);
    layout->addWidget(right, 1);
    return layout;
}

kit::Switch* toggle(bool on, QWidget* parent) {
    auto* toggle = new kit::Switch(parent);
    toggle->setOn(on);
    toggle->setOnTintColor(kAccent);
    return toggle;
}

/// The gallery screen: the controls in their states on a phone-sized window.
std::unique_ptr<QWidget> makeGallery(const kit::DeviceProfile& profile) {
    // The window is fixed to the profile's size, and every widget below is parented to it, so
    // releasing the returned pointer tears the whole gallery down.
    auto window = std::make_unique<kit::View>();
    window->setBackgroundColor(kScreen);
    window->setFixedSize(profile.size());
    auto* page = new QVBoxLayout(window.get());
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(navigationBar(QStringLiteral("Controls"), window.get()));

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 14, 16, 16);
    body->setSpacing(8);
    page->addLayout(body);

    body->addWidget(sectionTitle(QStringLiteral("Buttons"), window.get()));
    auto* normal = pillButton(QStringLiteral("BOOK A TAXI"), window.get());
    body->addWidget(normal);
    auto* pressed = pillButton(QStringLiteral("PRESSED"), window.get());
    // The pressed and disabled states are forced directly, so the shot shows them without any
    // input.
    pressed->setHighlighted(true);
    auto* disabled = pillButton(QStringLiteral("DISABLED"), window.get());
    disabled->setEnabled(false);
    body->addLayout(row(pressed, disabled));
    auto* ghost = ghostButton(QStringLiteral("GHOST"), window.get());
    auto* selected = ghostButton(QStringLiteral("SELECTED"), window.get());
    selected->setSelected(true);
    body->addLayout(row(ghost, selected));
    auto* withImage = new kit::Button(window.get());
    withImage->setTitle(QStringLiteral("Pick up here"));
    withImage->setFont(lato(15, QFont::DemiBold));
    withImage->setTitleColor(kTextDark, Control::Normal);
    // The pin is drawn at the profile's scale, so it stays sharp in the saved shot at that
    // device's pixel density.
    withImage->setImage(pinImage({14, 20}, profile.scale, kAccent), Control::Normal);
    withImage->setImageEdgeInsets(QMarginsF(0, 0, 8, 0));
    withImage->setTitleEdgeInsets(QMarginsF(8, 0, 0, 0));
    withImage->setBackgroundColor(Qt::white);
    withImage->setCornerRadius(6);
    withImage->setBorderWidth(1);
    withImage->setBorderColor(kHairline);
    withImage->setFixedHeight(40);
    body->addWidget(withImage);

    body->addSpacing(4);
    body->addWidget(sectionTitle(QStringLiteral("Labels"), window.get()));
    body->addWidget(
        label(QStringLiteral("Your taxi is on its way"), lato(20, QFont::DemiBold), kTextDark, window.get()));
    auto* details =
        label(QStringLiteral("The driver arrives at Storgatan 12 in about five minutes. Please be "
                             "ready at the main entrance with your luggage."),
              lato(14), kTextLight, window.get());
    // Two lines is less than this paragraph needs at these widths, so the shot shows how the label
    // handles overflow.
    details->setNumberOfLines(2);
    body->addWidget(details);
    kit::AttributedString registerText(QStringLiteral("New here? Register"));
    kit::TextAttributes action;
    action.font = lato(14, QFont::Bold);
    action.foregroundColor = kAccent;
    // In "New here? Register", offset 10 is the "R" after "New here? ", and length 8 covers
    // "Register". Only that word gets the bold accent attributes.
    registerText.addAttributes(action, 10, 8);
    // Created with empty text; the attributed string set next supplies the visible content.
    auto* attributed = label(QString(), lato(14), kTextLight, window.get());
    attributed->setAttributedText(registerText);
    body->addWidget(attributed);

    body->addSpacing(4);
    body->addWidget(sectionTitle(QStringLiteral("Switches and activity"), window.get()));
    auto* activity = new QHBoxLayout;
    activity->setSpacing(14);
    activity->addWidget(toggle(true, window.get()));
    activity->addWidget(toggle(false, window.get()));
    activity->addStretch(1);
    // The gray style sits directly on the light screen. The white large style further down needs
    // the dark rounded square behind it to be visible.
    auto* gray = new kit::ActivityIndicator(kit::ActivityIndicator::Style::Gray, window.get());
    gray->startAnimating();
    activity->addWidget(gray);
    auto* dark = new kit::View(window.get());
    dark->setBackgroundColor(kBrand);
    dark->setCornerRadius(8);
    dark->setFixedSize(48, 48);
    auto* large = new kit::ActivityIndicator(kit::ActivityIndicator::Style::WhiteLarge, dark);
    // At 37 points the indicator, placed at (5, 5), leaves 5 points above and left and 6 below and
    // right inside the 48-point square.
    large->setGeometry(5, 5, 37, 37);
    large->startAnimating();
    activity->addWidget(dark);
    // The pin is drawn 28×40 but the view is 28×44. AspectFit scales it without distortion,
    // leaving spare vertical room instead of stretching it.
    auto* pin = new kit::ImageView(pinImage({28, 40}, profile.scale, kBrand), window.get());
    pin->setContentMode(kit::ImageView::ContentMode::AspectFit);
    pin->setFixedSize(28, 44);
    activity->addWidget(pin);
    body->addLayout(activity);
    body->addStretch(1);
    return window;
}

// Each test below repeats its work once per profile name, building a separate gallery for each.
const QStringList kShotProfiles = {QStringLiteral("320x568"), QStringLiteral("414x736")};

} // namespace

TEST(KitControlsShots, ControlsInTheirStates) {
    for (const QString& name : kShotProfiles) {
        const kit::DeviceProfile profile = kit::DeviceProfile::named(name);
        std::unique_ptr<QWidget> gallery = makeGallery(profile);
        gallery->show();
        // A quarter second is let pass before saving, so the animated indicators and the layout
        // have moved on from their first frame.
        testsupport::advance(0.25);
        saveShot(*gallery, profile, QStringLiteral("kit-controls"));
    }
}

TEST(KitControlsShots, ProgressOverlayWithLabel) {
    for (const QString& name : kShotProfiles) {
        const kit::DeviceProfile profile = kit::DeviceProfile::named(name);
        std::unique_ptr<QWidget> gallery = makeGallery(profile);
        gallery->show();
        // The overlay is shown animated, so time is advanced by its fade duration before the first
        // shot, letting it reach full opacity.
        auto* hud = kit::ProgressHUD::showHUDAddedTo(gallery.get(), true);
        hud->setLabelText(QStringLiteral("Booking your taxi"));
        hud->setLabelFont(lato(16, QFont::Bold));
        testsupport::advance(kit::ProgressHUD::kFadeSeconds);
        saveShot(*gallery, profile, QStringLiteral("kit-hud"));

        // The same overlay is switched to a custom view with the check mark and a new label. The
        // second shot is saved straight away, with no further wait.
        hud->setMode(kit::ProgressHUD::Mode::CustomView);
        hud->setCustomView(checkMark(profile.scale));
        hud->setLabelText(QStringLiteral("Booked"));
        saveShot(*gallery, profile, QStringLiteral("kit-hud-done"));
    }
}
