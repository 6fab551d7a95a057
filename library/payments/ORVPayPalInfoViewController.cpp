/*
 * Builds the wallet information page from its loaded layout, then styles and localizes its texts
 * and its login button. A tap on the button creates a registration adapter once, with this page as
 * its delegate, and hands it the broadcast identifier and the payment ids to replace or delete.
 * The adapter reports back through the two success callbacks. For a passenger without an account,
 * the sign-in and registration page is pushed onto this page's navigation stack. Otherwise the
 * page either pushes the payment-added page or dismisses itself. Cancel dismisses the page and
 * sends its analytics screen name from the dismissal's completion.
 */
#include "payments/ORVPayPalInfoViewController.h"

#include "account/ORVSignInOrRegisterViewController.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/payments/ORVPayPalLogoWithText.h"
#include "core/ORVAppUtil.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVTexts.h"
#include "payments/ORVCrudPaymentMethodViewController.h"
#include "payments/ORVPaymentMethodAddedViewController.h"
#include "shell/ORVBackgroundImageHelper.h"
#include "shell/ORVNavigationViewController.h"
#include "ui/styling/ORVBrandFont.h"

#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/AttributedString.h"
#include "kit/ui/controls/LabelLineSpacing.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"

#include <QImage>

namespace {

const QString kScreenName = QStringLiteral("Information betalmedel (PayPal)");
const QColor kButtonColour(12, 141, 196);
constexpr qreal kTextLineSpacing = 2;

using ORVTexts::text;

} // namespace

// The two optional ids are kept untouched and only passed on to the registration flow.
ORVPayPalInfoViewController::ORVPayPalInfoViewController(
    const std::weak_ptr<ORVCrudPaymentMethodViewDelegate>& crudPaymentMethodDelegate,
    QString customBroadcastIdentifier, bool shouldShowAddedPaymentViewController,
    std::optional<qint64> replacePaymentTypeWithId, std::optional<qint64> deletePaymentTypeWithIdUponCreation)
    : m_crudPaymentMethodDelegate(crudPaymentMethodDelegate),
      m_customBroadcastIdentifier(std::move(customBroadcastIdentifier)),
      m_shouldShowPaymentAddedViewController(shouldShowAddedPaymentViewController),
      m_paymentTypeToReplaceId(replacePaymentTypeWithId),
      m_paymentTypeToDeleteId(deletePaymentTypeWithIdUponCreation) {}

// The adapter is created in didClickLogin and owned here. A QPointer reads as null once its object
// is gone, so the delete then does nothing.
ORVPayPalInfoViewController::~ORVPayPalInfoViewController() {
    delete m_payPalController;
}

std::shared_ptr<ORVNavigationViewController> ORVPayPalInfoViewController::
    payPalInfoViewControllerWrappedInNavigationControllerWithCrudPaymentMethodDelegate(
        const std::weak_ptr<ORVCrudPaymentMethodViewDelegate>& delegate,
        const QString& customBroadcastIdentifier, bool shouldShowAddedPaymentViewController) {
    // A page wrapped this way never replaces or deletes an existing payment type.
    return ORVNavigationViewController::wrapInNavigationController(
        kit::makeShared<ORVPayPalInfoViewController>(delegate, customBroadcastIdentifier,
                                                     shouldShowAddedPaymentViewController, std::nullopt,
                                                     std::nullopt));
}

void ORVPayPalInfoViewController::viewDidLoad() {
    ORVBaseViewController::viewDidLoad();
    // Outlets are bound only when a layout loaded. Every later step checks its own pointer, so a
    // missing outlet just leaves that part unstyled.
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets({{"payPalInfoTopConstraint", m_payPalInfoTopConstraint},
                             {"contentView", m_contentView},
                             {"payPalLogo", m_payPalLogo},
                             {"headerLabel", m_headerLabel},
                             {"textLabel", m_textLabel},
                             {"loginButton", m_loginButton},
                             {"leftSpacingConstraint", m_leftSpacingConstraint},
                             {"rightSpacingConstraint", m_rightSpacingConstraint}});
    }
    setScreenName(kScreenName);
    if (auto* page = qobject_cast<kit::View*>(view())) {
        page->setBackgroundPattern(ORVBackgroundImageHelper::backgroundImageForViewController(this));
    }
    navigationItem().setLeftBarButtonItem(std::make_shared<kit::BarButtonItem>(
        text("cancel"), kit::BarButtonItem::Style::Plain, this, [this] { cancel(); }));
    if (m_contentView) {
        m_contentView->setBackgroundColor(Qt::white);
        m_contentView->setCornerRadius(5);
    }
    if (m_payPalLogo) {
        // Before the layout has sized the logo view its size is empty, so the picture is drawn to
        // fit 172 by 44 instead.
        const QSize room = m_payPalLogo->size().isEmpty() ? QSize(172, 44) : m_payPalLogo->size();
        m_payPalLogo->setImage(kit::Image(ORVPayPalLogoWithText::imageWithMaxSize(QSizeF(room))));
    }
    if (m_loginButton) {
        // A one-pixel image of the button colour serves as the Normal background.
        QImage fill(1, 1, QImage::Format_ARGB32);
        fill.fill(kButtonColour);
        m_loginButton->setBackgroundImage(kit::Image(fill), kit::Control::Normal);
        m_loginButton->setTitleColor(Qt::white, kit::Control::Normal);
        // A radius of half the height gives round ends. It uses the height at load time, so a
        // later change of height keeps the old radius. Clipping makes the background follow the
        // corners.
        m_loginButton->setCornerRadius(m_loginButton->height() / 2.0);
        m_loginButton->setClipsToBounds(true);
        connect(m_loginButton, &kit::Control::touchUpInside, this, [this] { didClickLogin(m_loginButton); });
    }
    localizeView();
    const QColor dark = ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark);
    if (m_headerLabel) {
        m_headerLabel->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardBoldFontWithSize, 15));
        m_headerLabel->setTextColor(dark);
    }
    if (m_loginButton) {
        m_loginButton->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, 15));
    }
    if (m_textLabel) {
        m_textLabel->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, 15));
        m_textLabel->setTextColor(dark);
        m_textLabel->setNumberOfLines(0);
    }
    // Both side margins take the device's card padding. Either constraint may be null and is then
    // skipped.
    for (kit::LayoutConstraint* side : {m_leftSpacingConstraint.data(), m_rightSpacingConstraint.data()}) {
        if (side) {
            side->setConstant(ORVAppUtil::cardPaddingForDevice());
        }
    }
}

void ORVPayPalInfoViewController::localizeView() {
    if (m_headerLabel) {
        m_headerLabel->setText(text("register_paypal_description_title"));
    }
    if (m_loginButton) {
        m_loginButton->setTitle(text("register_paypal_description_button_title"), kit::Control::Normal);
    }
    if (m_textLabel) {
        // Runs without attributes of their own: the label's font and colour apply.
        kit::AttributedString body;
        body.append(text("register_paypal_description_body"), kit::TextAttributes());
        kit::setLineSpacing(*m_textLabel, kTextLineSpacing);
        m_textLabel->setAttributedText(body);
    }
}

void ORVPayPalInfoViewController::didClickLogin(QObject*) {
    // The adapter is made on the first tap only and reused afterwards. The aliasing shared_ptr
    // shares ownership of this page while pointing at its delegate base. shared_from_this requires
    // the page to be held by a std::shared_ptr already.
    if (!m_payPalController) {
        m_payPalController = new ORVPaymentPaypalControllerAdapter();
        m_payPalController->setDelegate(
            std::shared_ptr<ORVPaymentPaypalControllerAdapterDelegate>(shared_from_this(), this));
    }
    m_payPalController->displayPayPalRegistrationFlowForViewController(
        this, m_customBroadcastIdentifier, m_paymentTypeToReplaceId, m_paymentTypeToDeleteId);
}

void ORVPayPalInfoViewController::cancel() {
    // The screen name is sent only from the dismissal's completion.
    dismissViewController(true, [] {
        ORVGoogleAnalyticsHelper::sendScreenName(QStringLiteral("Avbryt information betalmedel (PayPal)"),
                                                 false);
    });
}

void ORVPayPalInfoViewController::didSucceedRegisteringAccountForAnonymousUser(
    const ORVPaymentToken& paymentToken) {
    // Without a navigation controller an anonymous success leaves the page as it is.
    const auto stack = navigationController();
    if (!stack) {
        return;
    }
    // Pushed onto this page's own stack rather than presented over it.
    stack->pushViewController(ORVSignInOrRegisterViewController::initWithPaymentToken(
                                  paymentToken, true, m_crudPaymentMethodDelegate,
                                  m_customBroadcastIdentifier, m_shouldShowPaymentAddedViewController, true),
                              true);
}

void ORVPayPalInfoViewController::didSucceedRegisteringAccountForNonAnonymousUser(const ORVPaymentToken&) {
    // With the flag set the page stays and the payment-added page is pushed onto it. If there is
    // no stack then, nothing happens at all. Without the flag the page dismisses itself.
    if (m_shouldShowPaymentAddedViewController) {
        if (const auto stack = navigationController()) {
            stack->pushViewController(ORVPaymentMethodAddedViewController::initWithPaymentTypePayPal(), true);
        }
        return;
    }
    dismissViewController(true);
}
