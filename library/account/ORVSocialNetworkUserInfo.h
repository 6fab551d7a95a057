#pragma once

#include <QJsonValue>
#include <QString>
#include <memory>

/// The profile the booking service derived from a social account it does not know yet ("socialconnect").
class ORVSocialNetworkUserInfo {
public:
    ORVSocialNetworkUserInfo(const QJsonValue& dictionary, const QString& socialNetworkName);

    static std::shared_ptr<ORVSocialNetworkUserInfo>
    socialNetworkUserInfoWithDictionary(const QJsonValue& dictionary, const QString& socialNetworkName);

    /// Reads the reply, only when it is an object: each of "FirstName", "LastName", "Email" and
    /// "PhoneNumber" when it is text, and "EmailCollision" when present (a boolean, a number or
    /// the text "true").
    void setupWithDictionary(const QJsonValue& dictionary);

    QString firstName() const { return m_firstName; }
    void setFirstName(const QString& firstName) { m_firstName = firstName; }
    QString lastName() const { return m_lastName; }
    void setLastName(const QString& lastName) { m_lastName = lastName; }
    QString email() const { return m_email; }
    void setEmail(const QString& email) { m_email = email; }
    QString phoneNumber() const { return m_phoneNumber; }
    void setPhoneNumber(const QString& phoneNumber) { m_phoneNumber = phoneNumber; }
    QString socialNetworkName() const { return m_socialNetworkName; }
    void setSocialNetworkName(const QString& name) { m_socialNetworkName = name; }
    bool emailCollision() const { return m_emailCollision; }
    void setEmailCollision(bool collision) { m_emailCollision = collision; }

private:
    QString m_firstName;
    QString m_lastName;
    QString m_email;
    QString m_phoneNumber;
    QString m_socialNetworkName;
    bool m_emailCollision = false;
};
