// Screens, delegates and a dialog transition that write every life-cycle call into one log, so
// tests can compare the order of calls with what the screens expect.
#pragma once

#include "TextPrinter.h"
#include "kit/foundation/Scheduler.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationControllerDelegate.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/TransitionContext.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/ViewControllerAnimatedTransitioning.h"
#include "kit/ui/ViewControllerTransitioningDelegate.h"

#include <QStringList>
#include <QWidget>
#include <memory>

namespace uitest {

// A view controller that appends "name.call" to the shared log on load and on each appearance
// call. The log is held by reference, so it must outlive the screen.
class RecordingScreen : public kit::ViewController {
public:
    RecordingScreen(QString name, QStringList& log) : m_name(std::move(name)), m_log(log) {
        setTitle(m_name);
    }

    const QString& name() const { return m_name; }

protected:
    void viewDidLoad() override { record(QStringLiteral("viewDidLoad")); }
    // Each appearance override calls the base class first and records afterwards.
    void viewWillAppear(bool animated) override {
        kit::ViewController::viewWillAppear(animated);
        record(QStringLiteral("viewWillAppear"));
    }
    void viewDidAppear(bool animated) override {
        kit::ViewController::viewDidAppear(animated);
        record(QStringLiteral("viewDidAppear"));
    }
    void viewWillDisappear(bool animated) override {
        kit::ViewController::viewWillDisappear(animated);
        record(QStringLiteral("viewWillDisappear"));
    }
    void viewDidDisappear(bool animated) override {
        kit::ViewController::viewDidDisappear(animated);
        record(QStringLiteral("viewDidDisappear"));
    }

private:
    // Entries take the form "Root.viewWillAppear", which the tests compare against literally.
    void record(const QString& call) { m_log << m_name + QLatin1Char('.') + call; }

    QString m_name;
    QStringList& m_log;
};

// Returns the name of a recording screen, or "?" for any other controller, such as a navigation
// controller.
inline QString nameOf(const std::shared_ptr<kit::ViewController>& screen) {
    auto recording = std::dynamic_pointer_cast<RecordingScreen>(screen);
    return recording ? recording->name() : QStringLiteral("?");
}

// Logs "willShow(name)" and "didShow(name)" for each screen a navigation controller shows, into
// the same log as the screens.
class RecordingNavigationDelegate : public kit::NavigationControllerDelegate {
public:
    explicit RecordingNavigationDelegate(QStringList& log) : m_log(log) {}

    void navigationControllerWillShowViewController(kit::NavigationController&,
                                                    const std::shared_ptr<kit::ViewController>& screen,
                                                    bool) override {
        m_log << QStringLiteral("willShow(%1)").arg(nameOf(screen));
    }
    void navigationControllerDidShowViewController(kit::NavigationController&,
                                                   const std::shared_ptr<kit::ViewController>& screen,
                                                   bool) override {
        m_log << QStringLiteral("didShow(%1)").arg(nameOf(screen));
    }

private:
    QStringList& m_log;
};

/// A bottom-up dialog transition: the animator slides for a quarter second of scheduler time,
/// and after a dismissal gives the revealed screen its appearance calls again.
class RecordingDialogTransition : public kit::ViewControllerTransitioningDelegate,
                                  public kit::ViewControllerAnimatedTransitioning,
                                  public std::enable_shared_from_this<RecordingDialogTransition> {
public:
    static constexpr double kDuration = 0.25;

    explicit RecordingDialogTransition(QStringList& log) : m_log(log) {}

    std::shared_ptr<kit::ViewControllerAnimatedTransitioning>
    animationControllerForPresentedController(const std::shared_ptr<kit::ViewController>&,
                                              const std::shared_ptr<kit::ViewController>&,
                                              const std::shared_ptr<kit::ViewController>&) override {
        // The same object acts as delegate and as animator for both directions, so it has to be
        // owned by a shared_ptr, as the fixture's dialogTransition is.
        return shared_from_this();
    }
    std::shared_ptr<kit::ViewControllerAnimatedTransitioning>
    animationControllerForDismissedController(const std::shared_ptr<kit::ViewController>&) override {
        return shared_from_this();
    }

    double transitionDuration(const kit::TransitionContext&) const override { return kDuration; }

    // Logs "animator" first. When presenting, it places the new view in the container at its final
    // frame at once, without motion; completion follows immediately, or after kDuration of
    // scheduler time when animated.
    void animateTransition(const std::shared_ptr<kit::TransitionContext>& context) override {
        m_log << QStringLiteral("animator");
        if (context->isPresenting()) {
            QWidget* view = context->toViewController()->view();
            view->setParent(context->containerView());
            view->setGeometry(context->finalFrame());
            view->show();
        }
        if (!context->isAnimated()) {
            end(context);
            return;
        }
        // The lambda captures context by value, which keeps the transition context alive until end
        // runs.
        kit::Scheduler::shared().after(kDuration, context->containerView(),
                                       [this, context] { end(context); });
    }

private:
    // completeTransition runs first and the appearance calls after it, so in the log
    // "completeTransition" comes before the revealed screen's appear entries.
    void end(const std::shared_ptr<kit::TransitionContext>& context) {
        m_log << QStringLiteral("completeTransition");
        context->completeTransition(true);
        if (!context->isPresenting()) {
            const auto& revealed = context->toViewController();
            revealed->beginAppearanceTransition(true, true);
            revealed->endAppearanceTransition();
        }
    }

    QStringList& m_log;
};

} // namespace uitest
