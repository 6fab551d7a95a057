/*
 * Runs the bottom panel where a street number is typed by hand. While the panel is visible it
 * follows keyboard show and hide notifications. On show it adds a dimming view and a tap
 * recognizer to the delegate's view and lifts the panel to sit just above the keyboard; on hide it
 * removes both and moves the panel back to the bottom. A tap outside the panel ends editing. Done,
 * from the button or the return key, checks that the text starts with a digit and hands it to the
 * weakly held delegate, whose view holds the panel.
 */
#include "addresses/ORVStreetNumberManualViewController.h"

#include "addresses/ORVStreetNumberManualViewDelegate.h"
#include "artwork/icons/ORVBrandColor.h"
#include "core/ORVTexts.h"
#include "core/OrvantaLibraryDelegate.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "ui/styling/ORVBrandFont.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/text/FirstResponder.h"
#include "kit/ui/text/Keyboard.h"
#include "kit/ui/text/TextField.h"

namespace {
using ORVTexts::text;

// Keeps the size the layout gave the widget and swaps in the brand font; a font with no pixel size
// falls back to its point size.
QFont brandFont(const QWidget* widget) {
    return ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize,
                              widget->font().pixelSize() > 0 ? widget->font().pixelSize()
                                                             : widget->font().pointSizeF());
}

// Follows the keyboard's own animation: the duration from the notification, or kAnimationDuration
// when it has none, and the curve when one is given.
kit::AnimationOptions keyboardOptions(const kit::Notification& notification) {
    kit::AnimationOptions options;
    options.duration =
        notification.userInfo
            .value(kit::Keyboard::AnimationDurationUserInfoKey, kit::Keyboard::kAnimationDuration)
            .toDouble();
    const QVariant curve = notification.userInfo.value(kit::Keyboard::AnimationCurveUserInfoKey);
    if (curve.isValid()) {
        options.curve = static_cast<kit::AnimationCurve>(curve.toInt());
    }
    return options;
}
} // namespace

ORVStreetNumberManualViewController::ORVStreetNumberManualViewController(
    std::weak_ptr<ORVStreetNumberManualViewDelegate> delegate)
    : m_delegate(std::move(delegate)) {}

// The dimming view's parent is the delegate's view, not this controller's, so it is deleted
// explicitly.
ORVStreetNumberManualViewController::~ORVStreetNumberManualViewController() {
    removeTapRecognizer();
    if (m_backgroundView) {
        m_backgroundView->deleteLater();
    }
}

void ORVStreetNumberManualViewController::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    // All four outlets must bind, because the lines below use them without checks.
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets({kit::Outlet(QStringLiteral("streetNumberTextField"), m_streetNumberTextField),
                             kit::Outlet(QStringLiteral("infoHeader"), m_infoHeader),
                             kit::Outlet(QStringLiteral("infoText"), m_infoText),
                             kit::Outlet(QStringLiteral("doneButton"), m_doneButton)});
    }
    // Setting itself as the text field's delegate through shared_from_this requires a shared_ptr
    // owner when the view loads.
    m_streetNumberTextField->setDelegate(
        std::static_pointer_cast<ORVStreetNumberManualViewController>(shared_from_this()));
    m_streetNumberTextField->setKeyboardType(kit::TextInputTraits::KeyboardType::NumbersAndPunctuation);
    m_streetNumberTextField->setReturnKeyType(kit::TextInputTraits::ReturnKeyType::Done);
    m_streetNumberTextField->setBorderStyle(kit::TextField::BorderStyle::RoundedRect);
    m_doneButton->setBackgroundColor(ORVBrandColor::color(&OrvantaLibraryDelegate::primaryButtonColor));
    m_doneButton->setTitleColor(ORVBrandColor::color(&OrvantaLibraryDelegate::primaryButtonTextColor),
                                kit::Control::Normal);
    m_doneButton->setCornerRadius(4);
    m_doneButton->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardBoldFontWithSize, 15));
    m_doneButton->setTitle(text("ok").toUpper());
    // The button and the return key both lead to didPressDone.
    connect(m_doneButton, &kit::Control::touchUpInside, this, [this] { didPressDone(); });
}

void ORVStreetNumberManualViewController::viewWillAppear(bool animated) {
    kit::ViewController::viewWillAppear(animated);
    kit::NotificationCenter& center = kit::NotificationCenter::defaultCenter();
    // Subscribes at each appearance and unsubscribes in viewWillDisappear, keyed by
    // m_keyboardObservation, so the panel follows the keyboard only while it is shown.
    center.addObserver(&m_keyboardObservation, kit::Keyboard::WillShowNotification,
                       [this](const kit::Notification& notification) { keyboardWillShow(notification); });
    center.addObserver(&m_keyboardObservation, kit::Keyboard::WillHideNotification,
                       [this](const kit::Notification& notification) { keyboardWillHide(notification); });
    const QColor dark = ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark);
    // Fonts, colours and texts are set again at each appearance.
    m_infoHeader->setFont(brandFont(m_infoHeader));
    m_infoText->setFont(brandFont(m_infoText));
    m_streetNumberTextField->setFont(brandFont(m_streetNumberTextField));
    m_streetNumberTextField->setTextColor(dark);
    m_infoHeader->setTextColor(dark);
    m_infoText->setTextColor(ORVBrandColor::color(&OrvantaLibraryDelegate::textColorLight));
    m_infoHeader->setText(text("pick_street_number_manually_title"));
    m_infoText->setText(text("pick_street_number_manually_subtitle"));
}

void ORVStreetNumberManualViewController::viewWillDisappear(bool animated) {
    kit::ViewController::viewWillDisappear(animated);
    kit::NotificationCenter::defaultCenter().removeObserver(&m_keyboardObservation);
}

bool ORVStreetNumberManualViewController::textFieldShouldChangeCharactersInRange(kit::TextField& textField,
                                                                                 kit::TextRange,
                                                                                 const QString& replacement) {
    // Only the first input into an empty field is checked; once the field has text, any edit
    // passes.
    if (!textField.text().isEmpty()) {
        return true;
    }
    // An empty field refuses a leading zero or blank.
    qsizetype first = 0;
    // For example, "012" trims to "12" and is allowed, while "00" or " " trims to nothing and is
    // refused. An empty replacement, a delete, is refused too, which changes nothing in an empty
    // field.
    qsizetype last = replacement.size();
    const auto trimmed = [](QChar character) { return character == u'0' || character == u' '; };
    while (first < last && trimmed(replacement.at(first))) {
        ++first;
    }
    while (last > first && trimmed(replacement.at(last - 1))) {
        --last;
    }
    return last > first;
}

bool ORVStreetNumberManualViewController::textFieldShouldReturn(kit::TextField&) {
    didPressDone();
    // Returning false leaves the return key's handling to didPressDone.
    return false;
}

void ORVStreetNumberManualViewController::keyboardWillShow(const kit::Notification& notification) {
    const auto holder = delegate();
    // With no holder view (the delegate is gone or its view is not loaded), nothing happens and
    // the panel stays where it is.
    QWidget* holderView = holder ? holder->delegateView() : nullptr;
    if (!holderView) {
        return;
    }
    // Created once per keyboard showing; keyboardWillHide and a tap behind the panel clear it, so
    // the next showing adds a fresh one.
    if (!m_tapRecognizer) {
        m_tapRecognizer = new kit::TapGestureRecognizer(this, [this](kit::GestureRecognizer& recognizer) {
            if (const auto owner = delegate(); owner && owner->delegateView()) {
                handleTapBehind(recognizer.locationInView(owner->delegateView()));
            }
        });
        // Cancelling touches keeps the tap that hides the keyboard from also reaching the list
        // underneath.
        m_tapRecognizer->setCancelsTouchesInView(true);
        kit::GestureRecognizer::addGestureRecognizer(holderView, m_tapRecognizer);
    }
    if (!m_backgroundView) {
        // Covers the whole holder view, starts fully transparent and sits just under the panel, so
        // it fades in behind it.
        m_backgroundView = new kit::View(holderView);
        m_backgroundView->setObjectName(QStringLiteral("dimmingView"));
        m_backgroundView->setBackgroundColor(Qt::black);
        m_backgroundView->setGeometry(holderView->rect());
        m_backgroundView->setAlpha(0);
        m_backgroundView->show();
        m_backgroundView->stackUnder(view());
    }
    std::vector<kit::AnimatedChange> list{kit::AnimatedChange::alpha(m_backgroundView, kDimmingAlpha)};
    const QRect keyboard = notification.userInfo.value(kit::Keyboard::FrameEndUserInfoKey).toRect();
    const QRect global = holder->globalViewFrame();
    // The panel moves only when both frames are valid; otherwise only the dimming animates.
    if (global.isValid() && keyboard.isValid()) {
        // For example, with the list at window y 64 and the keyboard's top at y 400, bottom is
        // 336. moveBottom(335) puts the panel's last row right above the keyboard's first row.
        const int bottom = keyboard.top() - global.top();
        QRect frame = view()->geometry();
        frame.moveBottom(bottom - 1);
        list.push_back(kit::AnimatedChange::frame(view(), frame));
    }
    kit::Animator::shared().animate(keyboardOptions(notification), std::move(list));
}

void ORVStreetNumberManualViewController::keyboardWillHide(const kit::Notification& notification) {
    // The tap recognizer and the dimming view go at once; the dimming does not fade out.
    removeTapRecognizer();
    if (m_backgroundView) {
        m_backgroundView->deleteLater();
        m_backgroundView = nullptr;
    }
    const auto holder = delegate();
    const QRect global = holder ? holder->globalViewFrame() : QRect();
    if (!global.isValid()) {
        return;
    }
    QRect frame = view()->geometry();
    // Back to the bottom of the delegate's view; for example, a list 600 high and a panel 120 high
    // puts the panel's top at 480.
    frame.moveTop(global.height() - frame.height());
    kit::Animator::shared().animate(keyboardOptions(notification),
                                    {kit::AnimatedChange::frame(view(), frame)});
}

void ORVStreetNumberManualViewController::removeTapRecognizer() {
    // Removal goes through the view the recognizer is attached to; the pointer is cleared even
    // when it is attached to none.
    if (m_tapRecognizer && m_tapRecognizer->view()) {
        kit::GestureRecognizer::removeGestureRecognizer(m_tapRecognizer->view(), m_tapRecognizer);
    }
    m_tapRecognizer = nullptr;
}

void ORVStreetNumberManualViewController::handleTapBehind(const QPointF& pointInDelegateView) {
    const auto holder = delegate();
    QWidget* holderView = holder ? holder->delegateView() : nullptr;
    if (!holderView || !isViewLoaded()) {
        return;
    }
    // The panel's frame in the holder view's coordinates, so taps on the panel itself leave the
    // keyboard up.
    const QRect panel(view()->mapTo(holderView, QPoint(0, 0)), view()->size());
    if (panel.contains(pointInDelegateView.toPoint())) {
        return;
    }
    // Ends editing in the panel, then drops the recognizer so later taps reach the list again.
    kit::FirstResponder::endEditing(view(), true);
    removeTapRecognizer();
}

bool ORVStreetNumberManualViewController::isStreetNumber(const QString& text) {
    // Only the first character is checked: "12B" and "1-3" pass, while "B12" and "" do not.
    return !text.isEmpty() && text.front() >= u'0' && text.front() <= u'9';
}

void ORVStreetNumberManualViewController::didPressDone() {
    const QString typed = m_streetNumberTextField->text();
    if (!isStreetNumber(typed)) {
        // Nothing typed yet, or no digit first: the field edits to take the number.
        UIAlertView_OrvantaLibrary::showSimpleAlertAboutField(
            *m_streetNumberTextField, text("pick_street_number_manually_invalid"), text("ok"));
        return;
    }
    // A valid number goes to the delegate, and the field keeps its text.
    if (const auto holder = delegate()) {
        holder->pickManualStreetNumber(typed);
    }
}
