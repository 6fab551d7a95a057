#pragma once

#include <QObject>

namespace kit {

/// Whether the application may use the device's position, kept by the kit for the whole
/// process as the phone keeps it for an application, and the device-wide switch of location
/// services. Tests set either directly; `setStatus` stands for the passenger changing the
/// permission in the phone's settings.
///
/// The first request for permission is answered by the stand-in passenger on the next turn of
/// the scheduler with `promptAnswer()` (allowed while in use, unless a test says otherwise).
class LocationAuthorization : public QObject {
    Q_OBJECT
public:
    enum class Status { NotDetermined, Restricted, Denied, AuthorizedWhenInUse };
    Q_ENUM(Status)

    static LocationAuthorization& shared();

    Status status() const { return m_status; }
    void setStatus(Status status);

    /// Asks for permission while the application is in use; only a status not determined yet
    /// is asked about.
    void requestWhenInUseAuthorization();
    Status promptAnswer() const { return m_promptAnswer; }
    /// What the passenger answers when asked; `NotDetermined` leaves the question open.
    void setPromptAnswer(Status answer) { m_promptAnswer = answer; }

    bool locationServicesEnabled() const { return m_servicesEnabled; }
    void setLocationServicesEnabled(bool enabled);

Q_SIGNALS:
    /// The status or the device-wide switch changed.
    void changed();

private:
    Status m_status = Status::NotDetermined;
    Status m_promptAnswer = Status::AuthorizedWhenInUse;
    bool m_servicesEnabled = true;
    bool m_asking = false;
};

} // namespace kit
