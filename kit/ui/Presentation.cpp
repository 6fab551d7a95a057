#include "kit/ui/Presentation.h"

#include "kit/ui/CoverVerticalAnimator.h"
#include "kit/ui/TransitionContext.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/ViewControllerTransitioningDelegate.h"
#include "kit/ui/Window.h"
#include "kit/ui/animation/Motions.h"
#include "kit/ui/text/FirstResponder.h"
#include "kit/ui/text/KeyHold.h"
#include "kit/ui/text/TextInput.h"

#include <QWidget>

namespace kit {

namespace {

using Screen = std::shared_ptr<ViewController>;

bool coversPresenter(const ViewController& presented) {
    return presented.modalPresentationStyle() == ViewController::ModalPresentationStyle::FullScreen;
}

std::shared_ptr<ViewControllerAnimatedTransitioning> standardAnimator() {
    return std::make_shared<CoverVerticalAnimator>();
}

// A presented screen takes the keyboard down, as on the phone: the input editing behind it
// gives up the first responder (it is kept to edit again when the screen goes).
QPointer<QWidget> takeKeyboardFromBehind(Window* window) {
    QWidget* editing = FirstResponder::shared().currentWidget();
    if (!editing || !window->isAncestorOf(editing) || !FirstResponder::endEditing(editing, true)) {
        return {};
    }
    return editing;
}

// While the application ends nothing is drawn any more, and the end runs the event loop only
// while a change is under way: a dismissal runs at once (as every motion does then), so that
// what its completion carries on (the change a screen's closing leads to) starts within the end.
bool animatedUnlessEnding(bool animated) {
    return animated && !Motions::endsAtOnce();
}

void giveKeyboardBack(const QPointer<QWidget>& input) {
    auto* textInput = dynamic_cast<TextInput*>(input.data());
    if (textInput && !FirstResponder::shared().current() && input->isVisible()) {
        FirstResponder::shared().makeFirstResponder(*textInput);
    }
}

} // namespace

bool Presentation::deferIfBusy(const Screen& presenter, std::function<void(const Screen&)> request) {
    if (!presenter->m_presentationRunning) {
        return false;
    }
    // The request is kept by the presenter and gets it back when it runs: holding it here
    // would keep a screen that is let go mid-transition alive for ever.
    const std::weak_ptr<ViewController> weakPresenter = presenter;
    presenter->m_pendingPresentations.push_back([weakPresenter, request = std::move(request)] {
        if (const Screen kept = weakPresenter.lock()) {
            request(kept);
        }
    });
    return true;
}

void Presentation::finished(const Screen& presenter) {
    presenter->m_presentationRunning = false;
    // The turn passes down the queue until a request starts a transition: one that starts none
    // (a dismissal that finds nothing left, a refused present) hands it on at once.
    while (!presenter->m_presentationRunning && !presenter->m_pendingPresentations.empty()) {
        std::function<void()> next = std::move(presenter->m_pendingPresentations.front());
        presenter->m_pendingPresentations.erase(presenter->m_pendingPresentations.begin());
        next();
    }
}

void Presentation::detachView(ViewController& viewController) {
    if (viewController.isViewLoaded()) {
        viewController.view()->hide();
        viewController.view()->setParent(nullptr);
    }
    if (viewController.m_presentationContainer) {
        viewController.m_presentationContainer->hide();
        viewController.m_presentationContainer->deleteLater();
        viewController.m_presentationContainer = nullptr;
    }
}

void Presentation::present(const Screen& presenter, const Screen& presented, bool animated,
                           std::function<void()> completion) {
    if (deferIfBusy(presenter, [=](const Screen& kept) { present(kept, presented, animated, completion); })) {
        return;
    }
    if (Motions::endsAtOnce()) {
        // The application ends: no screen comes up any more (an answer that asks for a code
        // would have the code screen send for one), and what is already up stays as it is.
        return;
    }
    if (presenter->m_presented) {
        qWarning("kit::ViewController: refused to present a screen over one that already presents");
        return;
    }
    if (presented == presenter || presented->m_presenting.lock() || presented->parentViewController()) {
        qWarning("kit::ViewController: refused to present a screen that is already shown elsewhere");
        return;
    }
    Window* window = Window::windowOf(presenter->view());
    if (!window) {
        qWarning("kit::ViewController: refused to present from a screen that is not in a window");
        return;
    }

    presenter->m_presentationRunning = true;
    // The keys typed meanwhile go to whatever edits once the presented screen is in place.
    const std::shared_ptr<KeyHold::Hold> keys = KeyHold::shared().hold();
    presenter->m_presented = presented;
    presented->m_presenting = presenter;
    presented->m_inputBehind = takeKeyboardFromBehind(window);
    presented->loadViewIfNeeded();

    auto* container = new QWidget;
    container->setObjectName(QStringLiteral("presentationContainer"));
    window->addToLayer(container, Window::Layer::Presentations);
    presented->m_presentationContainer = container;

    const bool covers = coversPresenter(*presented);
    const bool presenterDisappears = covers && presenter->isAppearedOrAppearing();
    if (presenterDisappears) {
        presenter->beginAppearanceTransition(false, animated);
    }
    presented->beginAppearanceTransition(true, animated);

    auto complete = [presenter, presented, presenterDisappears, covers, animated, completion,
                     keys](bool didComplete) {
        if (!didComplete) {
            presented->beginAppearanceTransition(false, animated);
            presented->endAppearanceTransition();
            if (presenterDisappears) {
                presenter->beginAppearanceTransition(true, animated);
                presenter->endAppearanceTransition();
            }
            presenter->m_presented.reset();
            presented->m_presenting.reset();
            detachView(*presented);
            giveKeyboardBack(presented->m_inputBehind);
            finished(presenter);
            keys->end();
            return;
        }
        if (covers && presenter->isViewLoaded()) {
            presenter->view()->hide();
        }
        if (presenterDisappears) {
            presenter->endAppearanceTransition();
        }
        presented->endAppearanceTransition();
        if (completion) {
            completion();
        }
        finished(presenter);
        keys->end();
    };

    std::shared_ptr<ViewControllerAnimatedTransitioning> animator;
    if (auto delegate = presented->transitioningDelegate()) {
        animator = delegate->animationControllerForPresentedController(presented, presenter, presenter);
    }
    auto context =
        std::make_shared<TransitionContext>(container, presenter, presented, true, animated, complete);
    if (animator) {
        // A custom transition runs its animator either way: unanimated, the animator puts its
        // end state in place at once (the dimming, the appearance calls of the revealed screen).
        animator->animateTransition(context);
        return;
    }
    if (!animated) {
        QWidget* view = presented->view();
        view->setParent(container);
        view->setGeometry(context->finalFrame());
        view->show();
        context->completeTransition(true);
        return;
    }
    standardAnimator()->animateTransition(context);
}

void Presentation::dismiss(const Screen& presenter, bool animated, std::function<void()> completion) {
    animated = animatedUnlessEnding(animated);
    if (deferIfBusy(presenter, [=](const Screen& kept) { dismiss(kept, animated, completion); })) {
        return;
    }
    if (!presenter->m_presented) {
        // Nothing is left to dismiss (a dismissal that waited for another found its screen
        // gone): the caller's completion still runs, as it would after a dismissal.
        if (completion) {
            completion();
        }
        return;
    }
    std::vector<Screen> chain;
    for (Screen screen = presenter->m_presented; screen; screen = screen->m_presented) {
        chain.push_back(screen);
    }
    const Screen top = chain.back();
    presenter->m_presentationRunning = true;
    // The keys typed meanwhile go to the input that edits once the screen has gone: the one given
    // back, or the one the completion (a dialog button's action) makes edit.
    const std::shared_ptr<KeyHold::Hold> keys = KeyHold::shared().hold();

    // Top first: every screen of the chain that is on screen disappears.
    std::vector<Screen> disappearing;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if ((*it)->isAppearedOrAppearing()) {
            (*it)->beginAppearanceTransition(false, animated);
            disappearing.push_back(*it);
        }
    }
    const bool presenterAppears = !presenter->isAppearedOrAppearing();
    if (presenter->isViewLoaded()) {
        presenter->view()->show();
    }
    if (presenterAppears) {
        presenter->beginAppearanceTransition(true, animated);
    }
    // Only the top screen animates; the ones between go at once.
    for (const Screen& screen : chain) {
        if (screen != top && screen->m_presentationContainer) {
            screen->m_presentationContainer->hide();
        }
    }

    auto complete = [presenter, chain, disappearing, presenterAppears, animated, completion,
                     keys](bool didComplete) {
        if (!didComplete) {
            for (const Screen& screen : disappearing) {
                screen->beginAppearanceTransition(true, animated);
                screen->endAppearanceTransition();
            }
            if (presenterAppears) {
                presenter->beginAppearanceTransition(false, animated);
                presenter->endAppearanceTransition();
            }
            for (const Screen& screen : chain) {
                if (screen->m_presentationContainer) {
                    screen->m_presentationContainer->show();
                }
            }
            finished(presenter);
            keys->end();
            return;
        }
        for (const Screen& screen : disappearing) {
            screen->endAppearanceTransition();
        }
        if (presenterAppears) {
            presenter->endAppearanceTransition();
        }
        presenter->m_presented.reset();
        for (const Screen& screen : chain) {
            screen->m_presenting.reset();
            screen->m_presented.reset();
            detachView(*screen);
        }
        giveKeyboardBack(chain.front()->m_inputBehind);
        if (completion) {
            completion();
        }
        finished(presenter);
        keys->end();
    };

    std::shared_ptr<ViewControllerAnimatedTransitioning> animator;
    if (auto delegate = top->transitioningDelegate()) {
        animator = delegate->animationControllerForDismissedController(top);
    }
    auto context = std::make_shared<TransitionContext>(top->m_presentationContainer, top, presenter, false,
                                                       animated, complete);
    if (animator) {
        animator->animateTransition(context);
        return;
    }
    if (!animated) {
        context->completeTransition(true);
        return;
    }
    standardAnimator()->animateTransition(context);
}

} // namespace kit
