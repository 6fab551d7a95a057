#pragma once

#include "kit/foundation/Error.h"

#include <QObject>
#include <optional>

namespace kit {

/// What the desktop's calendar keeps for the application, for the whole process: whether it may
/// add events, what the passenger answers when first asked, and whether saving works. Tests set
/// any of them; `setStatus` stands for the passenger changing the permission in the settings.
class CalendarService : public QObject {
    Q_OBJECT
public:
    enum class AuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };
    Q_ENUM(AuthorizationStatus)

    static CalendarService& shared();

    AuthorizationStatus status() const { return m_status; }
    void setStatus(AuthorizationStatus status) { m_status = status; }

    /// What the passenger answers when the application first asks (allowed, unless a test says
    /// otherwise).
    bool promptAnswer() const { return m_promptAnswer; }
    void setPromptAnswer(bool granted) { m_promptAnswer = granted; }

    /// A failure every save reports instead of saving (a store that cannot be written); none by
    /// default.
    std::optional<Error> saveFailure() const { return m_saveFailure; }
    void setSaveFailure(const std::optional<Error>& failure) { m_saveFailure = failure; }

private:
    AuthorizationStatus m_status = AuthorizationStatus::NotDetermined;
    bool m_promptAnswer = true;
    std::optional<Error> m_saveFailure;
};

} // namespace kit
