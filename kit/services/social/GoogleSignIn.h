#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>

namespace kit {

/// The Google sign-in service, as a local stand-in: it takes the links of its own scheme, which
/// the application sets (none by default, so it takes no link). Nothing leaves the device.
class GoogleSignIn {
public:
    static GoogleSignIn& sharedInstance();

    /// Whether the link is the service's own (a sign-in coming back); such a link is taken.
    bool handleURL(const QUrl& url, const QString& sourceApplication, const QVariant& annotation);

    /// The scheme of the service's links, lower case; empty: no link is the service's.
    QString urlScheme() const { return m_urlScheme; }
    void setURLScheme(const QString& scheme) { m_urlScheme = scheme.toLower(); }

    /// The links taken, oldest first.
    const QList<QUrl>& handledURLs() const { return m_handledURLs; }

private:
    QString m_urlScheme;
    QList<QUrl> m_handledURLs;
};

} // namespace kit
