/*
 * Hosts a content screen and a slide-in menu as child controllers in one view, with the dimming
 * overlay between them. The two setters swap children, and layoutChildren fits the children to the
 * view on load and on each resize. setMenuOffset is the one path that moves the menu and drives
 * the overlay, whether it is called by open, close, toggle, the pan or the tap. The menu's x
 * position is the shared state: menuOffset reads it back, and the pan starts from it.
 */
#include "shell/ORVDrawerViewController.h"

#include "shell/ORVDrawerOverlayView.h"

#include "kit/ui/Application.h"
#include "kit/ui/Window.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/gestures/PanGestureRecognizer.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>

ORVDrawerViewController::ORVDrawerViewController(ORVDrawerOverlayView* overlay) : m_overlay(overlay) {}

ORVDrawerViewController::~ORVDrawerViewController() = default;

void ORVDrawerViewController::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    // The filter catches this view's resizes so the children are refitted; the overlay is adopted
    // here and stays hidden until the menu has progress.
    view()->installEventFilter(this);
    m_overlay->setParent(view());
    m_overlay->hide();
    // A tap on the overlay, which is visible only while the menu is out, closes the menu; the pan
    // works over the whole view.
    m_tapRecognizer = new kit::TapGestureRecognizer(this, [this](kit::GestureRecognizer& r) { didTap(r); });
    m_tapRecognizer->setParent(m_overlay);
    kit::GestureRecognizer::addGestureRecognizer(m_overlay, m_tapRecognizer);
    m_panRecognizer = new kit::PanGestureRecognizer(this, [this](kit::GestureRecognizer& r) { didPan(r); });
    m_panRecognizer->setParent(view());
    kit::GestureRecognizer::addGestureRecognizer(view(), m_panRecognizer);
    layoutChildren();
}

bool ORVDrawerViewController::eventFilter(QObject* watched, QEvent* event) {
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize) {
        layoutChildren();
    }
    return kit::ViewController::eventFilter(watched, event);
}

void ORVDrawerViewController::layoutChildren() {
    const QRect bounds = view()->rect();
    if (m_content) {
        m_content->view()->setGeometry(bounds);
    }
    m_overlay->setGeometry(bounds);
    if (m_menu) {
        QWidget* menu = m_menu->view();
        // Keeps the menu's current x, so an open or half-open menu stays where it is; only its
        // width and height are refitted.
        menu->setGeometry(menu->x(), 0, static_cast<int>(m_menuSize), bounds.height());
    }
}

QRect ORVDrawerViewController::menuFrame(double offset) {
    return QRect(static_cast<int>(std::lround(offset)), 0, static_cast<int>(m_menuSize),
                 isViewLoaded() ? view()->height() : 0);
}

void ORVDrawerViewController::openMenuWithAnimation(bool animated) {
    Q_EMIT menuWillShow();
    hideStatusBar();
    setMenuOffset(0, animated ? 1 : 0);
}

void ORVDrawerViewController::closeMenuWithAnimation(bool animated) {
    showStatusBar();
    setMenuOffset(-m_menuSize, animated ? 1 : 0);
}

void ORVDrawerViewController::toggleMenuWithAnimation(bool animated) {
    // Any position right of fully closed, even a sliver, counts as open, so the toggle closes it.
    if (menuOffset() > -m_menuSize) {
        closeMenuWithAnimation(animated);
    } else {
        openMenuWithAnimation(animated);
    }
}

void ORVDrawerViewController::setMenuSize(double menuSize) {
    m_menuSize = menuSize;
    m_overlay->drawerMenuSizeChanged(menuSize);
    if (isViewLoaded()) {
        if (m_menu) {
            m_menu->view()->setGeometry(menuFrame(-m_menuSize));
        }
        layoutChildren();
    }
}

void ORVDrawerViewController::setEnableInteractivePan(bool enabled) {
    loadViewIfNeeded();
    m_panRecognizer->setEnabled(enabled);
}

bool ORVDrawerViewController::isInteractivePanEnabled() const {
    return m_panRecognizer && m_panRecognizer->isEnabled();
}

void ORVDrawerViewController::insertChild(const std::shared_ptr<kit::ViewController>& child) {
    loadViewIfNeeded();
    // Appearance callbacks are forwarded only while this controller is on screen, so a child added
    // off screen is not told that it appears.
    const bool visible = isAppearedOrAppearing();
    if (visible) {
        child->beginAppearanceTransition(true, false);
    }
    addChildViewController(child);
    child->view()->setParent(view());
    child->view()->show();
    if (visible) {
        child->endAppearanceTransition();
    }
}

void ORVDrawerViewController::removeChild(const std::shared_ptr<kit::ViewController>& child) {
    if (!child) {
        return;
    }
    const bool visible = isAppearedOrAppearing();
    if (visible) {
        child->beginAppearanceTransition(false, false);
    }
    child->view()->hide();
    child->view()->setParent(nullptr);
    child->removeFromParentViewController();
    if (visible) {
        child->endAppearanceTransition();
    }
}

void ORVDrawerViewController::setContentViewController(
    const std::shared_ptr<kit::ViewController>& viewController) {
    removeChild(m_content);
    m_content = viewController;
    insertChild(m_content);
    m_content->view()->setGeometry(view()->rect());
    // Lowered beneath the overlay and the menu, which are siblings in the same view.
    m_content->view()->lower();
}

void ORVDrawerViewController::setMenuViewController(
    const std::shared_ptr<kit::ViewController>& viewController) {
    removeChild(m_menu);
    m_menu = viewController;
    insertChild(m_menu);
    m_menu->view()->setGeometry(menuFrame(-m_menuSize));
    // Raised so the menu draws above the overlay; it starts closed at -menuSize.
    m_menu->view()->raise();
}

double ORVDrawerViewController::menuOffset() const {
    return m_menu && isViewLoaded() ? m_menu->view()->x() : -m_menuSize;
}

void ORVDrawerViewController::setMenuOffset(double offset, int animated) {
    offset = std::clamp(offset, -m_menuSize, 0.0);
    // Example with menuSize 270: offset -135 gives progress 0.5, so the overlay's alpha becomes
    // 0.25.
    const double progress = std::clamp(offset / m_menuSize + 1, 0.0, 1.0);
    // The overlay is updated even without a menu, over the same duration as the menu's slide.
    m_overlay->drawerMenuChangedProgress(progress, animated != 0 ? kAnimationDuration : 0);
    if (!m_menu) {
        return;
    }
    QWidget* menu = m_menu->view();
    if (animated == 0) {
        kit::Animator::shared().cancelAll(menu);
        m_overlay->setVisible(progress > 0);
        menu->setGeometry(menuFrame(offset));
        return;
    }
    // When opening, the overlay must show before the slide starts; when closing, it stays visible
    // until the animation ends.
    if (progress > 0) {
        m_overlay->show();
        menu->raise();
    }
    kit::Animator::shared().cancelAll(menu);
    kit::AnimationOptions options;
    options.duration = kAnimationDuration;
    // The guarded pointer lets the completion skip hiding if the overlay was destroyed meanwhile.
    QPointer<ORVDrawerOverlayView> overlay = m_overlay;
    kit::Animator::shared().animate(options, {kit::AnimatedChange::frame(menu, menuFrame(offset))},
                                    [overlay, progress](bool) {
                                        if (overlay && progress <= 0) {
                                            overlay->hide();
                                        }
                                    });
}

void ORVDrawerViewController::didPan(kit::GestureRecognizer& recognizer) {
    auto& pan = static_cast<kit::PanGestureRecognizer&>(recognizer);
    // The translation is the finger's x movement since the pan began, in this view's points.
    const double t = pan.translationInView(view()).x();
    switch (pan.state()) {
    case kit::GestureRecognizer::State::Began:
        // Running slides and fades are cancelled so the drag continues from wherever the menu is
        // now; menuWillShow fires only for a pull from fully closed.
        m_touchBegunOffset = menuOffset();
        if (m_touchBegunOffset <= -m_menuSize) {
            Q_EMIT menuWillShow();
        }
        m_velocity = 0;
        m_touchLastX = t;
        if (m_menu) {
            kit::Animator::shared().cancelAll(m_menu->view());
        }
        kit::Animator::shared().cancelAll(m_overlay->transparentOverlayView());
        break;
    case kit::GestureRecognizer::State::Changed:
        // The velocity is only the last step's x change, and it is read at release.
        m_velocity = t - m_touchLastX;
        m_touchLastX = t;
        setMenuOffset(t + m_touchBegunOffset, 0);
        break;
    case kit::GestureRecognizer::State::Ended:
    case kit::GestureRecognizer::State::Cancelled:
    case kit::GestureRecognizer::State::Failed:
        // A rightward last step above kReleaseStep opens; any other step of at least kReleaseStep
        // in size closes, and a slower release settles by position. Example: with menuSize 270 and
        // width 400, offset -100 leaves 170 points showing, under half of 400, so the menu closes.
        if (m_velocity > kReleaseStep) {
            openMenuWithAnimation(true);
        } else if (std::abs(m_velocity) >= kReleaseStep) {
            closeMenuWithAnimation(true);
        } else if (menuOffset() + m_menuSize > view()->width() / 2.0) {
            openMenuWithAnimation(true);
        } else {
            closeMenuWithAnimation(true);
        }
        break;
    case kit::GestureRecognizer::State::Possible:
        break;
    }
}

void ORVDrawerViewController::didTap(kit::GestureRecognizer& recognizer) {
    // Only a recognized tap acts, closing the menu animated as closeMenuWithAnimation does.
    if (recognizer.state() != kit::GestureRecognizer::Recognized) {
        return;
    }
    showStatusBar();
    setMenuOffset(-m_menuSize, 1);
}

void ORVDrawerViewController::statusBar(bool hidden) {
    // Hides or shows the status bar for the whole application, not for one screen.
    kit::Application::sharedApplication().setStatusBarHidden(hidden);
}
