/*
 * Builds the first face of the number-collision dialog from its layout. The factory loads the
 * layout and binds five outlets, then sizes the view to the screen and hands it to setupWithEmail,
 * which fills the texts and wires the actions. setupWithEmail writes to every outlet, so it must
 * run only on a view whose outlets are bound. If loading fails, the factory returns null before
 * setup.
 */
#include "account/ORVNumberCollisionView.h"

#include "account/ORVAccountTexts.h"
#include "account/ORVAccountViewLoading.h"
#include "core/ORVAppUtil.h"
#include "ui/modal/ORVDialogButtons.h"

#include "kit/ui/layout/Outlet.h"

ORVNumberCollisionView::ORVNumberCollisionView(QWidget* parent) : kit::View(parent) {}

ORVNumberCollisionView* ORVNumberCollisionView::newNumberCollisionViewWithEmail(
    const QString& email, const QString& number, QObject* target, Action forgotPassword, Action createAccount,
    Action cancel, const QString& createAccountTitleKey) {
    // Each outlet name must match a name in the layout, and the lambda hands the binding result
    // back to the loader.
    auto* view = ORVAccountViewLoading::load<ORVNumberCollisionView>(
        QStringLiteral("ORVNumberCollisionView"),
        [](kit::LoadedLayout& layout, ORVNumberCollisionView& made) {
            return layout.bindOutlets({{"titleLabel", made.m_titleLabel},
                                       {"descriptionLabel", made.m_descriptionLabel},
                                       {"forgotPasswordButton", made.m_forgotPasswordButton},
                                       {"createNewAccountButton", made.m_createNewAccountButton},
                                       {"cancelButton", made.m_cancelButton}});
        });
    if (!view) {
        return nullptr;
    }
    // The view gets a full-screen frame, so the dialog covers the whole screen it is shown on.
    view->setGeometry(0, 0, static_cast<int>(ORVAppUtil::screenWidth()),
                      static_cast<int>(ORVAppUtil::screenHeight()));
    view->setupWithEmail(email, number, target, std::move(forgotPassword), std::move(createAccount),
                         std::move(cancel), createAccountTitleKey);
    return view;
}

void ORVNumberCollisionView::setupWithEmail(const QString& email, const QString& number, QObject* target,
                                            Action forgotPassword, Action createAccount, Action cancel,
                                            const QString& createAccountTitleKey) {
    // The title text is filled with the number first and the e-mail second.
    m_titleLabel->setText(
        ORVAccountTexts::filled(ORVAccountTexts::text("number_collision_title"), {number, email}));
    m_descriptionLabel->setText(ORVAccountTexts::text("number_collision_description"));
    m_forgotPasswordButton->setTitle(ORVAccountTexts::text("login_forgotten_password"), kit::Control::Normal);
    // The caller chooses the title key, so this button's wording varies; the key is converted to
    // the byte string that text() takes.
    m_createNewAccountButton->setTitle(ORVAccountTexts::text(createAccountTitleKey.toLatin1().constData()),
                                       kit::Control::Normal);
    m_cancelButton->setTitle(ORVAccountTexts::text("cancel"), kit::Control::Normal);
    // Each action is tied to `target` through the dialog-button helper. An empty action is
    // allowed, and a touch then does nothing.
    const auto wire = [target](kit::Button* button, Action action) {
        ORVDialogButtons::onTouch(button, target, [action = std::move(action)](QObject*) {
            if (action) {
                action();
            }
        });
    };
    wire(m_forgotPasswordButton, std::move(forgotPassword));
    wire(m_createNewAccountButton, std::move(createAccount));
    wire(m_cancelButton, std::move(cancel));
}
