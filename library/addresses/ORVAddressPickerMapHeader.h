#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>
#include <memory>
#include <vector>

class ORVMapAddressPickerViewController;
class ORVMapButton;
class ORVTriangle;
class QWidget;
namespace kit {
class ActivityIndicator;
struct AnimatedChange;
class Button;
class ImageView;
class Label;
class SearchBar;
class TableView;
class View;
class ViewController;
} // namespace kit

/// The address picker's map header: a strip of map under the search bar at the top of the
/// picker's table, which opens to the whole screen and closes again, each in two stages on
/// `kit::Animator`. Opening first grows the header to the screen while the bar over the map
/// slides in and the navigation bar hides, then raises the card under the map and fades in the
/// my-position button; closing runs the stages the other way round. The views come from the
/// picker's layout; this places them from a few offsets (the overlays glide from where they stood
/// to where the new offsets put them) and switches the embedded map picker on and off.
class ORVAddressPickerMapHeader : public QObject {
    Q_OBJECT
public:
    static constexpr double kHeaderHeight = 194;
    static constexpr double kSearchBarHeight = 44;
    static constexpr double kMapAnimationDuration = 0.3;

    /// The picker's views the header places.
    struct Views {
        QPointer<kit::TableView> tableView;
        QPointer<QWidget> tableHeaderView;
        QPointer<kit::SearchBar> searchBar;
        QPointer<QWidget> searchBarBackdrop;
        QPointer<QWidget> mapViewContainerView;
        QPointer<ORVMapButton> selectStreetOnMapIndicatorButton;
        QPointer<kit::View> mapTopContainerView;
        QPointer<kit::Button> closeButton;
        QPointer<kit::Label> mapTopContainerViewTitleLabel;
        QPointer<kit::View> mapBottomContainerView;
        QPointer<ORVTriangle> mapBottomContainerViewTopTriangle;
        QPointer<kit::ActivityIndicator> addressLoadingActivityIndicatorView;
        QPointer<kit::ImageView> mapAddressIconImageView;
        QPointer<kit::Label> addressLabel;
        QPointer<kit::View> confirmButtonContainerView;
        QPointer<kit::Button> confirmButton;
        QPointer<kit::Button> myPositionButton;
    };

    /// A header over `picker`'s views; `picker` lends its view's bounds and its navigation bar.
    ORVAddressPickerMapHeader(kit::ViewController& picker, Views views);

    /// The embedded map picker the header switches on when open and off when closed.
    void setMapPicker(const std::shared_ptr<ORVMapAddressPickerViewController>& mapPicker) {
        m_mapPicker = mapPicker;
    }

    bool isOpen() const { return m_open; }
    /// Opens or closes the map; a newer call takes the views over from one still running.
    void setOpen(bool open, bool animated);
    /// Places the table, the strip and the overlays over the picker's view from the offsets.
    void layoutViews();

private:
    void layoutMapStrip();
    void setHeaderHeight(double height);
    kit::AnimatedChange headerHeightChange(double height);
    std::vector<kit::AnimatedChange> overlayGlides(const std::function<void()>& change);
    void runMapStage(bool animated, std::vector<kit::AnimatedChange> changes,
                     const std::function<void()>& then);
    void setNavigationBarHidden(bool hidden);
    void openMap(bool animated);
    void closeMap(bool animated);
    void finishOpening();
    void finishClosing();

    QPointer<kit::ViewController> m_picker;
    Views m_views;
    std::weak_ptr<ORVMapAddressPickerViewController> m_mapPicker;
    bool m_open = false;
    int m_generation = 0;
    /// Top of the map strip in the header: the search bar's height while closed, 0 while open.
    double m_mapTopOffset = 0;
    /// Top of the bar over the open map: above the screen while closed.
    double m_mapTopBarOffset = 0;
    /// Room between the card's bottom and the screen's: negative puts it below the screen.
    double m_mapBottomOffset = 0;
};
