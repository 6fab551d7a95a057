/*
 * Shows the confirmation page after a card or PayPal account is added: a bold title and a
 * description in one label, an OK button below it, and both inside a container centred vertically.
 * viewDidLoad binds the outlets and records the layout's side margins once. layoutTexts then uses
 * those margins every time it runs, which is before the page appears and on each resize of the
 * view. The button dismisses the whole add flow, not just this page.
 */
#include "payments/ORVPaymentMethodAddedViewController.h"

#include "artwork/icons/ORVBrandColor.h"
#include "core/ORVTexts.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/styling/ORVBrandFont.h"

#include "kit/ui/BarButtonItem.h"
#include "kit/ui/FlowDismissal.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"

#include <QEvent>

#include <cmath>

namespace {

// The screen name is picked by the payment type in viewDidLoad.
const QString kCardScreenName = QStringLiteral("Kontokort tillagt");
const QString kPayPalScreenName = QStringLiteral("PayPal-Konto tillagt");
constexpr qreal kTitlePointSize = 15;
constexpr qreal kDescriptionPointSize = 13;
// Kept free on each side of the label inside the container.
constexpr int kSideMargin = 32;

using ORVTexts::text;

/// A computed coordinate or size of -1 or less leaves the old one.
int orKept(qreal computed, int kept) {
    // Examples: orKept(-1, 20) gives 20; orKept(45.7, 20) gives 45; orKept(-0.5, 20) gives 0,
    // because int() truncates toward zero.
    return computed <= -1 ? kept : int(computed);
}

} // namespace

// The flag picks the texts and the screen name for the whole life of the page.
ORVPaymentMethodAddedViewController::ORVPaymentMethodAddedViewController(bool paymentMethodTypeIsPayPal)
    : m_paymentMethodTypeIsPayPal(paymentMethodTypeIsPayPal) {}

ORVPaymentMethodAddedViewController::~ORVPaymentMethodAddedViewController() = default;

std::shared_ptr<ORVPaymentMethodAddedViewController>
ORVPaymentMethodAddedViewController::initWithPaymentTypeCreditCard() {
    return kit::makeShared<ORVPaymentMethodAddedViewController>(false);
}

std::shared_ptr<ORVPaymentMethodAddedViewController>
ORVPaymentMethodAddedViewController::initWithPaymentTypePayPal() {
    return kit::makeShared<ORVPaymentMethodAddedViewController>(true);
}

void ORVPaymentMethodAddedViewController::viewDidLoad() {
    ORVBackgroundViewController::viewDidLoad();
    if (kit::LoadedLayout* loaded = layout()) {
        // The names must match the layout. An outlet that does not bind stays null, and
        // layoutTexts then does nothing.
        loaded->bindOutlets({{"containerView", m_containerView},
                             {"descriptionLabel", m_descriptionLabel},
                             {"dismissButton", m_dismissButton}});
    }
    // The margins are taken once from the layout as loaded. Example: in a 320-wide view, a
    // container at x 16 and 288 wide gives 16 on both sides, and a button at x 20 and 248 wide
    // gives 20 on both sides.
    if (m_containerView && m_dismissButton) {
        // The layout is drawn for one screen width.
        const QRect container = m_containerView->geometry();
        m_containerLeft = container.x();
        m_containerRight = view()->width() - container.x() - container.width();
        const QRect button = m_dismissButton->geometry();
        m_buttonLeft = button.x();
        m_buttonRight = container.width() - button.x() - button.width();
    }
    setScreenName(m_paymentMethodTypeIsPayPal ? kPayPalScreenName : kCardScreenName);
    // No way back into the finished form: an empty item takes the back button's place.
    navigationItem().setLeftBarButtonItem(std::make_shared<kit::BarButtonItem>());
    // Laid out again whenever the screen gives the page its size.
    view()->installEventFilter(this);
    if (m_dismissButton) {
        // closeView ignores which object it is given.
        connect(m_dismissButton, &kit::Control::touchUpInside, this, [this] { closeView(m_dismissButton); });
    }
}

void ORVPaymentMethodAddedViewController::viewWillAppear(bool animated) {
    ORVBackgroundViewController::viewWillAppear(animated);
    // Laid out here so the first frame already shows the texts, even before any resize arrives.
    layoutTexts();
}

bool ORVPaymentMethodAddedViewController::eventFilter(QObject* watched, QEvent* event) {
    // Only resizes of this page's own view are handled, and only after it has loaded.
    if (event->type() == QEvent::Resize && isViewLoaded() && watched == view()) {
        layoutTexts();
    }
    // Events are always passed on to the base class and never consumed here.
    return ORVBackgroundViewController::eventFilter(watched, event);
}

void ORVPaymentMethodAddedViewController::layoutTexts() {
    // Needs all three outlets; fitWidthsToTheScreen relies on this check.
    if (!m_descriptionLabel || !m_dismissButton || !m_containerView) {
        return;
    }
    const QString title = text(m_paymentMethodTypeIsPayPal ? "paypal_added_title" : "card_added_title");
    const QString description =
        text(m_paymentMethodTypeIsPayPal ? "paypal_added_description" : "card_added_description");
    const QColor readable = ORVBrandColor::color(&OrvantaLibraryDelegate::readableAgainstBackgroundColor);
    kit::TextAttributes bold;
    bold.font = ORVBrandFont::font(&OrvantaLibraryDelegate::standardBoldFontWithSize, kTitlePointSize);
    bold.foregroundColor = readable;
    kit::TextAttributes regular;
    regular.font = ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, kDescriptionPointSize);
    regular.foregroundColor = readable;
    kit::AttributedString shown(title, bold);
    // The blank line separates the bold title from the regular description inside the single
    // label.
    shown.append(QStringLiteral("\n\n") + description, regular);
    m_descriptionLabel->setNumberOfLines(0);
    m_descriptionLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_descriptionLabel->setAttributedText(shown);
    // Widths are fitted first because the label width below is taken from the container's new
    // width.
    fitWidthsToTheScreen();

    // Example: a 288-wide container gives a 224-wide label at x (288 - 224) / 2 = 32.
    const int labelWidth = m_containerView->width() - 2 * kSideMargin;
    // A height of -1 or less keeps the label's old height through orKept.
    const int labelHeight = m_descriptionLabel->heightForWidth(labelWidth);
    const QRect label = m_descriptionLabel->geometry();
    // The label sits 10 points below the container's top.
    m_descriptionLabel->setGeometry(orKept((m_containerView->width() - labelWidth) / 2.0, label.x()), 10,
                                    orKept(labelWidth, label.width()), orKept(labelHeight, label.height()));

    m_dismissButton->setTitle(text("ok"));
    const QRect button = m_dismissButton->geometry();
    // The button goes at label height + 30, which is 20 points below the label's bottom. Example:
    // a 100-high label ends at 110, so the button sits at 130.
    m_dismissButton->move(button.x(), orKept(m_descriptionLabel->height() + 30, button.y()));

    // Centred in the page at its new height: the page is laid out again when it gets its size,
    // and the texts may then take another number of lines.
    const QRect container = m_containerView->geometry();
    // Example: 100 + a 44-high button + 40 = 184, which leaves 10 above the label, 20 between
    // label and button and 10 below the button.
    const int height =
        orKept(std::floor(m_descriptionLabel->height() + button.height() + 40), container.height());
    // Example: in a 568-high view the container's top is (568 - 184) / 2 = 192.
    m_containerView->setGeometry(container.x(), orKept((view()->height() - height) / 2.0, container.y()),
                                 container.width(), height);
}

/// The container keeps its side margins to the screen and the button its margins in the
/// container, so both are as wide as the screen allows on every phone.
void ORVPaymentMethodAddedViewController::fitWidthsToTheScreen() {
    const QRect container = m_containerView->geometry();
    // Example: a 375-wide view with 16-point margins gives a 343-wide container, and 20-point
    // button margins give a 303-wide button.
    const int containerWidth = view()->width() - m_containerLeft - m_containerRight;
    m_containerView->setGeometry(m_containerLeft, container.y(), containerWidth, container.height());
    const QRect button = m_dismissButton->geometry();
    m_dismissButton->setGeometry(m_buttonLeft, button.y(), containerWidth - m_buttonLeft - m_buttonRight,
                                 button.height());
}

void ORVPaymentMethodAddedViewController::closeView(QObject*) {
    // Closes the whole add flow with animation, so the finished form underneath is never shown
    // again.
    kit::dismissWholeFlow(*this, true);
}
