#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace testsupport {

/// Sets the machine's zone (the process's TZ) for as long as it lives, and sets it back after:
/// the application must show and send the same times whatever zone the phone is set to.
class MachineZone {
public:
    explicit MachineZone(const QByteArray& zone) : m_before(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~MachineZone() {
        qputenv("TZ", m_before);
        tzset();
    }
    MachineZone(const MachineZone&) = delete;
    MachineZone& operator=(const MachineZone&) = delete;

private:
    QByteArray m_before;
};

} // namespace testsupport
