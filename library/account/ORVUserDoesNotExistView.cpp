/*
 * Loads the "user does not exist" dialog from its layout, binds its two labels and two buttons,
 * sizes it to the screen and fills it for an e-mail address. The confirm and cancel actions are
 * attached to the buttons through ORVDialogButtons with the caller's target.
 */
#include "account/ORVUserDoesNotExistView.h"

#include "account/ORVAccountTexts.h"
#include "account/ORVAccountViewLoading.h"
#include "core/ORVAppUtil.h"
#include "ui/modal/ORVDialogButtons.h"

#include "kit/ui/layout/Outlet.h"

ORVUserDoesNotExistView::ORVUserDoesNotExistView(QWidget* parent) : kit::View(parent) {}

ORVUserDoesNotExistView* ORVUserDoesNotExistView::newUserDoesNotExistViewForEmail(const QString& email,
                                                                                  QObject* target,
                                                                                  Action confirm,
                                                                                  Action cancel) {
    // The loader binds the four outlets by name. A null result means the layout could not be
    // loaded, and the caller gets nullptr.
    auto* view = ORVAccountViewLoading::load<ORVUserDoesNotExistView>(
        QStringLiteral("ORVUserDoesNotExistView"),
        [](kit::LoadedLayout& layout, ORVUserDoesNotExistView& made) {
            return layout.bindOutlets({{"titleLabel", made.m_titleLabel},
                                       {"descriptionLabel", made.m_descriptionLabel},
                                       {"confirmButton", made.m_confirmButton},
                                       {"cancelButton", made.m_cancelButton}});
        });
    if (!view) {
        return nullptr;
    }
    // Covers the whole screen, with the screen size cut to whole pixels.
    view->setGeometry(0, 0, static_cast<int>(ORVAppUtil::screenWidth()),
                      static_cast<int>(ORVAppUtil::screenHeight()));
    view->setupForEmail(email, target, std::move(confirm), std::move(cancel));
    return view;
}

void ORVUserDoesNotExistView::setupForEmail(const QString& email, QObject* target, Action confirm,
                                            Action cancel) {
    m_titleLabel->setText(ORVAccountTexts::text("error_invaliduser_title"));
    // The e-mail address appears on its own line below the message.
    m_descriptionLabel->setText(ORVAccountTexts::text("error_invaliduser_message") + QLatin1Char('\n') +
                                email);
    m_confirmButton->setTitle(ORVAccountTexts::text("sign_up"), kit::Control::Normal);
    m_cancelButton->setTitle(ORVAccountTexts::text("cancel"), kit::Control::Normal);
    // An empty action is allowed; touching its button then does nothing.
    ORVDialogButtons::onTouch(m_confirmButton, target, [confirm = std::move(confirm)](QObject*) {
        if (confirm) {
            confirm();
        }
    });
    ORVDialogButtons::onTouch(m_cancelButton, target, [cancel = std::move(cancel)](QObject*) {
        if (cancel) {
            cancel();
        }
    });
}
