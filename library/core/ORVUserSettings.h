#pragma once

#include "kit/foundation/Coding.h"

#include <QString>
#include <memory>

/// Five preferences that earlier versions kept on the device, per user, before they moved into
/// the account at the booking service. Only read now, to send them to the service once (see
/// `ORVMigratePushSettingsToRemoteHelper`).
class ORVUserSettings : public kit::Coding {
public:
    /// SMS reminders off, reminder pushes 1 and 2 on, the rest off.
    ORVUserSettings();

    static std::shared_ptr<ORVUserSettings> settings();

    /// SMS reminders off, reminder pushes 1 and 2 on.
    void initUserSettings();
    /// Stores the current user, when there is one; the record itself is never stored.
    void saveSettings();

    /// The archive holds the five flags. A record without "wantPush1" reads with the pushes on
    /// and SMS reminders off, whatever it says of SMS.
    QString className() const override;
    void encodeWithCoder(kit::KeyedArchiver& coder) const override;
    bool initWithCoder(const kit::KeyedUnarchiver& coder) override;

    bool wantEcoFriendlyCab() const { return m_wantEcoFriendlyCab; }
    void setWantEcoFriendlyCab(bool want) { m_wantEcoFriendlyCab = want; }
    bool wantStationWagon() const { return m_wantStationWagon; }
    void setWantStationWagon(bool want) { m_wantStationWagon = want; }
    bool wantSMSNotification() const { return m_wantSMSNotification; }
    void setWantSMSNotification(bool want) { m_wantSMSNotification = want; }
    bool wantPush1() const { return m_wantPush1; }
    void setWantPush1(bool want) { m_wantPush1 = want; }
    bool wantPush2() const { return m_wantPush2; }
    void setWantPush2(bool want) { m_wantPush2 = want; }

private:
    bool m_wantEcoFriendlyCab = false;
    bool m_wantStationWagon = false;
    bool m_wantSMSNotification = false;
    bool m_wantPush1 = true;
    bool m_wantPush2 = true;
};
