/*
 * Builds the slide-up confirmation dialog. viewDidLoad binds the layout's named widgets to the
 * outlet pointers, fills them from the texts given at construction, and then hooks up both
 * buttons. The tap on the dismiss view and the two button handlers all end in an animated
 * dismissal.
 */
#include "ui/modal/ORVTextAndActionButtonModalViewController.h"

#include "core/ORVTexts.h"
#include "ui/modal/ORVDialogButtons.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"

namespace {

// Key looked up in ORVTexts for the cancel button's title each time setup runs.
const char* const kCancelKey = "cancel";

} // namespace

std::shared_ptr<ORVTextAndActionButtonModalViewController>
ORVTextAndActionButtonModalViewController::newTextAndActionButtonModalViewControllerWithDelegate(
    const std::weak_ptr<ORVTextAndActionButtonModalViewControllerDelegate>& delegate, const QString& title,
    const QString& confirmButtonText, const kit::AttributedString& attributedDescription) {
    return kit::makeShared<ORVTextAndActionButtonModalViewController>(delegate, title, confirmButtonText,
                                                                      attributedDescription);
}

ORVTextAndActionButtonModalViewController::ORVTextAndActionButtonModalViewController(
    const std::weak_ptr<ORVTextAndActionButtonModalViewControllerDelegate>& delegate, const QString& title,
    const QString& confirmButtonText, const kit::AttributedString& attributedDescription)
    : m_delegate(delegate), m_attributedDescriptionText(attributedDescription),
      m_confirmButtonText(confirmButtonText) {
    setTitleString(title);
}

void ORVTextAndActionButtonModalViewController::viewDidLoad() {
    ORVModalViewController::viewDidLoad();
    // Without a loaded layout no outlet is bound and every outlet stays null, so setup fills
    // nothing.
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets({{"titleLabel", m_titleLabel},
                             {"descriptionLabel", m_descriptionLabel},
                             {"confirmButton", m_confirmButton},
                             {"cancelButton", m_cancelButton},
                             {"dismissView", m_dismissView}});
    }
    // Must follow the binding, because setup writes into the outlets.
    setup();
    ORVDialogButtons::onTouch(m_confirmButton, this,
                              [this](QObject* sender) { confirmButtonTouched(sender); });
    ORVDialogButtons::onTouch(m_cancelButton, this, [this](QObject* sender) { cancelButtonTouched(sender); });
}

void ORVTextAndActionButtonModalViewController::setup() {
    setupGestureRecognizers();
    if (m_confirmButton) {
        m_confirmButton->setTitle(m_confirmButtonText, kit::Control::Normal);
    }
    if (m_cancelButton) {
        m_cancelButton->setTitle(ORVTexts::text(QString::fromLatin1(kCancelKey)), kit::Control::Normal);
    }
    if (m_titleLabel) {
        m_titleLabel->setText(titleString());
    }
    if (m_descriptionLabel) {
        m_descriptionLabel->setAttributedText(m_attributedDescriptionText);
    }
}

void ORVTextAndActionButtonModalViewController::setupGestureRecognizers() {
    if (!m_dismissView) {
        return;
    }
    // Tapping the dismiss view closes the dialog without calling the delegate.
    auto* tap = new kit::TapGestureRecognizer(this, [this](kit::GestureRecognizer&) { didTapOutsideView(); });
    kit::GestureRecognizer::addGestureRecognizer(m_dismissView, tap);
}

void ORVTextAndActionButtonModalViewController::didTapOutsideView() {
    dismissViewController(true);
}

void ORVTextAndActionButtonModalViewController::confirmButtonTouched(QObject*) {
    // The delegate is held weakly and hears the choice before the dismissal starts; if it is gone,
    // the dialog still closes.
    if (auto delegate = m_delegate.lock()) {
        delegate->didConfirmAction();
    }
    dismissViewController(true);
}

void ORVTextAndActionButtonModalViewController::cancelButtonTouched(QObject*) {
    if (auto delegate = m_delegate.lock()) {
        delegate->didCancelAction();
    }
    dismissViewController(true);
}
