#pragma once

#include "../../ui/base/BaseScreenTesting.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAppUtil.h"
#include "core/ORVLocalization.h"
#include "core/ORVPaymentType.h"
#include "core/ORVRemoteStringFileManager.h"
#include "ui/ORVStyledControls.h"
#include "ui/extensions/ViewTag.h"

#include "kit/foundation/SharedRegistry.h"
#include "kit/services/WebAnalytics.h"
#include "kit/ui/layout/LayoutErrors.h"

#include <QJsonObject>
#include <gtest/gtest.h>
#include <memory>

namespace paymentcellstest {

inline QString text(const char* key) {
    return ORVLocalization::sharedLocalization().getStringForKey(QString::fromLatin1(key));
}

/// The brand, the layout classes, and every layout problem failing the test.
inline void prepare() {
    kit::WebAnalytics::sharedInstance().trackerWithTrackingId(QStringLiteral("UA-1"));
    basescreentest::installBrand();
    ORVStyledControls::registerLayoutClasses();
    kit::LayoutErrors::setHandler([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
}

/// Texts as the booking service would have sent them, laid over the library's in every
/// language, read by a fresh localization.
inline void useDownloadedTexts(const QJsonObject& texts) {
    const QJsonObject tables{{"sv", texts}, {"en", texts}, {"nb", texts}};
    ASSERT_TRUE(NSString_OrvantaLibrary::saveDictionaryToDiskAtFilePath(
        tables, ORVRemoteStringFileManager::filePathForAppVersion(ORVAppUtil::currentAppVersion())));
    kit::SharedRegistry::instance().replace(std::make_unique<ORVLocalization>());
}

/// A method as the service lists it; `level` empty for one without notice.
inline std::shared_ptr<ORVPaymentType> method(qint64 id, const QString& type,
                                              const QString& brand = QString(),
                                              const QString& level = QString(), int daysLeft = 0) {
    QJsonObject json{{"Id", id}, {"Type", type}, {"Label", QStringLiteral("Card %1").arg(id)}};
    if (!brand.isEmpty()) {
        json.insert("Brand", brand);
        json.insert("LastFour", "4242");
    }
    if (!level.isEmpty()) {
        json.insert("Notification",
                    QJsonObject{{"Level", level}, {"Type", "paymentexpiration"}, {"DaysLeft", daysLeft}});
    }
    return ORVPaymentType::paymentTypeWithDictionary(json);
}

inline std::shared_ptr<ORVPaymentType> card(qint64 id, const QString& level = QString(), int daysLeft = 0) {
    return method(id, ORVPaymentType::TypeExternal, QStringLiteral("Visa"), level, daysLeft);
}

inline std::shared_ptr<ORVPaymentType> payInCar() {
    return ORVPaymentType::paymentTypeForPayCash();
}

} // namespace paymentcellstest
