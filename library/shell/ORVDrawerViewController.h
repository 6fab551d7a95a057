#pragma once

#include "shell/ORVDrawerOverlayView.h"
#include "ui/modal/ORVDrawer.h"

#include "kit/ui/ViewController.h"

#include <QPointer>
#include <memory>

namespace kit {
class GestureRecognizer;
class PanGestureRecognizer;
class TapGestureRecognizer;
} // namespace kit

/// A menu that slides in from the left over a content screen, with the content dimmed while
/// the menu is out. Offset -menuSize is closed, 0 is open; the status bar hides while open.
class ORVDrawerViewController : public kit::ViewController, public ORVDrawer {
    Q_OBJECT
public:
    static constexpr double kAnimationDuration = 0.25;
    /// A last pan step of at least this many points decides the release by its direction.
    static constexpr double kReleaseStep = 3;

    explicit ORVDrawerViewController(ORVDrawerOverlayView* overlay);
    ~ORVDrawerViewController() override;

    void openMenuWithAnimation(bool animated);
    void closeMenuWithAnimation(bool animated);
    void toggleMenuWithAnimation(bool animated);
    void setMenuSize(double menuSize);
    double menuSize() const { return m_menuSize; }
    void setEnableInteractivePan(bool enabled);
    bool isInteractivePanEnabled() const;

    std::shared_ptr<kit::ViewController> contentViewController() const override { return m_content; }
    void setContentViewController(const std::shared_ptr<kit::ViewController>& viewController);
    std::shared_ptr<kit::ViewController> menuViewController() const { return m_menu; }
    void setMenuViewController(const std::shared_ptr<kit::ViewController>& viewController);

    /// Moves the menu to `offset` (clamped to -menuSize..0), animated unless `animated` is 0.
    void setMenuOffset(double offset, int animated);
    /// The menu's x position now.
    double menuOffset() const;
    ORVDrawerOverlayView* overlay() const { return m_overlay; }

    void didPan(kit::GestureRecognizer& recognizer);
    void didTap(kit::GestureRecognizer& recognizer);
    void hideStatusBar() { statusBar(true); }
    void showStatusBar() { statusBar(false); }
    void statusBar(bool hidden);

Q_SIGNALS:
    /// The menu is about to come out: opened, or pulled by a pan.
    void menuWillShow();

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void insertChild(const std::shared_ptr<kit::ViewController>& child);
    void removeChild(const std::shared_ptr<kit::ViewController>& child);
    void layoutChildren();
    QRect menuFrame(double offset);

    QPointer<ORVDrawerOverlayView> m_overlay;
    std::shared_ptr<kit::ViewController> m_content;
    std::shared_ptr<kit::ViewController> m_menu;
    double m_menuSize = 270;
    double m_touchBegunOffset = 0;
    double m_touchLastX = 0;
    double m_velocity = 0;
    QPointer<kit::TapGestureRecognizer> m_tapRecognizer;
    QPointer<kit::PanGestureRecognizer> m_panRecognizer;
};
