#pragma once

#include "kit/ui/Appearance.h"
#include "kit/ui/Application.h"
#include "kit/ui/StatusBar.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "support/Shots.h"

#include <QColor>
#include <QImage>
#include <QVBoxLayout>

/// The colours of the kit's gallery pages, which stand in for screens of an application.
namespace gallery {

/// The controls and map pages: a dark brand with a teal accent on a light grey screen.
namespace controls {
inline const QColor kBrand(0x1d, 0x24, 0x2e);
inline const QColor kAccent(0x00, 0xa6, 0x96);
inline const QColor kAccentPressed(0x00, 0x80, 0x74);
inline const QColor kScreen(0xf4, 0xf5, 0xf7);
inline const QColor kTextDark(0x22, 0x2b, 0x36);
inline const QColor kTextLight(0x8a, 0x94, 0xa1);
inline const QColor kHairline(0xdd, 0xe1, 0xe6);

/// A navigation bar drawn in plain views: the brand colour under a centred title.
inline kit::View* navigationBar(const QString& title, QWidget* parent) {
    auto* bar = new kit::View(parent);
    bar->setBackgroundColor(kBrand);
    bar->setFixedHeight(64);
    auto* layout = new QVBoxLayout(bar);
    layout->setContentsMargins(16, 20, 16, 0);
    auto* titleLabel = testsupport::label(title, testsupport::lato(17, QFont::DemiBold), Qt::white, bar);
    titleLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(titleLabel);
    return bar;
}
} // namespace controls

/// The navigation and scrolling pages: dark bars with an amber accent over grouped tables.
namespace navigation {
inline const QColor kBarColour(0x1d, 0x24, 0x2e);
inline const QColor kAccent(0xf5, 0xa6, 0x23);
inline const QColor kPage(0xef, 0xef, 0xf4);
inline const QColor kTextDark(0x33, 0x33, 0x33);
inline const QColor kTextLight(0x8e, 0x8e, 0x93);
inline const QColor kLine(0xd6, 0xd6, 0xd6);

/// Dark bars tinted with the accent, white titles, light status-bar text.
inline void useDarkBars() {
    kit::Appearance& appearance = kit::Appearance::sharedAppearance();
    appearance.navigationBar.barTintColor = kBarColour;
    appearance.navigationBar.tintColor = kAccent;
    appearance.navigationBar.titleColor = Qt::white;
    appearance.navigationBar.shadowImage = QImage();
    kit::Application::sharedApplication().setStatusBarStyle(kit::StatusBar::Style::LightContent);
}
} // namespace navigation

} // namespace gallery
