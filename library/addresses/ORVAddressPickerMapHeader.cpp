/*
 * Places the address picker's map views from three offsets and runs the map's opening and closing
 * as two chained stages on kit::Animator. setOpen raises a generation counter and starts openMap
 * or closeMap. Each stage gathers AnimatedChange steps: overlay glides from overlayGlides, the
 * header height from headerHeightChange, and fades. runMapStage starts the next stage, or the
 * finishing step, only if no newer setOpen came in the meantime. layoutViews and layoutMapStrip
 * read m_mapTopOffset, m_mapTopBarOffset and m_mapBottomOffset, so every change of placing is made
 * by moving an offset and laying out again.
 */
#include "addresses/ORVAddressPickerMapHeader.h"

#include "addresses/ORVMapAddressPickerViewController.h"
#include "addresses/ORVMapButton.h"
#include "ui/views/ORVTriangle.h"

#include "kit/ui/NavigationController.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/animation/AnimatedChange.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/ActivityIndicator.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/controls/WidgetAlpha.h"
#include "kit/ui/map/MapView.h"
#include "kit/ui/search/SearchBar.h"
#include "kit/ui/table/TableView.h"

#include <cmath>

namespace {
constexpr double kMapTopBarHeight = 64;
constexpr double kCardHeight = 130;
constexpr double kCardMargin = 12;
constexpr double kTriangleHeight = 10;
constexpr double kMyPositionSize = 44;
// Negated into m_mapBottomOffset while open, which lifts the card 20 above the screen's bottom.
constexpr double kCardBottomOpen = -20;
} // namespace

ORVAddressPickerMapHeader::ORVAddressPickerMapHeader(kit::ViewController& picker, Views views)
    : QObject(&picker), m_picker(&picker), m_views(std::move(views)) {}

// ---- placing ----

void ORVAddressPickerMapHeader::layoutMapStrip() {
    const Views& v = m_views;
    const int headerWidth = m_picker->view()->width();
    if (v.tableHeaderView->width() != headerWidth) {
        v.tableHeaderView->resize(headerWidth, v.tableHeaderView->height());
    }
    // The search bar is sized here only while it sits in the header; while it is parented
    // elsewhere, this layout leaves it alone.
    if (v.searchBar->parentWidget() == v.tableHeaderView) {
        v.searchBar->resize(headerWidth, int(kSearchBarHeight));
    }
    // The strip starts at m_mapTopOffset: 44 while closed leaves the search bar above it, and 0
    // while open lets the map cover the whole header. The height is clamped at zero, so a header
    // shorter than the offset gives an empty strip rather than a negative one.
    const int containerTop = int(m_mapTopOffset);
    v.mapViewContainerView->setGeometry(0, containerTop, headerWidth,
                                        std::max(0, v.tableHeaderView->height() - containerTop));
    // The embedded map picker's view fills the strip once that view is loaded; lock() gives null
    // once the map picker is gone.
    if (const auto mapPicker = m_mapPicker.lock(); mapPicker && mapPicker->isViewLoaded()) {
        mapPicker->view()->setGeometry(v.mapViewContainerView->rect());
    }
    // The pill keeps its preferred width and a fixed height of 32, and is centred both across the
    // header and down the strip.
    const QSize pill = v.selectStreetOnMapIndicatorButton->sizeHint();
    v.selectStreetOnMapIndicatorButton->setGeometry(
        (headerWidth - pill.width()) / 2, (v.mapViewContainerView->height() - 32) / 2, pill.width(), 32);
}

void ORVAddressPickerMapHeader::layoutViews() {
    // Nothing is placed before the picker's view is loaded and its table is bound.
    if (!m_picker || !m_picker->isViewLoaded() || !m_views.tableView) {
        return;
    }
    const Views& v = m_views;
    const QRect bounds = m_picker->view()->rect();
    v.tableView->setGeometry(bounds);
    // The backdrop sits 40 above the view's top and reaches 1 into it. It is lowered under its
    // siblings, so it only shows where the table is pulled down past its top.
    v.searchBarBackdrop->setGeometry(0, -40, bounds.width(), 41);
    v.searchBarBackdrop->lower();

    layoutMapStrip();

    // The bar over the map sits at m_mapTopBarOffset: 0 puts it on screen, and -128 (twice its
    // height) puts it well above the screen.
    v.mapTopContainerView->setGeometry(0, int(std::lround(m_mapTopBarOffset)), bounds.width(),
                                       int(kMapTopBarHeight));
    v.closeButton->setGeometry(0, int(kMapTopBarHeight) - 44, 52, 44);
    v.mapTopContainerViewTitleLabel->setGeometry(52, int(kMapTopBarHeight) - 44, bounds.width() - 104, 44);

    const int cardWidth = bounds.width() - int(2 * kCardMargin);
    // For example, in an 800 tall view: open (offset 20) gives cardY 800 - 130 - 20 = 650; closed
    // (offset -140) gives 810, so the card, and the triangle at 800, lie just below the screen.
    const int cardY = int(std::lround(bounds.height() - kCardHeight - m_mapBottomOffset));
    v.mapBottomContainerView->setGeometry(int(kCardMargin), cardY, cardWidth, int(kCardHeight));
    // The 20 wide triangle is centred on the card and sits directly on its top edge.
    v.mapBottomContainerViewTopTriangle->setGeometry(int(kCardMargin) + cardWidth / 2 - 10,
                                                     cardY - int(kTriangleHeight), 20, int(kTriangleHeight));
    v.mapBottomContainerViewTopTriangle->raise();
    v.mapAddressIconImageView->move(16, 24);
    v.addressLoadingActivityIndicatorView->setGeometry(12, 20, 30, 30);
    v.addressLabel->setGeometry(52, 16, cardWidth - 68, 40);
    v.confirmButtonContainerView->setGeometry(0, int(kCardHeight) - 58, cardWidth, 58);
    v.confirmButton->setGeometry(v.confirmButtonContainerView->rect());
    // The my-position button keeps 16 from the right edge and floats 24 above the card, so it
    // rises and sinks together with the card.
    v.myPositionButton->setGeometry(bounds.width() - int(kMyPositionSize) - 16,
                                    cardY - int(kMyPositionSize) - 24, int(kMyPositionSize),
                                    int(kMyPositionSize));
}

// ---- the two stages ----

void ORVAddressPickerMapHeader::setHeaderHeight(double height) {
    m_views.tableHeaderView->resize(m_views.tableHeaderView->width(), int(std::lround(height)));
    // Setting the header again makes the table take the new height and move its rows with it on
    // every animation step.
    m_views.tableView->setTableHeaderView(m_views.tableHeaderView);
    layoutMapStrip();
}

kit::AnimatedChange ORVAddressPickerMapHeader::headerHeightChange(double height) {
    // The header grows or shrinks and the rows under it follow on every step.
    kit::AnimatedChange change;
    change.target = m_views.tableHeaderView.data();
    change.key = "headerHeight";
    change.to = height;
    QPointer<QWidget> header = m_views.tableHeaderView;
    // The getter and setter hold weak pointers, so an animation that outlives the header view
    // reads 0, and one that outlives this object writes nothing.
    change.get = [header] { return QVariant(header ? double(header->height()) : 0.0); };
    QPointer<ORVAddressPickerMapHeader> weakSelf(this);
    change.set = [weakSelf](const QVariant& value) {
        if (weakSelf) {
            weakSelf->setHeaderHeight(value.toDouble());
        }
    };
    return change;
}

std::vector<kit::AnimatedChange>
ORVAddressPickerMapHeader::overlayGlides(const std::function<void()>& change) {
    // The overlays are placed from the offsets: the change moves the offsets, and each overlay
    // that the new placing moves glides there from where it stood.
    const QList<QWidget*> overlays{m_views.mapTopContainerView.data(), m_views.mapBottomContainerView.data(),
                                   m_views.mapBottomContainerViewTopTriangle.data(),
                                   m_views.myPositionButton.data()};
    // Geometries are recorded before the change. After the new layout, each overlay that moved is
    // put back where it stood, so its frame step starts there. Overlays whose place did not change
    // get no step.
    QList<QRect> before;
    for (const QWidget* overlay : overlays) {
        before << overlay->geometry();
    }
    change();
    layoutViews();
    std::vector<kit::AnimatedChange> glides;
    for (qsizetype index = 0; index < overlays.size(); ++index) {
        QWidget* overlay = overlays[index];
        const QRect target = overlay->geometry();
        if (target != before[index]) {
            overlay->setGeometry(before[index]);
            glides.push_back(kit::AnimatedChange::frame(overlay, target));
        }
    }
    return glides;
}

void ORVAddressPickerMapHeader::runMapStage(bool animated, std::vector<kit::AnimatedChange> changes,
                                            const std::function<void()>& then) {
    // Without animation, each step's setter runs at once, skipping steps whose target view is
    // gone. The next stage then follows synchronously, so the whole open or close finishes inside
    // the call.
    if (!animated) {
        for (const kit::AnimatedChange& change : changes) {
            if (change.target) {
                change.set(change.to);
            }
        }
        then();
        return;
    }
    // A newer opening or closing takes the views over; the older steps stop here.
    const int generation = m_generation;
    QPointer<ORVAddressPickerMapHeader> weakSelf(this);
    kit::AnimationOptions options;
    options.duration = kMapAnimationDuration;
    kit::Animator::shared().animate(options, std::move(changes), [weakSelf, generation, then](bool) {
        if (weakSelf && weakSelf->m_generation == generation) {
            then();
        }
    });
}

void ORVAddressPickerMapHeader::setNavigationBarHidden(bool hidden) {
    // Without a picker or a navigation controller there is no bar to change.
    if (const auto navigation = m_picker ? m_picker->navigationController() : nullptr) {
        navigation->setNavigationBarHidden(hidden);
    }
}

void ORVAddressPickerMapHeader::setOpen(bool open, bool animated) {
    m_open = open;
    // Raising the generation makes the completions of any stage still running from an earlier call
    // do nothing, so only this call's stages continue.
    ++m_generation;
    if (open) {
        openMap(animated);
    } else {
        closeMap(animated);
    }
}

void ORVAddressPickerMapHeader::openMap(bool animated) {
    const Views& v = m_views;
    if (const auto mapPicker = m_mapPicker.lock()) {
        mapPicker->mapView()->setShowsUserLocation(true);
    }
    // The strip covers the whole header and the pill vanishes at once. The bar is parked above the
    // screen and laid out there first, so its glide to 0 starts off screen.
    m_mapTopOffset = 0;
    kit::WidgetAlpha::setAlpha(v.selectStreetOnMapIndicatorButton, 0);
    m_mapTopBarOffset = -2 * kMapTopBarHeight;
    layoutViews();
    v.mapTopContainerView->raise();
    // The bar goes first: the picker gets its room, which the open map then fills.
    setNavigationBarHidden(true);
    // Scrolling to the top keeps the growing header aligned with the screen's top.
    v.tableView->setContentOffset(QPointF(0, 0));
    std::vector<kit::AnimatedChange> first = overlayGlides([this] { m_mapTopBarOffset = 0; });
    // The header grows to the picker view's full height.
    first.push_back(headerHeightChange(m_picker->view()->height()));
    first.push_back(kit::AnimatedChange::alpha(v.searchBar, 0));
    runMapStage(animated, std::move(first), [this, animated] {
        const Views& views = m_views;
        // The card, triangle and button were hidden when the map last closed. They are shown with
        // the button transparent, and raised in this order so the bar over the map ends up above
        // all of them.
        kit::WidgetAlpha::setAlpha(views.myPositionButton, 0);
        views.myPositionButton->show();
        views.mapBottomContainerView->show();
        views.mapBottomContainerViewTopTriangle->show();
        views.mapBottomContainerView->raise();
        views.mapBottomContainerViewTopTriangle->raise();
        views.myPositionButton->raise();
        views.mapTopContainerView->raise();
        std::vector<kit::AnimatedChange> second =
            overlayGlides([this] { m_mapBottomOffset = -kCardBottomOpen; });
        second.push_back(kit::AnimatedChange::alpha(views.myPositionButton, 1));
        runMapStage(animated, std::move(second), [this] { finishOpening(); });
    });
}

void ORVAddressPickerMapHeader::closeMap(bool animated) {
    const Views& v = m_views;
    if (const auto mapPicker = m_mapPicker.lock()) {
        // The map stops taking input before anything moves.
        mapPicker->setMapViewEnabled(false);
    }
    kit::WidgetAlpha::setAlpha(v.myPositionButton, 1);
    std::vector<kit::AnimatedChange> first =
        overlayGlides([this] { m_mapBottomOffset = -(kCardHeight + kTriangleHeight); });
    first.push_back(kit::AnimatedChange::alpha(v.myPositionButton, 0));
    runMapStage(animated, std::move(first), [this, animated] {
        const Views& views = m_views;
        // The strip drops back under the search bar and the bar over the map is placed at 0
        // without a glide. The second stage's glide then carries it up to -128.
        m_mapTopOffset = kSearchBarHeight;
        m_mapTopBarOffset = 0;
        layoutViews();
        setNavigationBarHidden(false);
        views.tableView->setContentOffset(QPointF(0, 0));
        std::vector<kit::AnimatedChange> second =
            overlayGlides([this] { m_mapTopBarOffset = -2 * kMapTopBarHeight; });
        // The header shrinks back to 194 while the search bar and the pill fade in.
        second.push_back(headerHeightChange(kHeaderHeight));
        second.push_back(kit::AnimatedChange::alpha(views.searchBar, 1));
        second.push_back(kit::AnimatedChange::alpha(views.selectStreetOnMapIndicatorButton, 1));
        runMapStage(animated, std::move(second), [this] { finishClosing(); });
    });
}

void ORVAddressPickerMapHeader::finishOpening() {
    if (const auto mapPicker = m_mapPicker.lock()) {
        // The map only takes input, and switches to its expanded mode, once both opening stages
        // are done.
        mapPicker->setMapViewEnabled(true);
        mapPicker->updateMapExpanded(true);
    }
    // The open map fills the header, so the table must not scroll it away.
    m_views.tableView->setScrollEnabled(false);
}

void ORVAddressPickerMapHeader::finishClosing() {
    if (const auto mapPicker = m_mapPicker.lock()) {
        // The strip shows the passenger's position, dot included.
        mapPicker->updateMapExpanded(false);
    }
    // The hidden overlays are shown again by the next opening before they glide in.
    m_views.mapBottomContainerView->hide();
    m_views.mapBottomContainerViewTopTriangle->hide();
    m_views.myPositionButton->hide();
    m_views.tableView->setScrollEnabled(true);
}
