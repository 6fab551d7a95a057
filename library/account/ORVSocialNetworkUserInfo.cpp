/*
 * Builds the profile from a "socialconnect" reply, reading only text fields and a flag that
 * tolerates several types; the social network name comes from the caller and not from the reply.
 */
#include "account/ORVSocialNetworkUserInfo.h"

#include <QJsonObject>

namespace {

QString textOf(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

// For example, true or 1 gives true, 0 gives false, "TRUE" gives true, "yes" gives false, and null
// gives false.
bool booleanOf(const QJsonValue& value) {
    if (value.isBool()) {
        return value.toBool();
    }
    if (value.isDouble()) {
        return value.toDouble() != 0;
    }
    return value.isString() && value.toString().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

} // namespace

ORVSocialNetworkUserInfo::ORVSocialNetworkUserInfo(const QJsonValue& dictionary,
                                                   const QString& socialNetworkName) {
    setupWithDictionary(dictionary);
    m_socialNetworkName = socialNetworkName;
}

std::shared_ptr<ORVSocialNetworkUserInfo>
ORVSocialNetworkUserInfo::socialNetworkUserInfoWithDictionary(const QJsonValue& dictionary,
                                                              const QString& socialNetworkName) {
    return std::make_shared<ORVSocialNetworkUserInfo>(dictionary, socialNetworkName);
}

void ORVSocialNetworkUserInfo::setupWithDictionary(const QJsonValue& dictionary) {
    // A reply that is not an object leaves every text empty and emailCollision false.
    if (!dictionary.isObject()) {
        return;
    }
    const QJsonObject object = dictionary.toObject();
    m_firstName = textOf(object, "FirstName");
    m_lastName = textOf(object, "LastName");
    m_email = textOf(object, "Email");
    m_phoneNumber = textOf(object, "PhoneNumber");
    // When the key is absent, the current value is kept, which is false on a new object.
    if (object.contains(QStringLiteral("EmailCollision"))) {
        m_emailCollision = booleanOf(object.value(QStringLiteral("EmailCollision")));
    }
}
