/*
 * Holds a state file's place for the life of this process by binding a listening socket in the
 * abstract Unix namespace, named after a hash of the folder's device and inode and the file name.
 * When the bind finds the name taken, another process holds the place, and connecting to it reads
 * that process's id from the peer credentials. While held, a socket notifier accepts each incoming
 * connection and closes it at once, so a connecting process learns only who holds the file.
 */
#include "sim/StateHold.h"

#include <QCryptographicHash>
#include <QSocketNotifier>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>

namespace sim {

namespace {

/// The abstract socket address named `name` (its first byte zero, no terminating zero).
std::pair<sockaddr_un, socklen_t> abstractAddress(const QByteArray& name) {
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // Starting at sun_path + 1 leaves the first byte zero, which puts the name in the abstract
    // namespace; a name from nameFor is 18 + 64 = 82 bytes and fits sun_path's 108.
    std::memcpy(address.sun_path + 1, name.constData(), static_cast<size_t>(name.size()));
    // The length counts only the bytes used, because an abstract name is matched over exactly that
    // length.
    return {address, static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size())};
}

/// The process listening at the abstract address `name`; 0 when it cannot be told.
pid_t listenerAt(const QByteArray& name) {
    const FileDescriptor client(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    const auto [address, length] = abstractAddress(name);
    if (!client.isOpen() ||
        ::connect(client.get(), reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        return 0;
    }
    ucred credentials = {};
    socklen_t size = sizeof credentials;
    // On a connected Unix socket, SO_PEERCRED gives the listener's credentials.
    if (::getsockopt(client.get(), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) {
        return 0;
    }
    return credentials.pid;
}

} // namespace

QByteArray StateHold::nameFor(const EntryPlace& place) {
    const QByteArray named = QByteArray::number(static_cast<qulonglong>(place.folder.device)) + ':' +
                             QByteArray::number(static_cast<qulonglong>(place.folder.inode)) + '/' +
                             place.name;
    return QByteArrayLiteral("orvanta-sim-state-") +
           QCryptographicHash::hash(named, QCryptographicHash::Sha256).toHex();
}

StateHold::StateHold(const EntryPlace& place, QObject* parent) : QObject(parent) {
    const QByteArray name = nameFor(place);
    m_socket = FileDescriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!m_socket.isOpen()) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    const auto [address, length] = abstractAddress(name);
    if (::bind(m_socket.get(), reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        // errno is saved first because close may change it.
        const int error = errno;
        m_socket.close();
        if (error == EADDRINUSE) {
            m_outcome = Outcome::HeldElsewhere;
            // The lookup gives 0 when the holder stopped listening in between.
            m_holder = listenerAt(name);
        } else {
            m_error = QString::fromLocal8Bit(std::strerror(error));
        }
        return;
    }
    if (::listen(m_socket.get(), 16) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        m_socket.close();
        return;
    }
    m_outcome = Outcome::Held;
    m_notifier = new QSocketNotifier(m_socket.get(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &StateHold::takeConnections);
}

StateHold::~StateHold() {
    // The notifier goes before m_socket's descriptor is closed as members are destroyed.
    delete m_notifier;
}

void StateHold::takeConnections() {
    int connection = -1;
    // This loop drains every pending connection until the nonblocking accept4 fails.
    while ((connection = ::accept4(m_socket.get(), nullptr, nullptr, SOCK_CLOEXEC)) >= 0) {
        ::close(connection);
    }
}

} // namespace sim
