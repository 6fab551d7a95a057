#pragma once

#include "kit/ui/controls/Image.h"

#include <QString>

/// The content of one page of the onboarding guide: the texts above and below its picture,
/// the picture (none on the last page), what leaving the page asks for, and the name its
/// views are recorded under in web analytics.
class ORVSwipeObject {
public:
    /// The page asks for the position when the passenger leaves it.
    static inline const QString RequestLocationObject = QStringLiteral("kRequestLocationObject");
    /// The page asks for push notifications when the passenger leaves it.
    static inline const QString RequestPushObject = QStringLiteral("kRequestPushObject");
    /// The page offers to register a card.
    static inline const QString RegisterCardObject = QStringLiteral("kRegisterCardObject");

    ORVSwipeObject(QString header, QString body, kit::Image image, QString actionKey,
                   QString analyticsScreenName);
    /// A page without an action.
    ORVSwipeObject(QString header, QString body, kit::Image image, QString analyticsScreenName);

    QString header() const { return m_header; }
    void setHeader(const QString& header) { m_header = header; }
    QString body() const { return m_body; }
    void setBody(const QString& body) { m_body = body; }
    const kit::Image& image() const { return m_image; }
    void setImage(const kit::Image& image) { m_image = image; }
    /// Empty for a page without an action.
    QString actionKey() const { return m_actionKey; }
    void setActionKey(const QString& actionKey) { m_actionKey = actionKey; }
    QString analyticsScreenName() const { return m_analyticsScreenName; }
    void setAnalyticsScreenName(const QString& name) { m_analyticsScreenName = name; }

private:
    QString m_header;
    QString m_body;
    kit::Image m_image;
    QString m_actionKey;
    QString m_analyticsScreenName;
};
