#pragma once

#include "account/ORVFaceBookAndGoogleButtonCell.h"
#include "account/ORVSignInOrRegisterDelegate.h"

#include <QPointer>
#include <QString>
#include <memory>

class QObject;
class QWidget;

/// What the sign-in page and the registration page share as pages of the sign-in and
/// registration container: the container they tell (held weakly), the broadcast identifier they
/// pass on, the e-mail they were prefilled with, and whether they show their full form (the
/// container hides its page toggle while one does), and the row of social sign-in buttons each
/// keeps.
class ORVSignInOrRegisterPage {
public:
    virtual ~ORVSignInOrRegisterPage() = default;

    // ---- set by the container ----
    std::shared_ptr<ORVSignInOrRegisterDelegate> signInOrRegisterDelegate() const {
        return m_signInOrRegisterDelegate.lock();
    }
    void setSignInOrRegisterDelegate(const std::weak_ptr<ORVSignInOrRegisterDelegate>& delegate) {
        m_signInOrRegisterDelegate = delegate;
    }
    QString customBroadcastIdentifier() const { return m_customBroadcastIdentifier; }
    void setCustomBroadcastIdentifier(const QString& identifier) { m_customBroadcastIdentifier = identifier; }
    QString prefilledEmail() const { return m_prefilledEmail; }

    bool isShowingFullViewMode() const { return m_isShowingFullViewMode; }
    ORVFaceBookAndGoogleButtonCell* facebookAndGoogleButtonCell() const {
        return m_facebookAndGoogleButtonCell;
    }

    // ---- the social buttons ----
    virtual void facebookButtonTouched(QObject* sender) = 0;
    virtual void googleButtonTouched(QObject* sender) = 0;

protected:
    /// Notes that the full form shows and has the container hide its page toggle; false (and
    /// nothing done) when it showed already.
    bool beginFullViewMode();
    /// Notes that the compact form shows and has the container show its page toggle; false (and
    /// nothing done) when it showed already.
    bool beginCompactViewMode();
    /// Takes `cell` as the social buttons' row, kept hidden in `view` while the table does not
    /// show it (so a removed row never deletes it), its buttons telling this page.
    void keepSocialButtonsCell(ORVFaceBookAndGoogleButtonCell* cell, QWidget* view, QObject* context);

    std::weak_ptr<ORVSignInOrRegisterDelegate> m_signInOrRegisterDelegate;
    QString m_customBroadcastIdentifier;
    QString m_prefilledEmail;
    bool m_isShowingFullViewMode = false;
    QPointer<ORVFaceBookAndGoogleButtonCell> m_facebookAndGoogleButtonCell;
};
